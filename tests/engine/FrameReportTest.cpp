// The frame loop tells when a frame was long, and where its time went; with statistics on, each
// scene's frames are summed up when it ends. Frames get their length from a stand-in clock.
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/FrameClock.h"
#include "base/FrameReport.h"
#include "base/ccLog.h"
#include "platform/HeadlessHarness.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// A scene whose update takes whatever the test says, on the stand-in clock; it also reports
// messages as the socket does.
class TimedScene : public Scene {
public:
    CREATE_FUNC(TimedScene);
    void onEnter() override
    {
        Scene::onEnter();
        scheduleUpdate();
    }
    void update(float) override
    {
        *clock += updateSeconds;
        if (messages)
            Director::getInstance()->noteMessagesHandled(messages, messageSeconds);
    }
    double* clock = nullptr;
    double updateSeconds = 0.001;
    int messages = 0;
    double messageSeconds = 0;
};

class FrameReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameclock::setForTesting([this] { return clock += 0.0001; }); // each reading takes 0.1 ms
        setLogHook([this](const std::string& line) { lines.push_back(line); });
        h.director()->getFrameReport().setLongFramesLogged(true);
        scene = TimedScene::create();
        scene->clock = &clock;
        h.runScene(scene);
    }
    void TearDown() override
    {
        setLogHook(nullptr);
        frameclock::setForTesting(nullptr);
    }
    std::vector<std::string> matching(const std::string& part) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }

    double clock = 1000.0;
    std::vector<std::string> lines;
    HeadlessHarness h;
    TimedScene* scene = nullptr;
};

} // namespace

TEST_F(FrameReportTest, ALongFrameIsLoggedOnceASecondWithItsSplit)
{
    h.steps(30);
    EXPECT_TRUE(matching("long frame").empty());

    scene->updateSeconds = 0.4;
    scene->messages = 40;
    scene->messageSeconds = 0.25;
    h.step();
    const auto first = matching("long frame");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find("TimedScene"), std::string::npos) << first[0];
    EXPECT_NE(first[0].find("update 150."), std::string::npos) << first[0];
    EXPECT_NE(first[0].find("message handling 250.0 ms for 40 messages"), std::string::npos) << first[0];
    EXPECT_NE(first[0].find("drawing 0."), std::string::npos) << first[0];

    h.step(); // 0.4 s later: within the second, not logged again
    EXPECT_EQ(matching("long frame").size(), 1u);
    h.step();
    h.step(); // now over a second since the logged one
    EXPECT_EQ(matching("long frame").size(), 2u);

    // A new scene logs its first long frame at once.
    auto* next = TimedScene::create();
    next->clock = &clock;
    next->updateSeconds = 0.2;
    h.director()->replaceScene(next);
    h.step();
    h.step();
    EXPECT_EQ(matching("long frame").size(), 3u);
}

TEST_F(FrameReportTest, StatisticsSumUpEachSceneWhenItEnds)
{
    h.director()->getFrameReport().setStatsEnabled(true);
    auto* fresh = TimedScene::create(); // statistics start with this scene
    fresh->clock = &clock;
    h.director()->replaceScene(fresh);
    h.step(); // its first frame, of about 1 ms
    lines.clear();
    // Then 98 frames of about 10 ms and two of about 300 ms.
    fresh->updateSeconds = 0.0100;
    h.steps(98);
    fresh->updateSeconds = 0.300;
    h.steps(2);
    EXPECT_TRUE(matching("frame stats").empty()) << "only when the scene ends";
    h.director()->replaceScene(Scene::create());
    h.step();
    const auto stats = matching("frame stats");
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_NE(stats[0].find("TimedScene: 101 frames"), std::string::npos) << stats[0];
    EXPECT_NE(stats[0].find("median 10."), std::string::npos) << stats[0];
    EXPECT_NE(stats[0].find("99th percentile 300."), std::string::npos) << stats[0];
    EXPECT_NE(stats[0].find("longest 300."), std::string::npos) << stats[0];
}

TEST(FrameReportOff, WithoutStatisticsNothingIsSummedUp)
{
    FrameReport report;
    report.setStatsEnabled(false);
    report.sceneStarted("S");
    std::vector<std::string> lines;
    setLogHook([&](const std::string& line) { lines.push_back(line); });
    FrameReport::Frame f;
    f.update = 0.01;
    report.frameDone(f, 1.0);
    report.sceneEnded();
    setLogHook(nullptr);
    EXPECT_FALSE(anyLineContains(lines, "frame stats"));
}
