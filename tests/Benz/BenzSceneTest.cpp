// The Benz scene headless against the scripted room: bets by touch on the real mask pictures and
// their refusals, Start and its one play, the car's run and its timing, the result panel, the
// resume and the reset, and the rounds after it.
#include "BenzSceneFixture.h"
#include "support/NodeBounds.h"

#include "Benz/BenzHistory.h"
#include "common/Wheel/WheelHistory.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using namespace cocos2d;
using namespace Benz;

namespace {

class BenzSceneTest : public BenzSceneFixture {
protected:
    std::string refusalShown()
    {
        Node* warning = topWarning();
        auto* context = warning ? dynamic_cast<ui::Text*>(findNode(warning, "Text_context")) : nullptr;
        return context ? context->getString() : std::string();
    }
    bool blinking(int area) { return board->frame(area)->getNumberOfRunningActions() > 0; }
    bool carOn(int cell)
    {
        return board->getCar()->getPosition().distance(board->cellNode(cell)->getPosition()) < 0.5f;
    }
};

TEST_F(BenzSceneTest, RoundsFromTheBetsToTheResultAndLeaving)
{
    startPeerFile("benz-round.peer");
    enterGame();
    EXPECT_EQ(played("Sound/benz/Benz_wait.mp3"), 1);
    EXPECT_FALSE(board->getChips().box(0)->isEnabled());
    EXPECT_EQ(board->getCar()->getPosition(), Vec2::ZERO) << "at the board's origin until the room state";
    ASSERT_TRUE(stepUntil([&] { return board->getChips().box(5)->isEnabled(); }));
    EXPECT_EQ(sentOf("250").size(), 1u);
    // The info panel's frame plays its animation without art at its layout size, behind the panel.
    Node* infoFrame = findNode(board, "Sprite_frame");
    ASSERT_NE(infoFrame, nullptr);
    EXPECT_GT(infoFrame->getNumberOfRunningActions(), 0);
    EXPECT_EQ(infoFrame->getContentSize(), Size(180, 260));
    EXPECT_EQ(board->labelText("Text_id"), "demo");
    EXPECT_EQ(board->labelText("Text_jinbi"), "5000.00");
    EXPECT_EQ(board->labelText("Text_roominfo"), "奔驰测试场");
    EXPECT_EQ(board->labelText("Text_choushui"), "5%");
    EXPECT_EQ(board->labelText("Text_totallimit"), "2000");
    EXPECT_EQ(board->labelText("Text_arealimit"), "1000");
    EXPECT_EQ(board->labelText("Text_chengji"), "0");
    EXPECT_EQ(board->labelText("Text_touzhu"), "0");
    // The car stands on a cell of the newest history result, in its heading.
    const int newest = board->getHistory()->getLastResult();
    const int cell = board->getCurrentCell();
    EXPECT_EQ(resultCell(newest, (cell - resultCell(newest, 0)) / 8), cell);
    EXPECT_TRUE(carOn(cell));
    EXPECT_EQ(board->getHistory()->getModel().getResults().size(), 20u);

    // Without a chip a touch does nothing, not even a click.
    betOn(5);
    EXPECT_EQ(played("Sound/benz/Benz_Button_btn_click.mp3"), 0);
    chooseChip(0);
    EXPECT_EQ(board->getChips().selected(), 0);
    // A transparent corner of the mask is no bet and is not claimed: it goes on to the widgets.
    harness->tap(cornerPoint(5));
    harness->step();
    EXPECT_EQ(played("Sound/benz/Benz_Button_btn_click.mp3"), 0);
    EXPECT_TRUE(board->getFlownChips().empty());

    betOn(5);
    betOn(5);
    chooseChip(1);
    betOn(1);
    chooseChip(0);
    betOn(8);
    EXPECT_EQ(played("Sound/benz/Benz_Button_btn_click.mp3"), 4);
    ASSERT_EQ(board->getFlownChips().size(), 4u);
    harness->advance(0.4f);
    for (BenzBet* chip : board->getFlownChips()) {
        bool near = false;
        for (int area : {5, 1, 8}) {
            Vec2 d = chip->getPosition() - board->mask(area)->getPosition();
            near = near || (d.x >= -39 && d.x <= 40 && d.y >= -21 && d.y <= 23);
        }
        EXPECT_TRUE(near) << chip->getPositionX() << "," << chip->getPositionY();
    }
    // The chips keep their layout's size without art, and the areas' totals are drawn over them.
    for (BenzBet* chip : board->getFlownChips())
        EXPECT_EQ(findNode(chip, "Sprite_bet")->getContentSize(), Size(34, 34));
    const auto& layers = board->getLayoutRoot()->getChildren();
    const auto drawOrder = [&](const char* name) {
        return std::find(layers.begin(), layers.end(), findNode(board->getLayoutRoot(), name)) - layers.begin();
    };
    EXPECT_GT(drawOrder("Node_betgold"), drawOrder("Node_bets"));
    EXPECT_EQ(board->areaLabelText(5), "20");
    EXPECT_EQ(board->areaLabelText(1), "50");
    EXPECT_EQ(board->areaLabelText(2), "") << "no bet: hidden";
    EXPECT_EQ(board->labelText("Text_jinbi"), "4920.00") << "each bet is taken off at once";
    EXPECT_EQ(board->labelText("Text_touzhu"), "80");
    EXPECT_TRUE(board->getStartButton()->isEnabled());

    const struct {
        int chip;
        int area;
        const char* text;
    } refusals[] = {
        {5, 2, "USER_NOT_MONEY"},          // 5000 of the 4920 left
        {4, 3, nullptr},                    // 1000 on area 3: its limit exactly
        {0, 3, "Benz_up_person_can_chip"},
        {4, 4, "Benz_up_common_can_chip"}, // 1080 + 1000 of 2000
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.area);
        chooseChip(r.chip);
        const size_t chipsBefore = board->getFlownChips().size();
        betOn(r.area);
        if (!r.text) {
            EXPECT_EQ(board->getFlownChips().size(), chipsBefore + 1);
            continue;
        }
        EXPECT_EQ(refusalShown(), TextTable::getInstance()->getString(r.text));
        EXPECT_EQ(board->getFlownChips().size(), chipsBefore);
        pressWarningOk();
    }
    EXPECT_EQ(board->labelText("Text_jinbi"), "3920.00");

