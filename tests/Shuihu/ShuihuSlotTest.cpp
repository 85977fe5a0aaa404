// The slot headless against the scripted peer: login, spins, the win display, automatic play,
// stopping the reels and taking the score.
#include "ShuihuSceneFixture.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "support/DelegateFeed.h"

#include <algorithm>

using namespace cocos2d;

namespace {
// Two winning lines: line 1 (middle row) 5 5 5 x x, line 2 (top row) 8 8 8 8 x.
const char* kTwoLines = "8,8,8,8,1,5,5,5,2,3,7,2,7,1,6";
const char* kNoWin = "2,8,8,7,1,2,6,5,5,1,8,1,5,7,3";
} // namespace

class ShuihuSlotTest : public ShuihuSceneFixture {};

TEST_F(ShuihuSlotTest, LoginHeartbeatAndASpinWithTwoLines)
{
    startPeer(std::string("on 10@1&9 send 10@") + kTwoLines + "&12&4993&0\n");
    enterSlot();
    EXPECT_EQ(label("Text_room"), "Shuihu one");
    EXPECT_EQ(credits(), "5000");
    EXPECT_EQ(label("Text_yazhu"), "1");
    EXPECT_EQ(label("Text_zongyazhu"), "9");
    EXPECT_EQ(label("Text_yaxian"), "9");
    std::vector<std::string> first = sent();
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0], "!^^!1@801&demo&$$");
    EXPECT_EQ(first[1], "!^^!91@$$");
    EXPECT_EQ(first[2], "!^^!250@$$");
    EXPECT_FALSE(logged("demosession"));
    const double firstBeat = timesOf("send:!^^!250@$$").front();

    const double start = harness->now();
    tapOp(4);
    EXPECT_EQ(sentCount("!^^!10@1&9$$"), 1);
    EXPECT_EQ(credits(), "4991"); // lowered before the answer
    ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kSpinning; }));
    EXPECT_EQ(panel()->getMode(), UIShuihuNode::kSpinning);
    EXPECT_FALSE(panel()->getOpButton(1)->isVisible());
    const double spinStart = harness->now();
    ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kShowingWin; }));
    // The reels stop by anti-diagonals: the last one after 2.4 s, the event 0.2 s later.
    EXPECT_NEAR(harness->now() - spinStart, 2.6, 0.15);
    EXPECT_EQ(label("Text_defen"), "12");
    EXPECT_EQ(panel()->getMode(), UIShuihuNode::kWinWaiting);

    // The first line: line 1, three cells framed with the frame of a run of three.
    harness->step();
    EXPECT_TRUE(slot()->getLineSprite(1)->isVisible());
    EXPECT_FALSE(slot()->getLineSprite(2)->isVisible());
    for (int cell : {5, 6, 7})
        EXPECT_TRUE(slot()->getFrame(cell)->isVisible()) << cell;
    EXPECT_FALSE(slot()->getFrame(8)->isVisible());
    savePng("shuihu_line_win.png");
    harness->advance(0.4f);
    // The second line: line 2, four cells.
    EXPECT_TRUE(slot()->getLineSprite(2)->isVisible());
    for (int cell : {0, 1, 2, 3})
        EXPECT_TRUE(slot()->getFrame(cell)->isVisible()) << cell;
    EXPECT_FALSE(slot()->getFrame(5)->isVisible());
    harness->advance(0.4f);
    // Both framed together with the last line's sound.
    for (int cell : {0, 1, 2, 3, 5, 6, 7})
        EXPECT_TRUE(slot()->getFrame(cell)->isVisible()) << cell;
    EXPECT_FALSE(slot()->getLineSprite(2)->isVisible());
    const std::vector<std::string> sounds = soundsSince(start);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "Shuihu/FirstPart/Start.mp3");
    EXPECT_EQ(sounds.back(), "Shuihu/FirstPart/ZhongYiTang4.mp3");
    EXPECT_EQ(slot()->getState(), ShuihuLayer::kShowingWin);
    harness->advance(2.3f);
    harness->step();
    EXPECT_EQ(slot()->getState(), ShuihuLayer::kIdle);
    EXPECT_FALSE(slot()->getFrame(0)->isVisible());
    EXPECT_EQ(panel()->getMode(), UIShuihuNode::kWinWaiting);

    // Taking the score: the GetScore effect, score 0, gold and win since entry.
    tapOp(4);
    EXPECT_EQ(panel()->getMode(), UIShuihuNode::kIdle);
    EXPECT_EQ(label("Text_defen"), "0");
    EXPECT_EQ(label("Text_yuanbao"), "4993.00");
    EXPECT_EQ(label("Text_shuying"), "-7");
    EXPECT_EQ(soundsSince(harness->now() - 0.1).back(), "Shuihu/FirstPart/GetScore.mp3");

    // The heartbeat every 10 s.
    harness->advance(static_cast<float>(firstBeat + 10.05 - harness->now()));
    EXPECT_EQ(sentCount("!^^!250@$$"), 2);
    finishPeer();
}

