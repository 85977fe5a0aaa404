// The Animal scene headless against the scripted room: bets and their refusals, Start and its one
// play, the light run and its stop, the result panel, the history and the rounds after it.
#include "AnimalSceneFixture.h"
#include "support/NodeBounds.h"

#include "Animal/AnimalHistory.h"
#include "Animal/AnimalLightRun.h"
#include "renderer/MissingArt.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using namespace cocos2d;
using namespace Animal;

namespace {

class AnimalSceneTest : public AnimalSceneFixture {
protected:
    // Waits for a result's run to begin and to end; checks its length against its steps.
    void runToTheStop(const char* png = nullptr)
    {
        ASSERT_TRUE(stepUntil([&] { return board->isLightRunning(); }));
        const double start = harness->now();
        const int steps = board->getStepCount();
        if (png) {
            harness->advance(3.0f);
            savePng(png);
        }
        EXPECT_GE(steps, 56);
        EXPECT_LE(steps, 139);
        ASSERT_TRUE(stepUntil([&] { return !board->isLightRunning(); }));
        // Each step waits its delay plus one 0.01 s tick, and one tick ends the run.
        EXPECT_NEAR(harness->now() - start, (219 + 5 * steps) * 0.01, 0.05);
        EXPECT_EQ(runTicks(board->getStepDelays()), 219 + 5 * steps);
    }
    void waitForPanel() { ASSERT_TRUE(stepUntil([&] { return game->getResultLayer()->isShown(); })); }
    bool blinking(int area) { return board->getTouchLayer()->areaFrame(area)->getNumberOfRunningActions() > 0; }
};

TEST_F(AnimalSceneTest, RoundsFromTheBetsToTheHistoryAndLeaving)
{
    startPeerFile("animal-round.peer");
    enterGame();
    EXPECT_EQ(played("Animal/animal_bgm.mp3"), 1);
    EXPECT_FALSE(board->getChips().box(0)->isEnabled()) << "idle until the room state";
    ASSERT_TRUE(stepUntil([&] { return board->getChips().box(5)->isEnabled(); }));
    EXPECT_EQ(sentOf("250").size(), 1u) << "the keep-alive at once on the login reply";
    EXPECT_EQ(board->labelText("BitmapFontLabel_id"), "demo");
    EXPECT_EQ(board->labelText("BitmapFontLabel_gold"), "5000.00");
    EXPECT_EQ(board->labelText("BitmapFontLabel_score"), "0");
    EXPECT_EQ(board->labelText("BitmapFontLabel_slimited"), "1000");
    EXPECT_EQ(board->labelText("BitmapFontLabel_alimited"), "2000");
    auto* room = dynamic_cast<ui::Text*>(findNode(board->getLayoutRoot(), "Text_roominfo"));
    EXPECT_EQ(room->getString(), "飞禽测试场(抽水:5%)");
    EXPECT_EQ(board->getHistory()->getModel().getResults().size(), 20u);
    EXPECT_EQ(board->getHistory()->rowPictures(ROW_BEASTS).size() + 0, board->getHistory()->rowPictures(ROW_BIRDS).size());

    // A click without a chip does nothing at all.
    int soundsBefore = static_cast<int>(sounds.size());
    betOn(1);
    EXPECT_EQ(static_cast<int>(sounds.size()), soundsBefore);
    EXPECT_EQ(areaLabel(1), "0");

    chooseChip(0); // 10
    EXPECT_EQ(board->getChips().selected(), 0);
    EXPECT_EQ(played("Animal/animal_btn_over.mp3"), 1);
    betOn(1);
    EXPECT_EQ(areaLabel(1), "10");
    EXPECT_TRUE(board->getStartButton()->isEnabled());
    EXPECT_EQ(board->labelText("BitmapFontLabel_gold"), "4990.00");
    EXPECT_EQ(played("Animal/animal_chip.mp3"), 1);

    const struct {
        int chip;
        int area;
        const char* text;
    } refusals[] = {
        {5, 1, "USER_NOT_MONEY"},          // 5000 of the 4990 left
        {4, 2, nullptr},                    // 1000 on area 2: its limit exactly
        {0, 2, "Benz_up_person_can_chip"}, // 10 more on area 2
        {4, 3, "Benz_up_common_can_chip"}, // 1000 more in the round: 2010 of 2000
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.area);
        chooseChip(r.chip);
        Node* before = topWarning();
        betOn(r.area);
        if (!r.text) {
            EXPECT_EQ(topWarning(), before);
            continue;
        }
        ASSERT_NE(topWarning(), nullptr);
        EXPECT_NE(topWarning(), before);
        auto* context = dynamic_cast<ui::Text*>(findNode(topWarning(), "Text_context"));
        EXPECT_EQ(context->getString(), TextTable::getInstance()->getString(r.text));
        pressWarningOk();
    }
    EXPECT_EQ(areaLabel(2), "1000");
    EXPECT_EQ(areaLabel(3), "0");
    EXPECT_EQ(board->labelText("BitmapFontLabel_bet"), "1010");

