/*
 * Plays generated sound files through AudioEngine on SDL's dummy device and checks ids, states,
 * volumes and finish callbacks. The fixture writes the files into a temporary directory, points
 * FileUtils at it and records started sounds through the play hook. The device consumes sound in
 * real time on its own, but the engine reports an ended sound only when a Director frame runs, so
 * tests about endings must pump frames. The engine, Director and FileUtils are process-wide and
 * are torn down after each test.
 */
#include "audio/AudioEngine.h"
#include "audio/MixerLibrary.h"

#include "base/Director.h"
#include "platform/FileUtils.h"
#include "support/TempDir.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using cocos2d::FileUtils;
using cocos2d::experimental::AudioEngine;
using State = AudioEngine::AudioState;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1); // SDL's device that plays to nowhere, in real time
        // The lengths are in milliseconds: 3000 gives the three seconds that the duration check
        // expects, and 20 gives a sound that ends almost at once. The last file has an .mp3 name
        // but no decodable audio.
        root.write("Sound/music.wav", makeWav(3000));
        root.write("Sound/effect.wav", makeWav(2000));
        root.write("Sound/short.wav", makeWav(20));
        root.write("Sound/silence.mp3", makeSilentMp3(200)); // about 5.2 seconds
        root.write("Sound/broken.mp3", std::string(600, '\x55'));
        FileUtils::getInstance()->setResourceRoot(root.path());
        // "music.wav" is found through this search path, while "Sound/effect.wav" is found from
        // the resource root, so tests can use either form.
        FileUtils::getInstance()->setSearchPaths({"Sound"});
        // The hook captures the fixture, so it must not outlive it; TearDown clears it.
        AudioEngine::setPlayHook([this](const AudioEngine::PlayRecord& r) { played.push_back(r); });
    }
    void TearDown() override
    {
        // Cleared before anything else goes, since it writes into `played`. Destroying the
        // singletons afterwards gives the next test a fresh engine and fresh search paths.
        AudioEngine::setPlayHook(nullptr);
        AudioEngine::end();
        cocos2d::Director::destroyInstance();
        FileUtils::destroyInstance();
    }

    // Runs frames until `done` holds (the sound device plays in real time), at most ten seconds.
    template <class Pred>
    bool runFramesUntil(Pred done)
    {
        // The dummy driver plays in real time on its own thread, which a loaded machine may
        // starve for a while: wait on the event itself, with a generous deadline.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!done() && std::chrono::steady_clock::now() < until) {
            // The frame length is only nominal, as a pass takes little more than the sleep. When a
            // sound ends depends on the device's clock, not on the time passed in here.
            cocos2d::Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, so an event that arrived in the very last pass still counts as success
        // and not as a timeout.
        return done();
    }

    TempDir root;
    // Records stand in the order of the play2d calls, and calls that gave the invalid id leave
    // none.
    std::vector<AudioEngine::PlayRecord> played;
};

TEST_F(AudioEngineTest, MusicAndSeveralEffectsPlayTogetherAndAreRecorded)
{
    int music = AudioEngine::play2d("music.wav", true, 0.4f);
    int first = AudioEngine::play2d("effect.wav", false, 1.0f);
    // Uses the default arguments; the third record below shows them to be no loop and full volume.
    int second = AudioEngine::play2d("Sound/effect.wav");
    int mp3 = AudioEngine::play2d("silence.mp3", false, 1.0f);

    ASSERT_NE(music, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(first, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(second, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(mp3, AudioEngine::INVALID_AUDIO_ID);
    // Two plays of the same file are separate instances, each with an id of its own.
    EXPECT_TRUE(music != first && first != second && music != second);
    EXPECT_TRUE(AudioEngine::isDeviceOpen()); // the tests run on SDL's dummy device
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 4);
    for (int id : {music, first, second, mp3})
        EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    EXPECT_TRUE(AudioEngine::isLoop(music));
    EXPECT_FALSE(AudioEngine::isLoop(first));
    EXPECT_NEAR(AudioEngine::getDuration(music), 3.0f, 0.05f);
    // An MPEG-1 Layer III frame holds 1152 samples, so 200 frames at 44100 Hz last 230400 / 44100,
    // about 5.22 seconds.
    EXPECT_NEAR(AudioEngine::getDuration(mp3), 200 * 1152 / 44100.0f, 0.1f);

    // Fatal on a mismatch, because the lines below index into the vector.
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[0].audioId, music);
    EXPECT_EQ(played[0].path, "music.wav");
    // A record keeps the path as the caller gave it beside the resolved one. root.path() has to
    // end with a separator for this concatenation to match.
    EXPECT_EQ(played[0].fullPath, root.path() + "Sound/music.wav");
    EXPECT_TRUE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
    EXPECT_EQ(played[2].path, "Sound/effect.wav");
    EXPECT_FALSE(played[2].loop);
    EXPECT_FLOAT_EQ(played[2].volume, 1.0f);
}

// Three different ways to fail: an empty path, a file that does not exist, and one that exists but
// cannot be decoded. None may reach the play hook or count as playing.
TEST_F(AudioEngineTest, UnplayableFilesGiveTheInvalidId)
{
    for (const char* path : {"", "missing.mp3", "broken.mp3"})
        EXPECT_EQ(AudioEngine::play2d(path, false, 1.0f), AudioEngine::INVALID_AUDIO_ID) << path;
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

TEST_F(AudioEngineTest, PauseResumeStopAndVolumeActOnOneInstance)
{
    int music = AudioEngine::play2d("music.wav", true, 0.4f);
    int effect = AudioEngine::play2d("effect.wav", false, 1.0f);

    AudioEngine::pause(music);
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);
    EXPECT_EQ(AudioEngine::getState(effect), State::PLAYING);
    AudioEngine::resume(music);
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);

    // Volumes are clamped to the range 0 to 1: 3.0 is stored as 1.0 and -1.0 as 0.0.
    struct {
        float set, expected;
    } volumes[] = {{0.25f, 0.25f}, {3.0f, 1.0f}, {-1.0f, 0.0f}};
    for (auto v : volumes) {
        AudioEngine::setVolume(music, v.set);
        EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), v.expected) << v.set;
    }
    // Setting the volume of one instance leaves the other as it was started.
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect), 1.0f);

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(effect), State::PAUSED);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(effect), State::PLAYING);

    AudioEngine::stop(music);
    // ERROR is also the answer for an id the engine no longer holds, so a stopped sound cannot be
    // told from one that never existed.
    EXPECT_EQ(AudioEngine::getState(music), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(effect), State::PLAYING);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(effect), State::ERROR);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

