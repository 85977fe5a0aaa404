// The Benz table round after round against the scripted room: a win with a second result during
// the run, a loss with a result while its panel is open, a while with no play, and a win too large
// to show; after each round nothing of the one before is on the table.
#include "BenzSceneFixture.h"

#include "support/DelegateFeed.h"
#include "support/NodeBounds.h"

#include "common/Wheel/ChipCheckBoxes.h"
#include "2d/Layer.h"
#include "renderer/MissingArt.h"
#include "renderer/Renderer.h"
#include "ui/Text.h"

#include <cmath>
#include <functional>

using namespace cocos2d;
using namespace Benz;

namespace {

class BenzRoundsTest : public BenzSceneFixture {
protected:
    // Returns while the car is still moving, so that a caller can act during the run. It bets with
    // whatever chip is chosen, so one must have been picked before.
    void play(int area)
    {
        betOn(area);
        tap(board->getStartButton());
        ASSERT_TRUE(stepUntil([&] { return board->isCarRunning(); }));
    }
    void waitForPanel() { ASSERT_TRUE(stepUntil([&] { return resultOpen(); })); }
    // Both conditions count: the round has to be over on the board and the panel hidden before the
    // table can be compared.
    void waitForClose() { ASSERT_TRUE(stepUntil([&] { return !board->isRoundActive() && !resultOpen(); })); }
    bool resultOpen() { return game->getResultLayer()->isVisible(); }
    // Half a unit of tolerance absorbs the rounding of the position after many added moves.
    bool carOn(int cell) { return board->getCar()->getPosition().distance(board->cellNode(cell)->getPosition()) < 0.5f; }
    // The car never runs two moves at once, and stops on its cell.
    void runWatchingTheCar()
    {
        // Steps one frame at a time, because two overlapping moves could last just a few frames
        // and a longer advance would miss them.
        while (board->isCarRunning()) {
            EXPECT_LE(board->getCar()->getNumberOfRunningActions(), 1);
            harness->step();
        }
        EXPECT_TRUE(carOn(board->getTargetCell())) << board->getCar()->getPosition().x << ", "
                                                   << board->getCar()->getPosition().y;
    }
};

// One round as a script and what the table must show once it has closed. Gold and score are the
// label texts, so their formatting is checked too.
struct Round {
    const char* what;
    std::function<void()> play;
    int lastResult;
    const char* gold;
    const char* score;
};

TEST_F(BenzRoundsTest, EveryRoundStartsClean)
{
    startPeerFile("benz-rounds.peer");
    enterGame();
    // The chips are enabled only when the room state has come; a tap before that would choose
    // nothing.
    ASSERT_TRUE(stepUntil([&] { return board->getChips().box(0)->isEnabled(); }));
    // Chosen once for all the rounds, so the later bets also rely on the chip staying chosen when
    // a round closes.
    chooseChip(0); // 10
    Node* panelRoot = game->getResultLayer()->getChildren().back();

    const Round rounds[] = {
        {"the first large emblem won, a second result during the run",
         [&] {
             play(5);
             harness->advance(1.0f);
             // This goes straight to the delegate, so it arrives one second into the run whatever
             // the peer is doing. Had it been taken, the panel would show 40 and the gold 5430
             // instead of 390 and 5390.
             ASSERT_TRUE(feedMessage(*game->getDelegate(), "10@1&2&10&40&5430"));
             EXPECT_TRUE(logged("play result 2 while a round is shown, dropped"));
             betOn(3);
             EXPECT_EQ(board->areaLabelText(3), "") << "no bets during the run";
             runWatchingTheCar();
             waitForPanel();
             EXPECT_EQ(game->getResultLayer()->getAmount()->getString(), "390");
             waitForClose();
         },
         5, "5390.00", "390"},
        {"the first small emblem lost, a result while the panel is open",
         [&] {
             play(1);
             runWatchingTheCar();
             waitForPanel();
             // The same drop with the panel open: the amount stays at -10 and result 7 does not
             // reach the history. The round ends with 390 - 10 = 380 as score.
             ASSERT_TRUE(feedMessage(*game->getDelegate(), "10@1&7&10&190&5570"));
             harness->step();
             EXPECT_FALSE(board->isCarRunning()) << "no second chain of moves";
             EXPECT_EQ(game->getResultLayer()->getAmount()->getString(), "-10");
             waitForClose();
         },
         2, "5380.00", "380"},
        {"the player plays nothing for a while",
         [&] {
             // Idle time must change nothing, so this round expects the same last result, gold and
             // score as the one before.
             harness->advance(20.0f);
             EXPECT_FALSE(board->isCarRunning());
         },
         2, "5380.00", "380"},
        {"a win too large to show",
         [&] {
             play(3);
             runWatchingTheCar();
             waitForPanel();
             waitForClose();
         },
         3, "100000000000000.00", "10000000000"},
    };
    // Taken once before the first round: a new result has to push out an old one, so the length
    // stays the same throughout.
    const size_t historyLength = board->getHistory()->getModel().getResults().size();
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.what);
        round.play();
        EXPECT_EQ(board->getHistory()->getLastResult(), round.lastResult);
        EXPECT_EQ(board->getHistory()->getModel().getResults().size(), historyLength);
        EXPECT_EQ(board->labelText("Text_jinbi"), round.gold);
        EXPECT_EQ(board->labelText("Text_chengji"), round.score);
        EXPECT_EQ(board->labelText("Text_touzhu"), "0");
        // An area without a bet shows an empty text here, not a zero, while the total above reads
        // 0.
        for (int area = 1; area <= kAreas; ++area)
            EXPECT_EQ(board->areaLabelText(area), "") << area;
        EXPECT_TRUE(board->getFlownChips().empty());
        EXPECT_TRUE(board->isTouchAllowed());
        EXPECT_FALSE(board->isCarRunning());
        EXPECT_EQ(board->getCar()->getNumberOfRunningActions(), 0);
        // One action may still run on the panel, but a clip left from an earlier round would make
        // it two.
        EXPECT_LE(panelRoot->getNumberOfRunningActions(), 1) << "one clip at a time on the panel";
    }
    // The rounds above have used up the scripted results; this play is answered by the closing
    // warning, whose OK leaves the game.
    betOn(1);
    leaveOnClosingWarning(board->getStartButton(), game);
}