TEST_F(ShuihuSlotTest, AutomaticPlayAcrossTwoSpinsEndsByAnotherButton)
{
    startPeer(std::string("on 10 send 10@") + kNoWin + "&0&4991&0\n");
    enterSlot();
    tapOp(3); // automatic play on: a spin at once
    EXPECT_EQ(sentCount("!^^!10@1&9$$"), 1);
    EXPECT_TRUE(slot()->isAuto());
    // No win: the score is taken and the next spin asked for 0.5 s after the stop event.
    ASSERT_TRUE(stepUntil([this] { return sentCount("!^^!10@1&9$$") == 2; }));
    // From the first result: 2.4 s of reels, the stop event 0.2 s later, the next spin 0.5 s after.
    const std::vector<double> spins = timesOf("send:!^^!10@1&9$$");
    std::vector<double> results;
    for (const auto& entry : logLines)
        if (entry.second == std::string("10@") + kNoWin + "&0&4991&0")
            results.push_back(entry.first);
    ASSERT_EQ(spins.size(), 2u);
    ASSERT_FALSE(results.empty());
    EXPECT_NEAR(spins[1] - results.front(), 3.1, 0.15);
    ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kSpinning; }));
    EXPECT_FALSE(panel()->getOpButton(1)->isVisible()); // hidden while spinning
    tapOp(3); // pressing it again keeps it running
    EXPECT_TRUE(slot()->isAuto());
    tapOp(4); // any other button ends it: here the stop
    EXPECT_FALSE(slot()->isAuto());
    harness->advance(5.0f);
    EXPECT_EQ(sentCount("!^^!10@1&9$$"), 2);
    EXPECT_EQ(slot()->getState(), ShuihuLayer::kIdle);
    EXPECT_EQ(panel()->getMode(), UIShuihuNode::kIdle);
    finishPeer();
}

TEST_F(ShuihuSlotTest, StoppingTheReelsAtOnce)
{
    startPeer(std::string("on 10 send 10@") + kNoWin + "&0&4991&0\n");
    enterSlot();
    tapOp(4);
    ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kSpinning; }));
    const double start = harness->now();
    harness->advance(0.3f);
    tapOp(4); // stop
    for (int cell = 0; cell < 15; ++cell)
        EXPECT_FALSE(slot()->getReel(cell)->isRolling()) << cell;
    EXPECT_EQ(soundsSince(harness->now() - 0.05).back(), "Shuihu/FirstPart/OtherWave1.mp3");
    ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kIdle; }));
    EXPECT_LT(harness->now() - start, 0.8);
    for (int cell = 0; cell < 15; ++cell)
        EXPECT_EQ(slot()->getReel(cell)->getIcon(), delegate()->getEvaluator()->getCell(cell));
    finishPeer();
}

TEST_F(ShuihuSlotTest, FullScreenAndAllMenWithTheirTunesAndTimes)
{
    startPeer("on 10 when n=0 send 10@8,8,8,8,8,8,8,8,8,8,8,8,8,8,8&2500&7491&0\n"
              "on 10 when n=1 send 10@4,5,6,4,5,4,4,4,5,6,6,5,6,4,5&50&7532&0\n"
              "on 10 add n 1\n");
    enterSlot();
    struct Expect {
        const char* tune;
        double seconds; // from the stop event to idle
    } expects[] = {{"Shuihu/FirstPart/Win2.mp3", 0.5 + 9 * 0.4 + 13}, {"Shuihu/FirstPart/SameMen.mp3", 0.5 + 11}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.tune);
        if (panel()->getMode() != UIShuihuNode::kIdle)
            tapOp(4); // take the last score
        tapOp(4);
        ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kShowingWin; }));
        const double shown = harness->now();
        harness->advance(static_cast<float>(e.seconds - 2));
        // Every cell animates with its frame while the tune plays.
        for (int cell = 0; cell < 15; ++cell)
            EXPECT_TRUE(slot()->getFrame(cell)->isVisible()) << cell;
        ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kIdle; }));
        EXPECT_NEAR(harness->now() - shown, e.seconds, 0.2);
        const std::vector<std::string> sounds = soundsSince(shown);
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), e.tune), sounds.end());
        EXPECT_EQ(sounds.back(), "Shuihu/FirstPart/Win1.mp3");
        EXPECT_FALSE(slot()->getFrame(0)->isVisible());
    }
    finishPeer();
}

// A run's frames take the picture of its length, and a run counted from the right starts at
// column 4: line 6 is cells 0, 1, 7, 3, 4 from the left.
TEST_F(ShuihuSlotTest, RunFramesByLengthAndLineSixCountedFromTheRight)
{
    startPeer("");
    enterSlot();
    struct Case {
        const char* grid;
        std::vector<int> cells; // framed while line 6 is shown
        const char* frame;
    } cases[] = {
        {"1,5,2,8,8,3,4,8,5,6,7,1,2,3,4", {4, 3, 7}, "Shuihu/Public/Box/kuang_02.png"},
        {"1,8,2,8,8,3,4,8,5,6,7,1,2,3,4", {4, 3, 7, 1}, "Shuihu/Public/Box/kuang_03.png"},
        {"8,8,2,8,8,3,4,8,5,6,7,1,2,3,4", {0, 1, 7, 3, 4}, "Shuihu/Public/Box/kuang_04.png"},
        {"8,8,2,5,6,3,4,8,5,6,7,1,2,3,4", {0, 1, 7}, "Shuihu/Public/Box/kuang_02.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        ASSERT_TRUE(feedMessage(*delegate(), std::string("10@") + c.grid + "&7&5000&0"));
        const std::vector<SlotLine>& lines = delegate()->getEvaluator()->getLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].line, 6);
        ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kShowingWin; }));
        harness->step();
        EXPECT_TRUE(slot()->getLineSprite(6)->isVisible());
        for (int cell = 0; cell < 15; ++cell) {
            const bool framed = std::find(c.cells.begin(), c.cells.end(), cell) != c.cells.end();
            EXPECT_EQ(slot()->getFrame(cell)->isVisible(), framed) << cell;
            if (framed) {
                EXPECT_EQ(slot()->getFrame(cell)->getSpriteFrame()->getName(), c.frame) << cell;
            }
        }
        ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kIdle; }));
        tapOp(4); // take the score
    }
    finishPeer();
}