    tap(board->getClearButton());
    EXPECT_FALSE(board->getStartButton()->isEnabled());
    for (int area = 1; area <= 11; ++area)
        EXPECT_EQ(areaLabel(area), "0");
    EXPECT_EQ(board->labelText("BitmapFontLabel_gold"), "5000.00");
    EXPECT_EQ(board->labelText("BitmapFontLabel_bet"), "0");

    // Two chips on three areas.
    chooseChip(0);
    betOn(1);
    betOn(1);
    betOn(10);
    chooseChip(1);
    betOn(9);
    EXPECT_EQ(board->labelText("BitmapFontLabel_gold"), "4920.00");
    tap(board->getStartButton());
    EXPECT_EQ(played("Animal/animal_btn_click.mp3"), 2);
    // Before the reply the board takes nothing: a second Start, Clear and bets change nothing.
    board->getStartButton()->setEnabled(true);
    tap(board->getStartButton());
    tap(board->getClearButton());
    betOn(2);
    EXPECT_EQ(areaLabel(1), "20");
    EXPECT_EQ(areaLabel(2), "0");
    ASSERT_EQ(sentOf("10"), (std::vector<std::string>{"!^^!10@20,0,0,0,0,0,0,0,50,10,0$$"}));

    // Round 1: a swallow. The run stops on a swallow's frame; swallow and all birds blink.
    runToTheStop();
    EXPECT_EQ(sentOf("10").size(), 1u);
    const int stop = board->getCurrentFrame();
    EXPECT_TRUE(stop == 0 || stop == 9 || stop == 18) << stop;
    EXPECT_EQ(board->getFrame(stop)->getOpacity(), 255);
    EXPECT_EQ(played("Animal/animal_1.mp3"), 1);
    EXPECT_GE(played("Animal/animal_time_alarm.mp3"), 8);
    EXPECT_TRUE(blinking(1));
    EXPECT_TRUE(blinking(10));
    EXPECT_FALSE(blinking(11));
    EXPECT_FALSE(blinking(9));
    EXPECT_EQ(board->labelText("BitmapFontLabel_gold"), "5060.00"); // 6 x 20 + 2 x 10 - 80
    // Clicks during the run reach nothing; the hover still works.
    betOn(3);
    EXPECT_EQ(areaLabel(3), "0");
    Sprite* outline = board->getTouchLayer()->outline(4);
    harness->mouseMove(centre(outline));
    EXPECT_TRUE(outline->isVisible());
    EXPECT_FALSE(board->getTouchLayer()->outline(3)->isVisible());
    // Without art the lit outline is a rim round the area's button, drawn under the button and
    // its bet, so the area's name and bet stay readable.
    EXPECT_TRUE(nodebounds::contains(nodebounds::ownWorldRect(outline),
                                     nodebounds::ownWorldRect(board->getTouchLayer()->areaButton(4))));
    const auto& layers = findNode(board->getTouchLayer(), "Node_mask")->getParent()->getChildren();
    const auto drawOrder = [&](const char* name) {
        return std::find(layers.begin(), layers.end(), findNode(board->getTouchLayer(), name)) - layers.begin();
    };
    EXPECT_LT(drawOrder("Node_mask"), drawOrder("Node_button"));
    EXPECT_LT(drawOrder("Node_mask"), drawOrder("Node_text"));
    harness->mouseMove(Vec2(5, 5));
    EXPECT_FALSE(outline->isVisible());

