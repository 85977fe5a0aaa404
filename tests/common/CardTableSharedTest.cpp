// The shapes the card tables share: the turn clock, the deal's timing and its cancelling, the
// panel drag, the seat mapping and the result order, the bet amount's text.
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "JH/JHTableRules.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "common/Cards/CardDealLayer.h"
#include "common/CardTable/CardTableRules.h"
#include "common/NodeHelpers.h"
#include "common/GameUI/PanelDrag.h"
#include "common/SendCommand.h"
#include "common/GameUI/TurnClock.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Steps a clock in frames of 1/60 s, recording the colour at the wanted seconds left and the
// seconds left at each tick.
struct ClockRun {
    // Seconds left at each tick, in the order the ticks came.
    std::vector<float> ticks;
    int frames = 0;
    bool ended = false;
};

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
// function that returns a ClockRun. If the clock refuses to start, the run comes back with ended
// still false.
ClockRun runClock(TurnClock& clock, float seconds)
{
    ClockRun run;
    EXPECT_TRUE(clock.start(seconds));
    // The frame limit ends the loop for a clock that never reports its end; 100000 frames are
    // about 1667 seconds, far beyond the clocks run here.
    while (!run.ended && run.frames < 100000) {
        TurnClock::Step step = clock.advance(1.0f / 60);
        ++run.frames;
        if (step.tick)
            run.ticks.push_back(clock.secondsLeft());
        run.ended = step.ended;
    }
    return run;
}

// Checks the colours first in large steps at 7.5, 5 and 3 seconds left, which are 75, 50 and 30
// percent of ten, then runs a second clock frame by frame for the ticks.
TEST(TurnClockTest, TenSecondsDrainThroughYellowToRedAndTickSixTimes)
{
    TurnClock clock;
    ASSERT_TRUE(clock.start(10));
    EXPECT_EQ(clock.colour().red, 90);
    EXPECT_EQ(clock.colour().green, 255);
    TurnClock::Step step = clock.advance(2.5f); // 75 %: red rises
    EXPECT_NEAR(step.percent, 75, 1e-4);
    EXPECT_EQ(clock.colour().red, 230);
    EXPECT_EQ(clock.colour().green, 255);
    clock.advance(2.5f); // 50 %: green falls, red stays
    EXPECT_EQ(clock.colour().red, 230);
    EXPECT_EQ(clock.colour().green, 145);
    clock.advance(2.0f); // 30 %: red-orange
    EXPECT_EQ(clock.colour().green, 45);
    EXPECT_EQ(clock.colour().blue, 0);
    EXPECT_TRUE(clock.isRunning());

    TurnClock whole;
    ClockRun run = runClock(whole, 10);
    EXPECT_TRUE(run.ended);
    // Ten seconds at 60 frames are 600. One frame either way is allowed because 1/60 has no exact
    // float value and the rounding adds up.
    EXPECT_NEAR(run.frames, 600, 1);
    ASSERT_EQ(run.ticks.size(), 6u);
    // The ticks fall at 5, 4, 3, 2, 1 and 0 seconds left. A tick comes in the first frame past its
    // mark, so it may be late by up to 1/60, about 0.017, which the tolerance covers.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(run.ticks[i], 5 - i, 0.02) << i;
    EXPECT_FALSE(whole.isRunning());
}

TEST(TurnClockTest, ThreeSecondsTickInTheFirstThreeFramesThenEachSecond)
{
    TurnClock clock;
    // The clock starts below 5 seconds but still ticks six times: three ticks come in frames 1, 2
    // and 3, at about 2.98, 2.97 and 2.95 seconds left, and the others at 2, 1 and 0.
    ClockRun run = runClock(clock, 3);
    ASSERT_EQ(run.ticks.size(), 6u);
    EXPECT_NEAR(run.ticks[0], 3 - 1.0f / 60, 1e-4);
    EXPECT_NEAR(run.ticks[2], 3 - 3.0f / 60, 1e-4);
    EXPECT_NEAR(run.ticks[3], 2, 0.02);
    EXPECT_NEAR(run.ticks[5], 0, 0.02);
}

TEST(TurnClockTest, NoTimeZeroNegativeOrNotANumberStopsAtOnce)
{
    // Not-a-number needs a case of its own, because every ordering comparison with it is false and
    // a plain test for zero or less would let it through.
    for (float seconds : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()}) {
        TurnClock clock;
        EXPECT_FALSE(clock.start(seconds)) << seconds;
        EXPECT_FALSE(clock.isRunning());
        // Advancing a clock that refused to start must report neither a tick nor an end, or the
        // caller would act on a turn that never ran.
        TurnClock::Step step = clock.advance(1.0f / 60);
        EXPECT_FALSE(step.tick);
        EXPECT_FALSE(step.ended);
    }
}