    // Hover with a chip chosen: exactly the frame under the mouse.
    harness->mouseMove(areaPoint(6));
    for (int area = 1; area <= kAreas; ++area)
        EXPECT_EQ(board->frame(area)->isVisible(), area == 6) << area;
    harness->mouseMove(Vec2(5, 300));
    for (int area = 1; area <= kAreas; ++area)
        EXPECT_FALSE(board->frame(area)->isVisible()) << area;

    // Start: the exact amounts; until the reply touches only click and Start sends no more.
    forceRandomValues({2, 12}); // the target's lap (cell 7 + 16) and the ramp
    tap(board->getStartButton());
    board->getStartButton()->setEnabled(true);
    tap(board->getStartButton());
    const int clicks = played("Sound/benz/Benz_Button_btn_click.mp3");
    betOn(6);
    EXPECT_EQ(played("Sound/benz/Benz_Button_btn_click.mp3"), clicks + 1);
    EXPECT_EQ(board->areaLabelText(6), "");
    ASSERT_EQ(sentOf("10"), (std::vector<std::string>{"!^^!10@50,0,1000,0,20,0,0,10$$"}));

    // The reply: the car drives to cell 23, three laps and the way there.
    const int start = board->getCurrentCell();
    ASSERT_TRUE(stepUntil([&] { return board->isCarRunning(); }));
    const double runStart = harness->now();
    EXPECT_EQ(board->getTargetCell(), 23);
    EXPECT_EQ(board->getRampSteps(), 12);
    EXPECT_EQ(board->getTotalSteps(), 23 + 96 - start);
    EXPECT_EQ(board->labelText("Text_touzhu"), "1080") << "the server's total bet";
    EXPECT_FALSE(board->isHoverEnabled());
    EXPECT_EQ(played("Sound/benz/Benz_run.mp3"), 1);
    harness->advance(1.0f);
    bool someLampBusy = false;
    for (int c = 0; c < kCells; ++c)
        someLampBusy = someLampBusy || board->isLampBusy(c);
    EXPECT_TRUE(someLampBusy);
    savePng("benz-run.png");
    ASSERT_TRUE(stepUntil([&] { return !board->isCarRunning(); }));
    const double arrived = harness->now() - runStart;
    const float t = runSeconds(board->getTotalSteps(), 12);
    EXPECT_TRUE(carOn(23));
    EXPECT_LT(arrived, t - 1.0) << "the car arrives before the result shows";
    EXPECT_GT(arrived, t - 2.5);
    EXPECT_EQ(played("Sound/benz/Benz_stop.mp3"), 1);
    EXPECT_TRUE(logged("endindex23"));
    EXPECT_TRUE(board->getFlash(1)->isVisible());
    EXPECT_TRUE(blinking(5));
    EXPECT_FALSE(blinking(1));

