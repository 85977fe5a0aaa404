// The fruit machine's bet data and arithmetic: the checks and their order, the multiplier, the
// repeat, the lamp run's steps and delays, the idle chase, the weighted draw, the double-up
// counter, the stake buttons, the collect, the multiplier title and the window sizes.
#include "SSGooFixture.h"

#include "SSGoo/SSGooGameScene.h"
#include "SSGoo/SSGooRules.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "ui/Text.h"

using namespace SSGoo;

namespace {

// Checks the bet data and the rules' arithmetic as plain values, then the delegate's messages and
// the board's history strip with the fixture's harness. The data tests start from this helper,
// whose wide default limits let a test tighten just the one it is about. Within a test the same
// objects are used from top to bottom, so an expectation often rests on the bets, unit or message
// set several lines above.
SSGooData room(int gold, float areaLimit = 1000, float totalLimit = 1000, float unit = 1)
{
    SSGooData d;
    d.setGold(gold);
    d.setAreaLimit(areaLimit);
    d.setTotalLimit(totalLimit);
    d.setUnit(unit);
    return d;
}

TEST(SSGooDataTest, ChecksGoldThenAreaThenTotal)
{
    SSGooData d = room(2);
    d.setMultiplierValue(2);
    EXPECT_EQ(d.checkAddBet(0), BET_OK) << "gold equal to the multiplier is enough";
    d.setGold(1);
    EXPECT_EQ(d.checkAddBet(0), BET_NO_GOLD);
    // With limits of 1000 a hundredth chip would cost only 100, so the refusal can come from
    // nothing but the cap of 99 chips.
    SSGooData capped = room(1000);
    capped.setBet(3, 99);
    EXPECT_EQ(capped.checkAddBet(3), BET_AREA_LIMIT) << "99 chips whatever the limits";
    capped.setBet(3, 98);
    EXPECT_EQ(capped.checkAddBet(3), BET_OK);
    // An area limit of exactly (chips + 1) x multiplier x unit allows the chip.
    SSGooData exact = room(1000, 30, 1000, 5);
    // Five chips plus one at unit 5 make 30, just the limit; with six chips the next would make 35
    // and is refused.
    exact.setBet(1, 5);
    EXPECT_EQ(exact.checkAddBet(1), BET_OK);
    exact.setBet(1, 6);
    EXPECT_EQ(exact.checkAddBet(1), BET_AREA_LIMIT);
    SSGooData total = room(1000, 1000, 10);
    // The area limit of 1000 is far off, so the eleventh chip fails on the total of 10 alone.
    total.setBet(0, 10);
    EXPECT_EQ(total.checkAddBet(1), BET_TOTAL_LIMIT);
    total.addBet(1);
    EXPECT_EQ(total.getBet(1), 0) << "a refused chip changes nothing";
    // This check does not count the total limit: 10 chips and 8 more would exceed 10, and the
    // answer is still BET_OK.
    EXPECT_EQ(total.checkAllAreas(), BET_OK);
    // One chip on each of the eight areas costs 8, one more than the gold here.
    EXPECT_EQ(room(7).checkAllAreas(), BET_NO_GOLD);
}

TEST(SSGooDataTest, MultiplierRepeatAndNewRound)
{
    SSGooData d = room(100);
    d.addBet(0);
    d.addBet(0);
    d.addBet(5);
    EXPECT_EQ(d.getGold(), 97);
    EXPECT_EQ(d.getTotalBet(), 3);
    EXPECT_EQ(d.checkMultiplierUp(), BET_OK);
    // The three chips now cost 6 instead of 3, and the difference of 3 is taken from the gold at
    // once: 97 becomes 94.
    d.setMultiplier(2);
    EXPECT_EQ(d.getGold(), 94);
    EXPECT_EQ(d.getTotalBet(), 6);
    d.setMultiplier(2);
    EXPECT_EQ(d.getGold(), 94) << "the same multiplier changes nothing";
    d.setMultiplier(1);
    EXPECT_EQ(d.getGold(), 97) << "going down gives chips back";
    d.setMultiplierValue(10);
    EXPECT_EQ(d.checkMultiplierUp(), BET_MULTIPLIER_TOP);
    SSGooData empty = room(0);
    // With no chips on the board a higher multiplier costs nothing, so a gold of 0 is enough to go
    // from 9 to 10.
    empty.setMultiplierValue(9);
    EXPECT_EQ(empty.checkMultiplierUp(), BET_OK);
    d.setMultiplierValue(1);
    // A negative bet counts as none, so the total remains 2 + 1 = 3.
    d.setBet(2, -1);
    EXPECT_EQ(d.getTotalBet(), 3);
    d.setResultPos(9);
    // The bets and the stop lamp move into the last round's fields and the board's bets return to
    // 0.
    d.newRound();
    EXPECT_EQ(d.getLastTotalBet(), 3);
    EXPECT_EQ(d.getLastBet(0), 2);
    EXPECT_EQ(d.getBet(0), 0);
    EXPECT_EQ(d.getLastResultPos(), 9);
    d.newRound(); // a round without bets keeps the last ones
    EXPECT_EQ(d.getLastTotalBet(), 3);
    d.setGold(4);
    EXPECT_TRUE(d.canRebet());
    d.setGold(3);
    EXPECT_FALSE(d.canRebet()) << "gold equal to the cost is not enough";
    d.clearBets();
}

TEST(SSGooRulesTest, LampRunArithmetic)
{
    // A run is 96 steps, four laps of 24, plus the way to the stop lamp. Stopping where it began
    // counts as a whole lap more, so 96 + 24 = 120 and never a bare 96.
    EXPECT_EQ(runSteps(3, 3), 120);
    EXPECT_EQ(runSteps(20, 2), 102);
    // From 20 to 2 the way wraps round through 0: 6 steps, so 102. The other direction takes 18,
    // so 114.
    EXPECT_EQ(runSteps(2, 20), 114);
    EXPECT_EQ(ringDistance(5, 11), 6);
    EXPECT_EQ(ringDistance(5, 2), 21);
    EXPECT_EQ(ringDistance(0, 30), 6) << "modulo 24, never stepping until met";
    // The first six delays fall by 0.08 to nothing and the last six, steps 97 to 102 of 103, climb
    // by 0.09 to 0.45. Between them the delay is a steady 0.01.
    const float first[] = {0.40f, 0.32f, 0.24f, 0.16f, 0.08f, 0.0f};
    for (int s = 0; s < 6; ++s)
        EXPECT_NEAR(runDelay(s, 103), first[s], 1e-6) << s;
    const float last[] = {0.0f, 0.09f, 0.18f, 0.27f, 0.36f, 0.45f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(runDelay(103 - 6 + i, 103), last[i], 1e-6) << i;
    EXPECT_FLOAT_EQ(runDelay(50, 103), 0.01f);
    EXPECT_FLOAT_EQ(trailFade(0.45f), 1.5f);
    EXPECT_FLOAT_EQ(trailFade(0.01f), 0.05f);
    int lamps[3];
    // The three idle lamps are 8 apart on the ring of 24: 20, then 28 - 24 = 4, then 12.
    idleLamps(20, lamps);
    EXPECT_EQ(std::vector<int>(lamps, lamps + 3), (std::vector<int>{20, 4, 12}));
    // Both sides of a weight's border are tried: 0 to 29 is fruit 0, 30 to 49 fruit 1. The weights
    // end at 104, so a draw of 105 finds no fruit and gives -1.
    const std::pair<int, int> draws[] = {{0, 0}, {29, 0}, {30, 1}, {49, 1}, {50, 2}, {102, 9}, {104, 9}, {105, -1}};
    for (const auto& d : draws)
        EXPECT_EQ(weightedFruit(d.first), d.second) << d.first;
}

TEST(SSGooRulesTest, CounterStakesCollectAndTitle)
{
    // The counter goes five times through its 13 numbers and then on to the target: 65 + 7 = 72.
    // counterShown turns a step back into the number on display.
    EXPECT_EQ(counterSteps(7), 72);
    EXPECT_EQ(counterSteps(13), 78);
    int fast = 0;
    // Counts the steps at the fast delay. The other 9 of the 72 slow down by 0.05 each, from 0.05
    // at step 63 to 0.45 at step 71.
    for (int s = 0; s < 72; ++s)
        fast += counterDelay(s, 72) == 0.03f;
    EXPECT_EQ(fast, 63);
    EXPECT_FLOAT_EQ(counterDelay(63, 72), 0.05f);
    EXPECT_FLOAT_EQ(counterDelay(71, 72), 0.45f);
    EXPECT_EQ(counterShown(72), 7);
    EXPECT_EQ(counterShown(78), 13);
    EXPECT_FALSE(counterNumberValid(99));
    EXPECT_FALSE(counterNumberValid(0));

    StakeChange up = doubleStake(10, 30);
    EXPECT_FLOAT_EQ(up.stake, 20);
    EXPECT_EQ(up.goldChange, -10);
    // The cap cuts the doubled stake from 20 to 15, and only the 5 really added are paid. A
    // negative goldChange is gold taken from the player.
    up = doubleStake(10, 15);
    EXPECT_FLOAT_EQ(up.stake, 15);
    EXPECT_EQ(up.goldChange, -5);
    EXPECT_FLOAT_EQ(halveStake(1).stake, 1);
    EXPECT_FLOAT_EQ(halveStake(2).stake, 1);
    EXPECT_EQ(halveStake(2).goldChange, 1);
    // An odd stake rounds up: 7 leaves 4 and gives 3 back, so stake and gold together stay the
    // same. A stake of 1 goes no lower.
    EXPECT_FLOAT_EQ(halveStake(7).stake, 4);
    EXPECT_EQ(halveStake(7).goldChange, 3);
    EXPECT_EQ(collectStep(120), 2);
    EXPECT_EQ(collectStep(60), 1);
    EXPECT_EQ(collectStep(101), 2);

    bool asIs = false;
    EXPECT_EQ(multiplierTitle("%d倍", 3, &asIs), "3倍");
    EXPECT_FALSE(asIs);
    // A format is filled in only when it has exactly one %d and no other conversion. These have
    // none, the wrong kind or one too many, and come back untouched, as formatting them would read
    // arguments that were not passed.
    const char* kept[] = {"倍数", "%s倍", "%d%d", "%d %n"};
    for (const char* format : kept) {
        EXPECT_EQ(multiplierTitle(format, 3, &asIs), format);
        EXPECT_TRUE(asIs) << format;
    }
    EXPECT_EQ(multiplierTitle("x%d 100%%", 2), "x2 100%");
}

TEST(SSGooRulesTest, WindowSizesOfBothOrientations)
{
    WindowSizes portrait = orientationSizes(true, cocos2d::Size(1920, 1080));
    // 918 is 85% of the screen's 1080, and the width follows from the design shape: 918 x 768 /
    // 1136 = 620.62. Landscape takes 85% of the width instead.
    EXPECT_FLOAT_EQ(portrait.frame.height, 918);
    EXPECT_NEAR(portrait.frame.width, 620.62f, 0.01f);
    EXPECT_NEAR(portrait.design.width, 768, 0.01f);
    EXPECT_NEAR(portrait.design.height, 1136, 0.01f);
    WindowSizes landscape = orientationSizes(false, cocos2d::Size(1920, 1080));
    EXPECT_FLOAT_EQ(landscape.frame.width, 1632);
    EXPECT_NEAR(landscape.frame.height, 919.44f, 0.01f);
}

TEST_F(SSGooFixture, DelegateReadsAndSends)
{
    RecordingSSGooScene scene;
    SSGooDelegate delegate(&scene);
    SSGooData* d = delegate.getData();
    receive(delegate, "10@1&-1&0&7&0&0&0&20");
    EXPECT_EQ(d->getResultPos(), 7);
    EXPECT_FALSE(d->isLuckyHit());
    EXPECT_EQ(d->resultLamps, (std::vector<int>{7}));
    EXPECT_EQ(d->winList, (std::vector<int>{20}));
    // The message ends before the field of the cap, which then reads as 0.
    EXPECT_EQ(d->getStakeCap(), 0);
    receive(delegate, "10@1&5&0&11,2,17&0&0&0&1,2,3");
    EXPECT_EQ(d->getResultPos(), 5);
    EXPECT_TRUE(d->isLuckyHit());
    EXPECT_EQ(d->resultLamps, (std::vector<int>{7, 11, 2, 17})) << "appended until the next round";
    // Empties the result lamps, so the next message's lamps do not join the four already there.
    d->newRound();
    receive(delegate, "5@t&room&5&0&0&100&50&0&0&0&10");
    receive(delegate, "10@1&-1&0&3&0&0&0&12.5&40");
    // Amounts arrive as money and are stored as chips: 12.5 / 5 = 2.5 rounds to 3, and the cap of
    // 40 becomes 8.
    EXPECT_EQ(d->winList, (std::vector<int>{3})) << "12.5 with unit 5 is 3 chips";
    EXPECT_EQ(d->getStakeCap(), 8);
    receive(delegate, "11@1&3&7&0&0&100&0&0");
    // A win field of 0 gives outcome 1. With 50 there, the second field decides: 3 gives outcome 3
    // and 1 gives outcome 2.
    EXPECT_EQ(d->getDoubleUpOutcome(), 1);
    receive(delegate, "11@1&3&7&0&0&100&50&0");
    EXPECT_EQ(d->getDoubleUpOutcome(), 3);
    EXPECT_EQ(d->getWinAmount(), 10);
    receive(delegate, "11@1&1&7&0&0&100&50&0");
    EXPECT_EQ(d->getDoubleUpOutcome(), 2);
    receive(delegate, "10@0&-7");
    receive(delegate, "11@0&4");
    receive(delegate, "10@0&-2");
    // Each refusal adds one event, so the three are read back from the end. Codes -7 and 4 fall
    // back to the general text, while -2 has its own.
    EXPECT_EQ(scene.events[scene.events.size() - 3], "onPlayRefused " + text("SSGoo_Wrong_9"));
    EXPECT_EQ(scene.events[scene.events.size() - 2], "onDoubleUpRefused " + text("SSGoo_Wrong_9"));
    EXPECT_EQ(scene.events.back(), "onPlayRefused " + text("SSGoo_Wrong_2"));
    receive(delegate, "12@4321.9");
    EXPECT_FLOAT_EQ(d->getJackpot(), 4321.9f);
    receive(delegate, "250@");
    receive(delegate, "91@x#2");
    // The two messages before this add no event, so the jackpot's is still the last.
    EXPECT_EQ(scene.events.back(), "onJackpot");

    // Server faults: a unit of 0, a stop lamp of 30, lists over 30 values, huge figures.
    receive(delegate, "5@t&room&0&0&0&100&50&0&0&0&1e30");
    EXPECT_EQ(d->getUnit(), 5) << "a unit of 0 is not stored";
    d->newRound();
    receive(delegate, "10@1&-1&0&30&0&0&0&5");
    EXPECT_FALSE(delegate.isStopLampValid());
    // The 3 comes from the earlier result: a lamp outside the ring leaves the stored position as
    // it was.
    EXPECT_EQ(d->getResultPos(), 3);
    std::string many;
    // The lamp numbers stay within 0 to 23, so only the length of the list can cause the cut to
    // 30.
    for (int i = 0; i < 40; ++i)
        many += (i ? "," : "") + std::to_string(i % 24);
    d->newRound();
    receive(delegate, "10@1&4&0&" + many + "&0&0&0&1e30");
    EXPECT_EQ(d->resultLamps.size(), 30u);
    EXPECT_EQ(d->winList.front(), 2147483647) << "saturated";

    delegate.sendPlay();
    d->setUnit(0.5f);
    d->setBet(0, 3);
    d->setBet(7, 1);
    d->setMultiplierValue(2);
    delegate.sendPlay();
    // Each area is sent as chips x multiplier x unit: 3 x 2 x 0.5 = 3 and 1 x 2 x 0.5 = 1.
    EXPECT_TRUE(logged("send:!^^!10@3,0,0,0,0,0,0,1$$"));
    d->setUnit(1);
    d->setMultiplierValue(1);
    d->setBet(0, 1000000);
    delegate.sendPlay();
    // A large amount must go out in plain digits and not in exponent form.
    EXPECT_TRUE(logged("send:!^^!10@1000000,0,0,0,0,0,0,1$$"));
    delegate.sendDoubleUp(10, 1);
    EXPECT_TRUE(logged("send:!^^!11@10&1$$"));
    delegate.sendJackpotRequest();
    EXPECT_TRUE(logged("send:!^^!12@$$"));
}

} // namespace

TEST_F(SSGooFixture, HistoryStripShiftsByOneWithTheNewestLast)
{
    RecordingSSGooScene scene;
    SSGooDelegate delegate(&scene);
    cocos2d::Scene* s = cocos2d::Scene::create();
    SSGooGameLayer* board = SSGooGameLayer::create(nullptr, &delegate);
    ASSERT_NE(board, nullptr);
    s->addChild(board);
    harness->runScene(s);
    harness->step();
    // The positions are noted before the first push, to show later that the fruits move along the
    // strip while the sprites stay.
    std::vector<float> places;
    for (int i = 0; i < 10; ++i)
        places.push_back(board->historySprite(i)->getPositionX());
    // A table of pushes: the fruit, its triple mark.
    const std::pair<int, bool> pushes[] = {{3, true}, {7, false}, {0, false}, {9, true}};
    // The model starts from what the board shows, so the test needs no fixed opening strip. Each
    // push then drops the first entry and adds one at the end.
    std::vector<int> expected;
    for (int i = 0; i < 10; ++i)
        expected.push_back(board->historyFruit(i));
    for (const auto& push : pushes) {
        board->pushHistory(push.first, push.second);
        expected.erase(expected.begin());
        expected.push_back(push.first);
    }
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(board->historyFruit(i), expected[i]);
        cocos2d::Sprite* sprite = board->historySprite(i);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getPositionX(), places[i]) << "sprite 300" << i + 1 << " keeps its place in the strip";
    }
    // The four newest carry their own marks.
    const bool marks[] = {true, false, false, true};
    // Four pushes fill the last four places, so sprite 6 holds the first push and sprite 9 the
    // last.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(board->historySprite(6 + k)->getChildByName("Sprite_3bei")->isVisible(), marks[k]) << k;
    auto* label = dynamic_cast<cocos2d::ui::Text*>(board->historySprite(9)->getChildByName("Text_fruit"));
    ASSERT_NE(label, nullptr);
    auto* older = dynamic_cast<cocos2d::ui::Text*>(board->historySprite(8)->getChildByName("Text_fruit"));
    ASSERT_NE(older, nullptr);
    EXPECT_NE(label->getString(), older->getString()) << "fruits 9 and 0 are named apart";
}