// With five seats the view is (seat - mySeat + 5) % 5: seat 0 seen from seat 3 gives 2, and seat 2
// seen from seat 3 gives 4. Each case is also turned back, so the two functions must stay exact
// inverses.
TEST(CardTableRulesTest, SeatsTurnSoThePlayerSitsAtPlaceZero)
{
    struct Case {
        int seat, mySeat, view;
    } cases[] = {{3, 3, 0}, {4, 3, 1}, {0, 3, 2}, {2, 3, 4}, {0, 0, 0}, {4, 0, 4}, {1, 4, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(cardtable::toViewSeat(c.seat, c.mySeat), c.view) << c.seat << " " << c.mySeat;
        EXPECT_EQ(cardtable::toServerSeat(c.view, c.mySeat), c.seat) << c.view << " " << c.mySeat;
    }
    EXPECT_TRUE(cardtable::isSeat(4));
    EXPECT_FALSE(cardtable::isSeat(5));
    EXPECT_FALSE(cardtable::isSeat(-1));
}

TEST(CardTableRulesTest, ResultRowsOwnFirstThenHighestFirst)
{
    struct Row {
        int id;
        double amount;
    };
    std::vector<Row> rows;
    // The flag marks the player's own row. Its 5 stays in front of both 20s, so the ordering must
    // leave that row out, and ids 1 and 3 with equal amounts keep the order in which they were
    // placed.
    cardtable::placeResultRow(rows, Row{1, 20}, false);
    cardtable::placeResultRow(rows, Row{2, -10}, false);
    cardtable::placeResultRow(rows, Row{9, 5}, true);
    cardtable::placeResultRow(rows, Row{3, 20}, false);
    cardtable::orderResultRows(rows, [](const Row& r) { return r.amount; });
    std::vector<double> amounts;
    std::vector<int> ids;
    for (const Row& r : rows) {
        amounts.push_back(r.amount);
        ids.push_back(r.id);
    }
    EXPECT_EQ(amounts, (std::vector<double>{5, 20, 20, -10}));
    EXPECT_EQ(ids, (std::vector<int>{9, 1, 3, 2}));
}

TEST(CardTableRulesTest, BetAmountsFitAndNotANumberIsNotSent)
{
    std::string text;
    ASSERT_TRUE(betAmountText(-1, text));
    EXPECT_EQ(text, "-1.00");
    ASSERT_TRUE(betAmountText(12.5, text));
    EXPECT_EQ(text, "12.50");
    // 1e30 has 31 digits before the point, and ".00" makes it 34 characters, so the text must not
    // be cut to a small buffer.
    ASSERT_TRUE(betAmountText(1e30, text));
    EXPECT_EQ(text.size(), 34u);
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
    EXPECT_FALSE(betAmountText(std::nan(""), text));
    EXPECT_FALSE(betAmountText(std::numeric_limits<double>::infinity(), text));
    // The part after the 300 letters is "(r:29%)", seven characters, as %% prints a single percent
    // sign.
    EXPECT_EQ(formatText("%s(%s:%d%%)", std::string(300, 'x').c_str(), "r", 29).size(), 300u + 7);
}

TEST(CardTableRulesTest, DragStartsInsideAndFollowsTheFinger)
{
    PanelDrag drag;
    Rect area(100, 100, 200, 100);
    EXPECT_FALSE(drag.begin(Vec2(50, 50), area));
    EXPECT_TRUE(drag.begin(Vec2(150, 150), area));
    // Each move gives the step since the last point and not since the start: from (150, 150) to
    // (160, 170) is (10, 20), and on to (165, 170) is (5, 0).
    EXPECT_EQ(drag.move(Vec2(160, 170)), Vec2(10, 20));
    EXPECT_EQ(drag.move(Vec2(165, 170)), Vec2(5, 0));
    drag.end();
    // Once the drag has ended, a move gives a zero step, so a late touch event does not shift the
    // panel.
    EXPECT_EQ(drag.move(Vec2(300, 300)), Vec2(0, 0));
    Node* node = Node::create();
    node->setContentSize(Size(200, 100));
    node->setPosition(Vec2(568, 320));
    // The rectangle is laid around the position whatever the anchor: 568 - 200 / 2 = 468 and 320 -
    // 100 / 2 = 270.
    EXPECT_EQ(PanelDrag::centredRect(node).origin, Vec2(468, 270));
}

class CardDealLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<HeadlessHarness>();
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        scene = Scene::create();
        harness->runScene(scene);
        harness->step();
    }
    void TearDown() override
    {
        harness.reset();
        CSLoader::destroyInstance();
        SpriteFrameCache::destroyInstance();
        FileUtils::destroyInstance();
    }
    // A card sprite inside a hand's layout root, as the hands hold them.
    Node* addCard(const Vec2& hand, const Vec2& at)
    {
        auto* handNode = Node::create();
        handNode->setPosition(hand);
        auto* root = Node::create();
        handNode->addChild(root);
        auto* card = Sprite::create();
        card->setPosition(at);
        // Starts hidden because the landing is what shows a card; visibility is how the tests tell
        // whether a flight has arrived.
        card->setVisible(false);
        root->addChild(card);
        scene->addChild(handNode);
        return card;
    }

    std::unique_ptr<HeadlessHarness> harness;
    Scene* scene = nullptr;
};