TEST_F(AudioEngineTest, UnknownIdsAreIgnored)
{
    int music = AudioEngine::play2d("music.wav", true, 0.4f);
    // Only one sound has been played, so `music + 1000` is an id that was not handed out. Both ids
    // must pass through all the calls without touching the sound that is playing.
    for (int id : {AudioEngine::INVALID_AUDIO_ID, music + 1000}) {
        AudioEngine::pause(id);
        AudioEngine::resume(id);
        AudioEngine::setVolume(id, 0.1f);
        AudioEngine::stop(id);
        EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
    }
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.4f);
}

TEST_F(AudioEngineTest, EndedSoundIsNoticedByTheFrameLoopAndMayStartAnother)
{
    int next = AudioEngine::INVALID_AUDIO_ID;
    std::vector<std::string> finished;
    int id = AudioEngine::play2d("short.wav", false, 1.0f);
    // The callback captures locals by reference, so it has to run before the test body ends. It
    // also starts a sound while the engine is still reporting the ended one, so the engine's
    // bookkeeping must stand a new entry at that moment.
    AudioEngine::setFinishCallback(id, [&](int audioId, const std::string& path) {
        EXPECT_EQ(audioId, id);
        finished.push_back(path);
        next = AudioEngine::play2d("effect.wav", false, 1.0f);
    });

    ASSERT_TRUE(runFramesUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<std::string>{"short.wav"});
    // The ended id is gone by now, while the sound started from its callback plays on.
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
    EXPECT_NE(next, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(next), State::PLAYING);
}

TEST_F(AudioEngineTest, CallbackSetAfterTheSoundEndedStillRunsAtTheNextFrame)
{
    int id = AudioEngine::play2d("short.wav", false, 1.0f);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    // Wait, without a frame, until the device has played the sound out.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // The mixer is asked directly because running a frame would let the engine notice the end, and
    // the late callback would then have nothing to attach to. Playing(-1) counts the busy channels
    // over the whole mixer.
    const cocos2d::mixer::Functions* mixer = cocos2d::mixer::load();
    ASSERT_NE(mixer, nullptr);
    while (mixer->Playing(-1) > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(mixer->Playing(-1), 0);

    std::vector<int> finished;
    // The sound is over for the device but not yet for the engine, so the id still accepts a
    // callback, and a single frame must deliver it.
    AudioEngine::setFinishCallback(id, [&](int audioId, const std::string&) { finished.push_back(audioId); });
    cocos2d::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(finished, std::vector<int>{id});
}

TEST_F(AudioEngineTest, StoppedSoundGetsNoFinishCallback)
{
    bool called = false;
    // Looping, so that it cannot have ended by itself before the stop on a slow machine.
    int id = AudioEngine::play2d("effect.wav", true, 1.0f);
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { called = true; });
    AudioEngine::stop(id);
    // A callback left behind by stop() would run in this frame.
    cocos2d::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(called);
}

TEST_F(AudioEngineTest, WithoutAnyAudioDriverSoundsAreKeptSilently)
{
    // The driver name matters only when the device is opened, so the engine is shut down first;
    // the next play2d then has to open it under the name set here.
    AudioEngine::end();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Without a device a sound still gets an id, is recorded, and can be paused and stopped, so
    // callers need no special case. A missing file is refused all the same.
    int music = AudioEngine::play2d("music.wav", true, 0.4f);
    int missing = AudioEngine::play2d("missing.wav", false, 1.0f);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    EXPECT_FALSE(AudioEngine::isDeviceOpen());
    ASSERT_NE(music, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(missing, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, "music.wav");
    AudioEngine::pause(music);
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(music), State::ERROR);
}

} // namespace