    // At t the panel.
    ASSERT_TRUE(stepUntil([&] { return game->getResultLayer()->isVisible(); }));
    EXPECT_NEAR(harness->now() - runStart, t, 0.05);
    BenzResultLayer* panel = game->getResultLayer();
    EXPECT_EQ(shown(panel->getIcon()), "Benz/benchi_xs_zhongbiaoda_01.png");
    EXPECT_EQ(shown(panel->getRate()), "Benz/benchi_xs_zhongbiaobeishu_05.png");
    EXPECT_EQ(shown(panel->getCup()), "Benz/benchi_xs_shulebei.png");
    // Without art the emblem, the rate and the cup keep their layout's sizes.
    EXPECT_EQ(panel->getIcon()->getContentSize(), Size(150, 120));
    EXPECT_EQ(panel->getRate()->getContentSize(), Size(120, 50));
    EXPECT_EQ(panel->getCup()->getContentSize(), Size(110, 120));
    EXPECT_EQ(panel->getAmount()->getString(), "-280"); // 40 x 20 - 1080
    EXPECT_EQ(played("Sound/benz/Benz_Lose.mp3"), 1);
    EXPECT_EQ(board->labelText("Text_chengji"), "-280");
    EXPECT_EQ(board->labelText("Text_jinbi"), "4720.00");
    EXPECT_EQ(board->areaLabelText(5), "");
    EXPECT_EQ(board->getHistory()->getLastResult(), 5);
    harness->advance(0.5f);
    savePng("benz-result.png");
    harness->advance(1.6f);
    EXPECT_TRUE(board->isHoverEnabled()) << "the resume at 2 s";
    ASSERT_TRUE(stepUntil([&] { return !panel->isVisible(); }));
    EXPECT_TRUE(board->getFlownChips().empty());
    EXPECT_EQ(board->labelText("Text_touzhu"), "0");
    EXPECT_EQ(board->getCurrentCell(), 23);
    EXPECT_TRUE(board->isTouchAllowed());

    // Round 2: the next run starts from cell 23; the close button shuts the panel and resumes.
    chooseChip(1);
    betOn(2);
    forceRandomValues({0, 14});
    tap(board->getStartButton());
    ASSERT_EQ(sentOf("10").size(), 2u);
    EXPECT_EQ(sentOf("10")[1], "!^^!10@0,50,0,0,0,0,0,0$$");
    ASSERT_TRUE(stepUntil([&] { return board->isCarRunning(); }));
    EXPECT_EQ(board->getTotalSteps(), 2 + 96 - 23);
    ASSERT_TRUE(stepUntil([&] { return panel->isVisible(); }));
    EXPECT_EQ(panel->getAmount()->getString(), "200");
    EXPECT_EQ(shown(panel->getRate()), "Benz/benchi_xs_zhongbiaobeishu_01.png");
    EXPECT_FALSE(board->isHoverEnabled());
    tap(panel->getCloseButton());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(board->isHoverEnabled());
    harness->advance(4.0f);
    const auto& results = board->getHistory()->getModel().getResults();
    EXPECT_EQ(results.back(), 2);
    EXPECT_EQ(results[results.size() - 2], 5) << "one addition per round";