    waitForPanel();
    AnimalResultLayer* panel = game->getResultLayer();
    EXPECT_EQ(shown(panel->getIcon()), "Animal/feiqin_xs_kaiyanzi_01.png");
    EXPECT_EQ(shown(panel->getRate()), "Animal/score_6.png");
    EXPECT_EQ(shown(panel->getKind()), "Animal/feiqin_xs_feiqin.png");
    EXPECT_EQ(shown(panel->getCup()), "Animal/benchi_xs_yinglebei.png");
    // Without art the pictures keep their layout's sizes.
    EXPECT_EQ(panel->getIcon()->getContentSize(), Size(180, 130));
    EXPECT_EQ(panel->getRate()->getContentSize(), Size(110, 50));
    EXPECT_EQ(panel->getKind()->getContentSize(), Size(110, 50));
    EXPECT_EQ(panel->getCup()->getContentSize(), Size(100, 110));
    EXPECT_EQ(panel->getAmount()->getString(), "60");
    EXPECT_EQ(played("Animal/animal_Win.mp3"), 1);
    EXPECT_EQ(board->labelText("BitmapFontLabel_score"), "60");
    harness->advance(1.0f);
    savePng("animal-result.png");
    // The result time (3 s) closes it: history, bets cleared, mask off.
    ASSERT_TRUE(stepUntil([&] { return !panel->isShown(); }));
    EXPECT_EQ(board->getHistory()->getLastResult(), 1);
    EXPECT_EQ(board->getHistory()->getModel().getResults().size(), 20u) << "the oldest made room";
    EXPECT_EQ(areaLabel(1), "0");
    EXPECT_EQ(board->labelText("BitmapFontLabel_gold"), "5060.00");
    EXPECT_FALSE(game->getMask()->isActive());
    EXPECT_EQ(board->getChips().selected(), 1) << "the same chip stays chosen";

    // Round 2: the shark, closed by the exit button once.
    betOn(9);
    tap(board->getStartButton());
    ASSERT_EQ(sentOf("10").size(), 2u);
    EXPECT_EQ(sentOf("10")[1], "!^^!10@0,0,0,0,0,0,0,0,50,0,0$$");
    runToTheStop("animal-run.png");
    EXPECT_TRUE(blinking(9));
    EXPECT_FALSE(blinking(10));
    EXPECT_FALSE(blinking(11));
    waitForPanel();
    EXPECT_EQ(panel->getAmount()->getString(), "1150");
    tap(panel->getExitButton());
    EXPECT_FALSE(panel->isShown());
    harness->advance(4.0f);
    EXPECT_EQ(board->getHistory()->getLastResult(), 9);
    const auto& results = board->getHistory()->getModel().getResults();
    EXPECT_EQ(results[results.size() - 2], 1) << "one addition per round";
    EXPECT_EQ(board->labelText("BitmapFontLabel_score"), "1210");

    // Round 3: all birds has no frame: the light stops on 27 and no area blinks.
    betOn(10);
    tap(board->getStartButton());
    runToTheStop();
    EXPECT_EQ(board->getCurrentFrame(), 27);
    for (int area = 1; area <= 11; ++area)
        EXPECT_FALSE(blinking(area)) << area;
    EXPECT_EQ(played("Animal/animal_9.mp3"), 2) << "frame 27 shows the shark";
    waitForPanel();
    EXPECT_FALSE(panel->getIcon()->isVisible());
    EXPECT_EQ(shown(panel->getRate()), "Animal/score_2.png");
    EXPECT_FALSE(panel->getKind()->isVisible());
    tap(panel->getExitButton());

    // Round 4: the skull, a loss.
    betOn(1);
    tap(board->getStartButton());
    runToTheStop();
    waitForPanel();
    EXPECT_EQ(shown(panel->getCup()), "Animal/benchi_xs_shulebei.png");
    EXPECT_EQ(panel->getAmount()->getString(), "-50");
    EXPECT_EQ(played("Animal/animal_Lose.mp3"), 1);
    tap(panel->getExitButton());
    EXPECT_EQ(board->getHistory()->getLastResult(), 12);

