// The fruit machine's betting buttons on a board without a server, each a table of cases: the
// multiplier check's codes, one chip on every area (1101) and the multiplier button (1108); and the
// room state's jackpot interval held within bounds.
#include "SSGooFixture.h"

#include "common/Arcade/OnePlayerTexts.h"
#include "2d/Scene.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <memory>

using namespace cocos2d;
using namespace SSGoo;

namespace {

// Tests the betting rules of the fruit machine on a real board and delegate, with a recorder in
// place of the game scene. Most tests set gold, limits and chips through the room helper, tap a
// button and read back the data and the warning shown. The multiplier check works on bare data
// without the board, and the jackpot test feeds room messages to the delegate. Data and board live
// through a whole test, so a table of cases has to clear chips and warnings between its rows.
class SSGooButtonsTest : public SSGooFixture {
protected:
    void SetUp() override
    {
        SSGooFixture::SetUp();
        delegate = std::make_unique<SSGooDelegate>(&recorder);
        Scene* scene = Scene::create();
        board = SSGooGameLayer::create(nullptr, delegate.get());
        scene->addChild(board);
        harness->runScene(scene);
        // One step lets the scene come up before a test taps on it.
        harness->step();
    }
    void TearDown() override
    {
        // The harness goes first because it runs the scene whose board holds a plain pointer to
        // the delegate; the delegate must still exist while the board is taken down.
        harness.reset();
        delegate.reset();
        SSGooFixture::TearDown();
    }
    // Betting with this gold and these limits (unit 1), the bets already placed.
    SSGooData* room(int gold, float areaLimit, float totalLimit, std::vector<int> bets = {})
    {
        SSGooData* d = delegate->getData();
        d->setUnit(1);
        d->setGold(gold);
        d->setAreaLimit(areaLimit);
        d->setTotalLimit(totalLimit);
        // Chips are written straight into the data and cost no gold. Areas beyond the list keep
        // what they had, so a caller that comes here twice clears the bets in between.
        for (size_t area = 0; area < bets.size(); ++area)
            d->setBet(static_cast<int>(area), bets[area]);
        board->setGameState(STATE_BETTING);
        return d;
    }
    // A real tap at the button's centre, so the button has to be reachable on the board for the
    // press to count.
    void press(int tag) { harness->tap(centre(board->getButton(tag))); }
    std::string warning() { return warningText(board); }
    RecordingSSGooScene recorder;
    std::unique_ptr<SSGooDelegate> delegate;
    // Owned by the scene it was added to, so it must not be used once the harness is gone.
    SSGooGameLayer* board = nullptr;
};

TEST_F(SSGooButtonsTest, MultiplierCheckCodes)
{
    // Going from multiplier 1 to 2 with chips {5, 5} makes each area 10 and the total 20, and
    // takes 10 more gold. So an area limit of 9 refuses and 10 passes, a total limit of 19
    // refuses, and 9 gold is too little although it would pay for one area.
    const struct {
        const char* what;
        int gold;
        float areaLimit;
        float totalLimit;
        std::vector<int> bets;
        int multiplier;
        int code;
    } cases[] = {
        {"room for one more", 100, 100, 100, {5, 5}, 1, BET_OK},
        {"an area passes its limit at the next multiplier", 100, 9, 100, {5, 5}, 1, BET_AREA_LIMIT},
        {"an area reaches its limit exactly", 100, 10, 100, {5, 5}, 1, BET_OK},
        {"the total passes its limit", 100, 100, 19, {5, 5}, 1, BET_TOTAL_LIMIT},
        {"one area's chips are more than the gold", 4, 100, 100, {5}, 1, BET_NO_GOLD},
        {"all chips are more than the gold", 9, 100, 100, {5, 5}, 1, BET_NO_GOLD},
        {"gold is checked before the area's limit", 4, 9, 100, {5}, 1, BET_NO_GOLD},
        {"the top multiplier", 100, 100, 100, {1}, 10, BET_MULTIPLIER_TOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SSGooData d;
        d.setUnit(1);
        d.setGold(c.gold);
        d.setAreaLimit(c.areaLimit);
        d.setTotalLimit(c.totalLimit);
        for (size_t area = 0; area < c.bets.size(); ++area)
            d.setBet(static_cast<int>(area), c.bets[area]);
        d.setMultiplierValue(c.multiplier);
        EXPECT_EQ(d.checkMultiplierUp(), c.code);
    }
}

TEST_F(SSGooButtonsTest, OneChipOnEveryAreaSkipsFullAreasAndStopsAtTheFirstOtherRefusal)
{
    // In the third case two chips lie there and the total limit is 5: areas 0, 1 and 2 take one
    // each, making 5, and area 3 is refused, which ends the round with the placed chips kept. Too
    // little gold is found before the first chip, so 7 gold places none instead of seven.
    const struct {
        const char* what;
        int gold;
        float areaLimit;
        float totalLimit;
        std::vector<int> bets;
        std::vector<int> after; // the eight areas' chips afterwards
        int refusal;            // the refusal shown, 0 for none
    } cases[] = {
        {"every area takes one", 100, 10, 100, {}, {1, 1, 1, 1, 1, 1, 1, 1}, 0},
        {"full areas are skipped", 100, 2, 100, {2, 0, 2}, {2, 1, 2, 1, 1, 1, 1, 1}, 0},
        {"the total limit stops the round of chips", 100, 10, 5, {1, 1}, {2, 2, 1, 0, 0, 0, 0, 0}, BET_TOTAL_LIMIT},
        {"less gold than eight chips places none", 7, 10, 100, {}, {0, 0, 0, 0, 0, 0, 0, 0}, BET_NO_GOLD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SSGooData* d = room(c.gold, c.areaLimit, c.totalLimit, c.bets);
        // Removes the warnings of the case before, which would otherwise be read as this one's.
        while (Node* shown = board->getChildByTag(UIWarning::kTopTag))
            shown->removeFromParent();
        press(1101);
        std::vector<int> chips(d->bets, d->bets + AREA_COUNT);
        EXPECT_EQ(chips, c.after);
        EXPECT_EQ(warning(), c.refusal ? betRefusalText(c.refusal) : std::string("<none>"));
        // The next case lists only its first areas and would inherit the chips in the others.
        d->clearBets();
    }
}

TEST_F(SSGooButtonsTest, TheMultiplierButtonGoesUpToTenThenBackToOne)
{
    SSGooData* d = room(1000, 1000, 1000, {1});
    std::vector<int> seen;
    // Eleven presses are nine steps up to 10, the fall back to 1 and one step up again. That fall
    // returns the extra chips: gold goes from 1000 down to 991, back to 1000 and ends at 999.
    for (int press1108 = 0; press1108 < 11; ++press1108) {
        press(1108);
        seen.push_back(d->getMultiplier());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
    EXPECT_EQ(d->getTotalBet(), 2) << "one chip at multiplier 2";
    EXPECT_EQ(d->getGold(), 999) << "the second chip of the multiplier came from gold";
    // A refusal at the next step also goes back to 1.
    d->setAreaLimit(3);
    press(1108);
    press(1108);
    EXPECT_EQ(d->getMultiplier(), 1) << "4 would pass the area limit of 3";
}

TEST_F(SSGooButtonsTest, WithoutTheirPictureLitLampsAreDrawnUnderTheFruitsTheyLight)
{
    // The three panels are children of the same root, so their local orders can be compared
    // directly.
    Node* root = board->getRoot();
    const int ring = root->getChildByName("Panel_ring")->getLocalZOrder();
    const int lamps = root->getChildByName("Panel_FruitLightImg")->getLocalZOrder();
    const int fruits = root->getChildByName("Panel_fruits")->getLocalZOrder();
    EXPECT_LT(lamps, fruits) << "the fruit and its name stay readable";
    EXPECT_LT(ring, lamps) << "the lamps still show above the ring";
    EXPECT_GT(board->lamp(0)->getContentSize().width, 80.0f) << "a rim round the fruit's 80 units";
}

TEST_F(SSGooButtonsTest, TheJackpotIntervalIsHeldWithinBoundsAndLoggedOnce)
{
    // Positive values are held between 1 and 3600, while zero, negative values and nan all become
    // 0.
    const struct {
        const char* interval;
        float kept;
    } cases[] = {{"5", 5}, {"0.000001", 1}, {"1e-30", 1}, {"1e30", 3600}, {"0", 0}, {"-3", 0}, {"nan", 0}, {"1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        receive(*delegate, std::string("5@t&r&1&0&0&1000&500&0&0&") + c.interval + "&10");
        EXPECT_EQ(delegate->getData()->getJackpotInterval(), c.kept);
    }
    // All cases went through the same delegate and several had to be corrected, yet only the first
    // correction is logged.
    EXPECT_EQ(countLogged("jackpot interval"), 1) << "logged once";
}

} // namespace