    // Round 3 is refused: bets are taken again, Start comes back with the next bet.
    betOn(3);
    tap(board->getStartButton());
    ASSERT_TRUE(stepUntil([&] { return board->isTouchAllowed(); }));
    EXPECT_FALSE(board->getStartButton()->isEnabled());
    EXPECT_EQ(board->areaLabelText(3), "50");
    betOn(3);
    EXPECT_EQ(board->areaLabelText(3), "100");
    EXPECT_TRUE(board->getStartButton()->isEnabled());

    // Round 4: the closing warning, whose OK leaves.
    leaveOnClosingWarning(board->getStartButton(), game);
}

} // namespace

namespace {

// Without the masks' pictures every point of an area as the board draws it takes the bet and
// lights the area's frame under the mouse, its rim as well as its middle.
TEST_F(BenzSceneTest, WithoutArtEveryDrawnPointOfAnAreaTakesTheBet)
{
    startPeerFile("benz-round.peer");
    enterGame(false);
    ASSERT_TRUE(stepUntil([&] { return board->getChips().box(0)->isEnabled(); }));
    chooseChip(0);
    const struct {
        float x, y; // share of the drawn area's box, from its bottom left
    } points[] = {{0.5f, 0.5f}, {0.03f, 0.5f}, {0.97f, 0.5f}, {0.5f, 0.04f}, {0.5f, 0.96f}, {0.03f, 0.04f}, {0.97f, 0.96f}};
    for (int area = 1; area <= kAreas; ++area) {
        SCOPED_TRACE(area);
        ASSERT_TRUE(board->mask(area)->isPlaceholder());
        const Rect drawn = nodebounds::ownWorldRect(findNode(board->getLayoutRoot(), formatText("Sprite_area%02d", area)));
        int bets = 0;
        for (const auto& p : points) {
            const Vec2 at(drawn.getMinX() + drawn.size.width * p.x, drawn.getMinY() + drawn.size.height * p.y);
            harness->mouseMove(at);
            EXPECT_TRUE(board->frame(area)->isVisible()) << p.x << "," << p.y;
            harness->tap(at);
            harness->step();
            ++bets;
            EXPECT_EQ(board->areaLabelText(area), std::to_string(10 * bets)) << p.x << "," << p.y;
        }
    }
    EXPECT_EQ(board->getFlownChips().size(), static_cast<size_t>(kAreas) * (sizeof points / sizeof points[0]));
    // Each area's total stands clear of the areas' emblems and rates and of the track's cells.
    std::vector<nodebounds::Box> totals, drawn;
    Node* root = board->getLayoutRoot();
    for (int area = 1; area <= kAreas; ++area) {
        nodebounds::addBox(totals, "total " + std::to_string(area), findNode(root, formatText("BitmapFontLabel_gold%02d", area)));
        nodebounds::addBox(drawn, "area " + std::to_string(area), findNode(root, formatText("Sprite_area%02d", area)));
        nodebounds::addBox(drawn, "rate " + std::to_string(area), findNode(root, formatText("Text_area%02d", area)));
    }
    for (int cell = 0; cell < kCells; ++cell)
        nodebounds::addBox(drawn, "cell " + std::to_string(cell), findNode(root, formatText("Sprite_cell%d", cell)));
    ASSERT_EQ(totals.size(), static_cast<size_t>(kAreas));
    for (const std::string& overlap : nodebounds::overlapsBetween(totals, drawn))
        ADD_FAILURE() << overlap;
}

TEST_F(BenzSceneTest, ServerFaultsAndARoomStateDuringARun)
{
    startPeerText("timeout 120\n[server ddche]\nport 0\nexpect_timeout 60\n"
                  "expect 1@1001&demo\n"
                  "send 1@x&1e12&demo&0&r&0.29\n"
                  "send 5@t&r&0&0&10,50,100&2000&1000&100000&1\n"
                  "expect 10@10,0,0,0,0,0,0,0\n"
                  "send 10@1&9&10&-10&999999999990\n"
                  "send 5@t&r2&0&0&10,50,100&3000&1500&3&1\n"
                  "expect 10\n"
                  "send 10@1&0&10&-10&999999999980\n"
                  "expect 10\n"
                  "close\n");
    enterGame();
    ASSERT_TRUE(stepUntil([&] { return board->getHistory()->getModel().getResults().size() == 1000u; }));
    EXPECT_EQ(board->labelText("Text_jinbi"), "1000000000000.00") << "gold in full";
    EXPECT_EQ(board->labelText("Text_choushui"), "29%");
    for (int chip = 0; chip < 6; ++chip)
        EXPECT_EQ(board->getChips().box(chip)->isEnabled(), chip < 3) << chip;

    chooseChip(0);
    betOn(1);
    forceRandomValues({1, 13});
    tap(board->getStartButton());
    // Result 9 names no area: the car runs to the first area's cells, and nothing blinks.
    ASSERT_TRUE(stepUntil([&] { return board->isCarRunning(); }));
    EXPECT_EQ(board->getTargetCell(), 8);
    EXPECT_TRUE(logged("Benz result 9"));
    // The room state during the run: labels and history, but the car keeps its run.
    ASSERT_TRUE(stepUntil([&] { return board->labelText("Text_roominfo") == "r2"; }));
    EXPECT_TRUE(board->isCarRunning());
    EXPECT_FALSE(board->isTouchAllowed()) << "a run is on";
    ASSERT_TRUE(stepUntil([&] { return !board->isCarRunning(); }));
    EXPECT_LT(board->getCar()->getPosition().distance(board->cellNode(8)->getPosition()), 0.5f);
    for (int area = 1; area <= kAreas; ++area)
        EXPECT_FALSE(blinking(area)) << area;
    ASSERT_TRUE(stepUntil([&] { return game->getResultLayer()->isVisible(); }));
    BenzResultLayer* panel = game->getResultLayer();
    EXPECT_FALSE(panel->getIcon()->isVisible());
    EXPECT_FALSE(panel->getRate()->isVisible());
    EXPECT_EQ(board->getHistory()->getLastResult(), 9);
    EXPECT_EQ(board->getHistory()->rowPictures(ROW_SMALL).back(), "") << "an empty column";
    // The shade takes touches on the board while the panel shows; showing twice changes nothing.
    panel->setShown(true);
    betOn(2);
    EXPECT_EQ(board->areaLabelText(2), "");
    // A result time of 1 s: the close also brings the hover and the music back.
    ASSERT_TRUE(stepUntil([&] { return !panel->isVisible(); }));
    EXPECT_TRUE(board->isHoverEnabled());
    // The placement waited for the round's reset: the car now stands on a cell of the newest entry.
    const int newest = board->getHistory()->getLastResult();
    const int cell = board->getCurrentCell();
    EXPECT_EQ(resultCell(newest, cell / 8), cell);

    betOn(1);
    tap(board->getStartButton());
    ASSERT_TRUE(stepUntil([&] { return game->getResultLayer()->isVisible(); }));
    EXPECT_FALSE(panel->getIcon()->isVisible()) << "result 0 shows no emblem";
    ASSERT_TRUE(stepUntil([&] { return !panel->isVisible(); }));
    betOn(1);
    tap(board->getStartButton());
    ASSERT_TRUE(stepUntil([&] { return topWarning() != nullptr; }));
    auto* context = dynamic_cast<ui::Text*>(findNode(topWarning(), "Text_context"));
    EXPECT_EQ(context->getString(), TextTable::getInstance()->getString("Disconnect"));
    pressWarningOk();
    harness->step();
    EXPECT_NE(harness->runningScene()->getChildren().at(0), game);
    finishPeer();
}

} // namespace