TEST_F(CardDealLayerTest, ThreeCardsLandEveryStepAndReportEachLanding)
{
    // The landings are 0.171 s apart. The second card leaves at 0.291 s and lands at 0.342 s, so
    // it is in the air for 0.051 s.
    const CardDealTiming& timing = jh::kDealTiming;
    EXPECT_NEAR(timing.landTime(0), 0.171f, 1e-6);
    EXPECT_NEAR(timing.landTime(1), 0.342f, 1e-6);
    EXPECT_NEAR(timing.landTime(2), 0.513f, 1e-6);
    EXPECT_NEAR(timing.leaveTime(1), 0.291f, 1e-6);

    auto* layer = CardDealLayer::create(timing, "Sound/Jinhua/jinhua_outCard.mp3");
    scene->addChild(layer);
    layer->flyAll(); // an empty queue does nothing
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    int landed = 0;
    // Counts into a local variable by reference, and a listener with a fixed priority is not tied
    // to any node's life. It therefore has to be removed before the test returns.
    auto* listener = EventListenerCustom::create(CardDealLayer::kLandedEvent, [&landed](EventCustom*) { ++landed; });
    scene->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    Node* cards[3];
    for (int i = 0; i < 3; ++i) {
        cards[i] = addCard(Vec2(100 * i, 50), Vec2(10, 10));
        layer->addTarget(cards[i]);
    }
    layer->flyAll();
    EXPECT_EQ(layer->queued(), 0u);
    // The steps stop on either side of the landings: 0.16 s is before the first at 0.171, 0.19 s
    // lies between the first and the second at 0.342, and 0.59 s is past the last at 0.513.
    harness->advance(0.16f);
    EXPECT_FALSE(cards[0]->isVisible());
    harness->advance(0.03f);
    EXPECT_TRUE(cards[0]->isVisible());
    EXPECT_FALSE(cards[1]->isVisible());
    harness->advance(0.4f);
    EXPECT_TRUE(cards[2]->isVisible());
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    scene->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(CardDealLayerTest, CancelledDealShowsNothingMore)
{
    auto* layer = CardDealLayer::create({0.12f, 0.1f}, "Sound/dz_sh/dz_effect_outcard.mp3");
    scene->addChild(layer);
    Node* card = addCard(Vec2(0, 0), Vec2(0, 0));
    layer->addTarget(card);
    layer->addTarget(card); // a target queued twice gets two flights
    layer->flyAll();
    // Stops while both flights are still under way, so that cancelling has something to stop. The
    // further second would be ample for them to land.
    harness->advance(0.1f);
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    layer->cancelFlights();
    harness->advance(1.0f);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

} // namespace

TEST(TurnClockTest, AShortClockWithWholeSecondTicksTicksOnceASecond)
{
    TurnClock clock;
    std::vector<float> ticks;
    ASSERT_TRUE(clock.start(3, true));
    // The frame limit only guards against a clock that keeps running; three seconds need about 180
    // frames.
    for (int frame = 0; frame < 400 && clock.isRunning(); ++frame)
        if (clock.advance(1.0f / 60).tick)
            ticks.push_back(clock.secondsLeft());
    ASSERT_EQ(ticks.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(ticks[i], 3 - i, 0.02) << i;
    // Five seconds or more start at the mark of 5 as before.
    TurnClock longer;
    ASSERT_TRUE(longer.start(7.5f, true));
    // 7.5 - 2 leaves 5.5 seconds. Another 0.4 leaves 5.1, still above the mark, and the last 0.1
    // reaches 5 and ticks.
    longer.advance(2.0f);
    EXPECT_FALSE(longer.advance(0.4f).tick);
    EXPECT_TRUE(longer.advance(0.1f).tick);
}
