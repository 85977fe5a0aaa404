/*
 * Launches the application without a window on a made-up screen and temporary folders, and checks
 * the state it leaves in the engine's singletons. The fixture fixes the screen size, file roots
 * and sample files before the launch, because the launch derives the window size and search paths
 * from them. The sound test then sends the application to the background and back while a hook
 * records what is played. The last test needs no fixture: it runs the built program as a separate
 * process and judges it by its output and exit status.
 */
#include "AppDelegate.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include <string>
#include <vector>

#include "2d/Scene.h"
#include "GameHall/LoginScene.h"
#include "audio/AudioEngine.h"
#include "base/Director.h"
#include "platform/GLView.h"
#include "common/SoundPlayer.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "support/SoundFiles.h"
#include "support/TempDir.h"

using namespace cocos2d;

namespace {

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Device::setScreenSizeOverride(Size(1920, 1080));
        FileUtils::getInstance()->setWritablePath(writable.path());
        FileUtils::getInstance()->setResourceRoot(resources.path());
        // The same name with different contents in two folders: whichever text is read back tells
        // which folder is searched first.
        resources.write("Public/dup.txt", "public");
        writable.write("DownLoad/dup.txt", "downloaded");
        resources.write("Csb/only.txt", "csb");
    }
    void TearDown() override
    {
        // The screen size and the file utilities outlive a test, so both are reset here to keep
        // them from reaching the next one.
        Device::setScreenSizeOverride(Size());
        FileUtils::destroyInstance();
    }

    // Members are destroyed in reverse order, so the harness goes first, while both folders still
    // exist.
    TempDir writable;
    TempDir resources;
    HeadlessHarness harness;
};

TEST_F(AppDelegateTest, LaunchSizesWindowSetsDesignAndSearchOrderAndRunsFirstScene)
{
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    harness.step();

    GLView* view = harness.director()->getOpenGLView();
    // 1536 is 0.8 of the screen's 1920. The height keeps the design's shape: 1536 * 640 / 1136 is
    // about 865.35.
    EXPECT_FLOAT_EQ(view->getFrameSize().width, 1536.0f);
    EXPECT_NEAR(view->getFrameSize().height, 865.35f, 0.01f);
    EXPECT_EQ(view->getDesignResolutionSize().width, 1136.0f);
    EXPECT_EQ(view->getDesignResolutionSize().height, 640.0f);
    EXPECT_FLOAT_EQ(harness.director()->getAnimationInterval(), 1.0f / 60.0f);

    const std::vector<std::string> expected = {writable.path() + "DownLoad", "BackGround", "Csb", "Csi", "Fnt",
                                               "Public", "Sound", "GameHall", "Benz", "Animal"};
    const auto& paths = FileUtils::getInstance()->getSearchPaths();
    // Must stop the test on a mismatch, since the loop indexes both lists together. The entries
    // are matched by substring, so a path may have a root in front of the folder name.
    ASSERT_EQ(paths.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(paths[i].find(expected[i]), std::string::npos) << paths[i];

    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("dup.txt"), "downloaded");
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("only.txt"), "csb");
    ASSERT_NE(harness.runningScene(), nullptr);
    bool login = false;
    for (Node* child : harness.runningScene()->getChildren())
        login = login || dynamic_cast<LoginScene*>(child) != nullptr;
    EXPECT_TRUE(login) << "the program starts on the login screen";
}

TEST_F(AppDelegateTest, BackgroundSilencesEffectsAndForegroundResumesMusic)
{
    resources.write("Sound/theme.wav", makeWav(2000));
    resources.write("Sound/click.wav", makeWav(100));
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    std::vector<experimental::AudioEngine::PlayRecord> played;
    // The hook holds a reference to the local list, so it has to be removed before the test
    // returns.
    experimental::AudioEngine::setPlayHook(
        [&](const experimental::AudioEngine::PlayRecord& record) { played.push_back(record); });
    SoundPlayer* sound = SoundPlayer::getInstance();
    sound->playMusic("theme.wav");
    ASSERT_EQ(played.size(), 1u);
    const int music = played[0].audioId;

    app.applicationDidEnterBackground();
    EXPECT_EQ(experimental::AudioEngine::getState(music), experimental::AudioEngine::AudioState::PAUSED);
    sound->playEffect("click.wav");
    EXPECT_EQ(played.size(), 1u) << "no effects while in the background";

    app.applicationWillEnterForeground();
    EXPECT_EQ(experimental::AudioEngine::getState(music), experimental::AudioEngine::AudioState::PLAYING);
    sound->playEffect("click.wav");
    // Two records, the music and this click: resuming was not a new play, and the click refused in
    // the background was not made up for later.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].path, "click.wav");
    sound->stopAll();
    experimental::AudioEngine::setPlayHook(nullptr);
}

TEST(Program, WithoutADisplayItSaysSoAndFails)
{
    // popen() delivers standard output alone, so 2>&1 is needed to catch a message written to the
    // error stream.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" QIX_PROGRAM "' 2>&1";
    FILE* program = ::popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, program))
        said += buffer;
    const int status = ::pclose(program);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
    // rfind() with position 0 matches at the start only, so nothing may be printed before the
    // message.
    EXPECT_EQ(said.rfind("no display: ", 0), 0u) << said;
}

} // namespace