TEST_F(BenzRoundsTest, WithoutItsPictureTheCarRunsUnderTheEmblems)
{
    enterGame();
    Node* car = board->getCar();
    Node* track = findNode(board->getLayoutRoot(), "Node_track");
    ASSERT_NE(track, nullptr);
    // Local z-orders can be compared only between siblings, so the shared parent is checked first.
    ASSERT_EQ(car->getParent(), track->getParent());
    EXPECT_LT(car->getLocalZOrder(), track->getLocalZOrder()) << "the emblem it stops on stays readable";
    // The lower bound matters as well: under the background panel the car would not be seen at
    // all.
    EXPECT_GT(car->getLocalZOrder(), findNode(board->getLayoutRoot(), "Panel_bg")->getLocalZOrder());
}

// The name a stand-in area picture shows: the whole picture, or the edge strip its caption moved
// to when the picture carries text of its own.
nodebounds::Box areaName(int area, Sprite* picture)
{
    const Rect whole = nodebounds::ownWorldRect(picture);
    Rect name = whole;
    const float strip = static_cast<float>(missingart::edgeStripHeight(static_cast<int>(picture->getContentSize().height)));
    // World y grows upwards, so the top strip starts one strip height below the upper edge: a
    // picture from 100 to 200 with a strip of 20 gives 180 to 200.
    if (picture->placeholderLettering() == missingart::Lettering::CaptionAtTop)
        name = Rect(whole.getMinX(), whole.getMaxY() - strip, whole.size.width, strip);
    else if (picture->placeholderLettering() == missingart::Lettering::CaptionAtBottom)
        name = Rect(whole.getMinX(), whole.getMinY(), whole.size.width, strip);
    return {"name of area " + std::to_string(area), name};
}

// Round after round, every area heaped with chips of every value: where each chip lands (and so
// where its flight ends) it lies on its own area and leaves every area's name and rate readable.
TEST_F(BenzRoundsTest, FlownChipsLeaveTheAreaNamesAndRatesReadable)
{
    // The peer counts the plays: the first three get result 2 with the gold back at 500000, the
    // fourth the closing message. The limits leave room for a full heap: three chips of each value
    // come to 19980 on an area, under 50000, and 159840 on eight areas, under 200000.
    startPeerText("timeout 300\n[server ddche]\nport 0\nexpect_timeout 120\nexpect 1@*&demo\n"
                  "send 1@welcome&500000&demo&0&room&0.05\n"
                  "send 5@Benz&room&0&0&10,50,100,500,1000,5000&200000&50000&20&3\n"
                  "on 10 unless round=3 send 10@1&2&0&0&500000\non 10 when round=3 send 255@end\n"
                  "on 10 add round 1\nexpect 102\n");
    enterGame();
    ASSERT_TRUE(stepUntil([&] { return board->getChips().box(0)->isEnabled(); }));
    Node* layout = board->getLayoutRoot();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<nodebounds::Box> texts, areas;
        for (int area = 1; area <= kAreas; ++area) {
            auto* picture = dynamic_cast<Sprite*>(findNode(layout, formatText("Sprite_area%02d", area)));
            ASSERT_TRUE(picture && picture->isPlaceholder()) << area;
            texts.push_back(areaName(area, picture));
            nodebounds::addBox(texts, "rate of area " + std::to_string(area), findNode(layout, formatText("Text_area%02d", area)));
            areas.push_back({"area " + std::to_string(area), nodebounds::ownWorldRect(picture)});
        }
        // A rate that gave no box would make the overlap check below pass without testing it, so
        // the count is checked first.
        ASSERT_EQ(texts.size(), 2u * kAreas);
        // The order of these loops fixes the order of the flown chips, which the check below uses
        // to find each chip's area.
        for (int chip = 0; chip < wheel::ChipCheckBoxes::kChips; ++chip) {
            chooseChip(chip);
            for (int area = 1; area <= kAreas; ++area)
                for (int again = 0; again < 3; ++again)
                    betOn(area);
        }
        // Lets the last chips finish their flight, since the boxes are measured where they land.
        harness->advance(0.5f);
        // Eight areas, six values and three chips each make 144; one refused bet would already
        // break the count.
        ASSERT_EQ(board->getFlownChips().size(), static_cast<size_t>(kAreas * wheel::ChipCheckBoxes::kChips * 3));
        for (size_t i = 0; i < board->getFlownChips().size(); ++i) {
            // Three chips in a row share an area: indexes 0 to 2 are area 1, 21 to 23 area 8, and
            // 24 starts again at area 1 with the next value.
            const int area = 1 + static_cast<int>(i / 3) % kAreas;
            std::vector<nodebounds::Box> chip;
            nodebounds::addBox(chip, "chip on area " + std::to_string(area), board->getFlownChips()[i]);
            ASSERT_EQ(chip.size(), 1u);
            // Compared with the texts of all the areas, since a chip could also cover a
            // neighbour's name.
            for (const std::string& overlap : nodebounds::overlapsBetween(chip, texts))
                ADD_FAILURE() << overlap;
            EXPECT_TRUE(nodebounds::contains(areas[static_cast<size_t>(area - 1)].rect, chip[0].rect))
                << nodebounds::describe(chip[0]) << " lies off " << nodebounds::describe(areas[static_cast<size_t>(area - 1)]);
        }
        savePng(("benz-chips-" + std::to_string(round) + ".png").c_str());
        tap(board->getStartButton());
        // Waits for the round to begin before waiting for its end: until the reply comes the round
        // is not active and the panel is hidden, so the second wait alone would pass at once.
        ASSERT_TRUE(stepUntil([&] { return board->isRoundActive(); }));
        ASSERT_TRUE(stepUntil([&] { return !board->isRoundActive() && !game->getResultLayer()->isVisible(); }, 0.1f));
        EXPECT_TRUE(board->getFlownChips().empty());
    }
    betOn(1);
    leaveOnClosingWarning(board->getStartButton(), game);
}