    // Round 5 is refused: the board takes bets again with its chips, Start comes with the next.
    betOn(2);
    tap(board->getStartButton());
    ASSERT_TRUE(stepUntil([&] { return !board->isLocked(); }));
    EXPECT_FALSE(board->isLightRunning());
    EXPECT_EQ(areaLabel(2), "50");
    EXPECT_FALSE(board->getStartButton()->isEnabled());
    betOn(2);
    EXPECT_EQ(areaLabel(2), "100");
    EXPECT_TRUE(board->getStartButton()->isEnabled());

    // Round 6: the closing warning, whose OK leaves.
    leaveOnClosingWarning(board->getStartButton(), game);
}

// Without art the outline lit under the mouse and the frame that blinks on a won area are rims
// round the area: inside the rim they draw one even wash, no file name round the area's name and bet.
TEST_F(AnimalSceneTest, LitOutlinesAndWonFramesDrawNoWords)
{
    enterGame();
    AnimalTouchLayer* areas = board->getTouchLayer();
    for (int area = 1; area <= kAreas; ++area) {
        for (Sprite* rim : {areas->outline(area), areas->areaFrame(area)}) {
            ASSERT_TRUE(rim && rim->isPlaceholder()) << area;
            const Size size = rim->getContentSize();
            const Image drawn = missingart::drawPlaceholder(shown(rim), static_cast<int>(size.width), static_cast<int>(size.height));
            const auto pixel = [&](int x, int y) {
                const unsigned char* p = drawn.getData() + (static_cast<size_t>(y) * static_cast<size_t>(drawn.getWidth()) + static_cast<size_t>(x)) * 4;
                return std::vector<unsigned char>(p, p + 4);
            };
            int differing = 0;
            for (int y = 6; y < drawn.getHeight() - 6; ++y)
                for (int x = 6; x < drawn.getWidth() - 6; ++x)
                    differing += pixel(x, y) != pixel(6, 6);
            EXPECT_EQ(differing, 0) << shown(rim);
        }
    }
}

} // namespace

namespace {

TEST_F(AnimalSceneTest, ServerFaultsAreBoundedAndARunRestartsCleanly)
{
    startPeerText("timeout 120\n[server ffniao]\nport 0\nexpect_timeout 60\n"
                  "expect 1@1001&demo\n"
                  "send 1@x&100&demo&0&r&0.29\n"
                  "send 1@x&100&demo&0&r&0.03\n"
                  "send 5@t&r&0&0&10,50,100&1000&1000&100000&0\n"
                  "expect 250\n"
                  "send 5@t&r&0&0&10,50,100&1000&1000&-5&0\n"
                  "expect 10@10,0,0,0,0,0,0,0,0,0,0\n"
                  "send 10@1&20&10&-10&90\n"
                  "send 10@1&3&10&70&160\n"
                  "expect 10\n"
                  "send 254@小心\n"
                  "send 10@1&12&10&-10&150\n"
                  "expect 10\n"
                  "close\n");
    enterGame();
    ASSERT_TRUE(stepUntil([&] { return board->getHistory()->getModel().getResults().size() == 1000u; }));
    EXPECT_TRUE(logged("history count"));
    auto* room = dynamic_cast<ui::Text*>(findNode(board->getLayoutRoot(), "Text_roominfo"));
    EXPECT_EQ(room->getString(), "r(抽水:3%)");
    // Two login replies: one keep-alive each at once, and one timer after them.
    harness->advance(10.5f);
    EXPECT_EQ(sentOf("250").size(), 3u);
    for (int chip = 0; chip < 6; ++chip)
        EXPECT_EQ(board->getChips().box(chip)->isEnabled(), chip < 3) << chip;
    ASSERT_TRUE(stepUntil([&] { return board->getHistory()->getModel().getLimit() == 0; }));
    EXPECT_EQ(board->getHistory()->getModel().getResults().size(), 1000u) << "a second seeding appends";

    chooseChip(0);
    betOn(1);
    tap(board->getStartButton());
    // Result 20 starts a run to frame 27; the unasked result 3 right behind it restarts the run.
    ASSERT_TRUE(stepUntil([&] { return logged("10@1&3&10&70&160"); }));
    harness->step();
    EXPECT_TRUE(board->isLightRunning());
    EXPECT_NE(board->getTargetFrame(), -1);
    ASSERT_TRUE(stepUntil([&] { return !board->isLightRunning(); }));
    const int stop = board->getCurrentFrame();
    EXPECT_TRUE(stop == 4 || stop == 14 || stop == 23) << "a peacock's frame, not " << stop;
    ASSERT_TRUE(stepUntil([&] { return game->getResultLayer()->isShown(); }));
    EXPECT_EQ(shown(game->getResultLayer()->getIcon()), "Animal/feiqin_xs_kaikongque_01.png");
    // The back key over the result panel asks before leaving; cancel keeps the game.
    harness->key(EventKeyboard::KeyCode::KEY_ESCAPE);
    harness->step();
    ASSERT_NE(game->getChildByTag(UIDialog::kTag), nullptr);
    game->getChildByTag(UIDialog::kTag)->removeFromParent();
    ASSERT_TRUE(stepUntil([&] { return !game->getResultLayer()->isShown(); }));

    betOn(1);
    tap(board->getStartButton());
    ASSERT_TRUE(stepUntil([&] { return topWarning() != nullptr; }));
    auto* context = dynamic_cast<ui::Text*>(findNode(topWarning(), "Text_context"));
    EXPECT_EQ(context->getString(), "小心");
    pressWarningOk();
    ASSERT_TRUE(stepUntil([&] { return game->getResultLayer()->isShown(); }));
    EXPECT_EQ(shown(game->getResultLayer()->getIcon()), "Animal/feiqin_xs_kaikulou_01.png");
    EXPECT_FALSE(game->getResultLayer()->getRate()->isVisible());
    // The result closes, then the server drops the connection: a warning whose OK leaves.
    ASSERT_TRUE(stepUntil([&] { return !game->getResultLayer()->isShown(); }));
    betOn(1);
    tap(board->getStartButton());
    ASSERT_TRUE(stepUntil([&] { return topWarning() != nullptr; }));
    context = dynamic_cast<ui::Text*>(findNode(topWarning(), "Text_context"));
    EXPECT_EQ(context->getString(), TextTable::getInstance()->getString("Disconnect"));
    pressWarningOk();
    harness->step();
    EXPECT_NE(harness->runningScene()->getChildren().at(0), game);
    EXPECT_EQ(sentOf("102").size(), 1u);
    finishPeer();
}

} // namespace

namespace {

TEST_F(AnimalSceneTest, ButterfliesWanderAtTwentyUnitsASecondAndGiveUpOnNearPoints)
{
    cocos2d::Scene* scene = cocos2d::Scene::create();
    harness->runScene(scene);
    harness->step();
    // Start at (0, 0), then a point 100 units to the left: mirrored, five seconds of flight.
    forceRandomValues({0, 0, -100, 0});
    AnimalButterfly* butterfly = AnimalButterfly::create();
    ASSERT_NE(butterfly, nullptr);
    butterfly->setArea(-200, 200, 100, -100);
    scene->addChild(butterfly);
    butterfly->start();
    EXPECT_TRUE(butterfly->getSprite()->isFlippedX());
    harness->advance(2.5f);
    EXPECT_NEAR(butterfly->getSprite()->getPositionX(), -50, 1.0f);
    // From (-100, 0) every point drawn lies near: after 16 draws it flies to the last one.
    std::vector<double> near;
    for (int i = 0; i < 16; ++i) {
        near.push_back(-100 + i);
        near.push_back(0);
    }
    near.push_back(150);
    near.push_back(0);
    for (double v : near)
        forceRandomValue(v); // the far point after the 16 near ones stays queued: it is never drawn
    harness->advance(2.6f);
    EXPECT_EQ(forcedRandomValuesLeft(), 2u);
    EXPECT_FALSE(butterfly->getSprite()->isFlippedX()) << "the last near point lies to the right";
    clearForcedRandomValues();
}

} // namespace