// Relative luminance of a pixel (sRGB, 0 black .. 1 white).
double luminance(const Color4B& c)
{
    const auto channel = [](unsigned char v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0; a grey of 200 gives about 0.58.
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// Without art, the value on every flown chip stands out from the chip's body, on the palest area
// too: its ink against the body beside it has a contrast of at least 3 to 1.
TEST(BenzFlownChips, TheirValuesReadOnEveryChip)
{
    HeadlessHarness::Options options;
    options.draw = true;
    // Frame and design size are equal, so one world unit is one pixel and the label's rectangle
    // can be used directly for reading pixels. The six chips stand at x 40 to 390, inside the 480.
    options.designSize = options.frameSize = Size(480, 80);
    // Held by pointer so that it can be destroyed before the singletons at the end of the test.
    auto harness = std::make_unique<HeadlessHarness>(options);
    FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
    FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(200, 200, 200, 255)));
    harness->runScene(scene);
    std::vector<BenzBet*> bets;
    for (int picture = 1; picture <= wheel::ChipCheckBoxes::kChips; ++picture) {
        BenzBet* bet = BenzBet::create(picture);
        ASSERT_NE(bet, nullptr);
        // The same value on each chip, so only the body behind it differs.
        bet->setValue(50);
        bet->setPosition(Vec2(40.0f + 70.0f * static_cast<float>(picture - 1), 40));
        scene->addChild(bet);
        bets.push_back(bet);
    }
    harness->step();
    for (size_t i = 0; i < bets.size(); ++i) {
        const Rect value = nodebounds::ownWorldRect(bets[i]->getLabel());
        Color4B body, ink, c;
        // A point 12 left of and 12 below the centre stands for the chip's body, beside the value.
        ASSERT_TRUE(harness->renderer()->readPixel(static_cast<int>(bets[i]->getPosition().x) - 12,
                                                   static_cast<int>(bets[i]->getPosition().y) - 12, &body));
        // Starts below any luminance, so the first pixel read sets ink even if it is black. The
        // brightest pixel in the label counts as the ink, so the test expects light lettering: a
        // dark value on a lighter body would fail.
        double brightest = -1;
        for (int y = static_cast<int>(value.getMinY()); y < static_cast<int>(value.getMaxY()); ++y)
            for (int x = static_cast<int>(value.getMinX()); x < static_cast<int>(value.getMaxX()); ++x)
                if (harness->renderer()->readPixel(x, y, &c) && luminance(c) > brightest) {
                    brightest = luminance(c);
                    ink = c;
                }
        // The 0.05 keeps the ratio finite on a black body. A body of 0.2 needs ink of at least
        // 0.7, as 0.75 / 0.25 is 3, and above 0.3 even white ink falls short.
        EXPECT_GE((luminance(ink) + 0.05) / (luminance(body) + 0.05), 3.0)
            << "chip " << i + 1 << ": body " << int(body.r) << "," << int(body.g) << "," << int(body.b);
    }
    harness.reset();
    CSLoader::destroyInstance();
    FileUtils::destroyInstance();
    missingart::reset();
}

} // namespace
