#include "common/SoundPlayer.h"

#include "audio/AudioEngine.h"
#include "base/Director.h"
#include "platform/FileUtils.h"
#include "support/TempDir.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using cocos2d::experimental::AudioEngine;
using State = AudioEngine::AudioState;

namespace {

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const char* name : {"Sound/game/bg.wav", "Sound/game/bg2.wav", "Sound/game/fx.wav", "Sound/game/jingle.wav"})
            root.write(name, makeWav(3000));
        cocos2d::FileUtils::getInstance()->setResourceRoot(root.path());
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Sound"});
        AudioEngine::setPlayHook([this](const AudioEngine::PlayRecord& r) { played.push_back(r); });
        SoundPlayer::destroyInstance();
        player = SoundPlayer::getInstance();
    }
    void TearDown() override
    {
        SoundPlayer::destroyInstance();
        AudioEngine::setPlayHook(nullptr);
        AudioEngine::end();
        cocos2d::Director::destroyInstance();
        cocos2d::FileUtils::destroyInstance();
    }

    State musicState() const { return AudioEngine::getState(player->getMusicId()); }

    TempDir root;
    std::vector<AudioEngine::PlayRecord> played;
    SoundPlayer* player = nullptr;
};

TEST_F(SoundPlayerTest, FixedVolumesAndSwitchesThatStartOnAtEveryRun)
{
    EXPECT_TRUE(player->isMusicOn());
    EXPECT_TRUE(player->isEffectOn());
    EXPECT_EQ(player->getMusicId(), AudioEngine::INVALID_AUDIO_ID);

    player->playMusic("game/bg.wav", true, 1.0f);
    player->playEffect("game/fx.wav", false, 0.2f);
    player->playEffect("game/fx.wav", true, 0.2f);
    ASSERT_EQ(played.size(), 3u);
    struct {
        bool loop;
        float volume;
    } expected[] = {{true, 0.4f}, {false, 1.0f}, {true, 1.0f}};
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].loop, expected[i].loop) << i;
        EXPECT_FLOAT_EQ(played[i].volume, expected[i].volume) << i;
        EXPECT_EQ(AudioEngine::getState(played[i].audioId), State::PLAYING) << i; // all at once
    }
    EXPECT_EQ(player->getMusicId(), played[0].audioId);

    player->setMusicOn(false);
    player->setEffectOn(false);
    SoundPlayer::destroyInstance(); // a new run of the program
    player = SoundPlayer::getInstance();
    EXPECT_TRUE(player->isMusicOn());
    EXPECT_TRUE(player->isEffectOn());
}

TEST_F(SoundPlayerTest, TrackRememberedWhileMusicIsOffStartsWhenSwitchedOn)
{
    player->setMusicOn(false);
    player->playMusic("game/bg.wav", false, 1.0f);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(player->getMusicId(), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(player->getMusicPath(), "game/bg.wav");

    player->setMusicOn(true);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, "game/bg.wav");
    EXPECT_FALSE(played[0].loop); // the loop flag the game gave
    EXPECT_EQ(musicState(), State::PLAYING);

    player->setMusicOn(false);
    EXPECT_EQ(musicState(), State::PAUSED);
    player->setMusicOn(true);
    EXPECT_EQ(musicState(), State::PLAYING);
    EXPECT_EQ(played.size(), 1u); // resumed, not restarted
}

TEST_F(SoundPlayerTest, StopAllSilencesEverythingAndForgetsTheTrack)
{
    player->playMusic("game/bg.wav", true, 1.0f);
    player->playEffect("game/fx.wav", true, 1.0f);
    player->stopAll();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    EXPECT_EQ(player->getMusicPath(), "");

    player->setMusicOn(false);
    player->setMusicOn(true);
    player->resumeMusic();
    player->pauseMusic();
    EXPECT_EQ(played.size(), 2u); // nothing started again
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

TEST_F(SoundPlayerTest, BackgroundPausesMusicAndDropsEffects)
{
    player->playMusic("game/bg.wav", true, 1.0f);
    // Going to the background, as the application does it.
    player->pauseMusic();
    player->clearActive();
    EXPECT_EQ(musicState(), State::PAUSED);
    player->playEffect("game/fx.wav", false, 1.0f);
    EXPECT_EQ(played.size(), 1u);

    player->resumeMusic();
    player->setActive();
    EXPECT_EQ(musicState(), State::PLAYING);
    EXPECT_EQ(played.size(), 1u); // the dropped effect is not played late
    player->playEffect("game/fx.wav", false, 1.0f);
    EXPECT_EQ(played.size(), 2u);

    // Music switched off while in the background stays off on return.
    player->pauseMusic();
    player->clearActive();
    player->setMusicOn(false);
    player->resumeMusic();
    player->setActive();
    EXPECT_EQ(musicState(), State::PAUSED);
}

// A new track is started beside a playing one (a jingle over the music); the older one's id is
// no longer kept, so only stopAll ends it.  A paused track, which nothing could resume once its id
// is replaced, is let go instead of holding its channel.
TEST_F(SoundPlayerTest, NewTrackLeavesAPlayingOneAndLetsAPausedOneGo)
{
    player->playMusic("game/bg.wav", true, 1.0f);
    int first = player->getMusicId();
    player->playMusic("game/jingle.wav", false, 1.0f);
    EXPECT_EQ(AudioEngine::getState(first), State::PLAYING) << "neither stopped nor paused";
    EXPECT_NE(player->getMusicId(), first);
    EXPECT_EQ(musicState(), State::PLAYING);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 2);
    player->stopAll();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);

    // A caller that changes track pauses the current one first, as the fruit machine does.
    player->playMusic("game/bg.wav", true, 1.0f);
    player->pauseMusic();
    int paused = player->getMusicId();
    player->playMusic("game/bg2.wav", true, 1.0f);
    EXPECT_EQ(AudioEngine::getState(paused), State::ERROR);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);

    // So is one paused by switching music off before a new scene remembers its track.
    player->setMusicOn(false);
    player->playMusic("game/bg.wav", true, 1.0f);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    player->setMusicOn(true);
    EXPECT_EQ(played.back().path, "game/bg.wav");
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
}

TEST_F(SoundPlayerTest, EffectsSwitchOnlyAffectsLaterEffects)
{
    player->playEffect("game/fx.wav", false, 1.0f);
    int effect = played.at(0).audioId;
    player->setEffectOn(false);
    EXPECT_EQ(AudioEngine::getState(effect), State::PLAYING);
    player->playEffect("game/fx.wav", false, 1.0f);
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(SoundPlayerTest, BadCallsChangeNothing)
{
    player->pauseMusic();
    player->resumeMusic();
    player->stopMusic();
    player->playMusic(nullptr, true, 1.0f);
    player->playMusic("", true, 1.0f);
    player->playEffect(nullptr, false, 1.0f);
    player->playMusic("game/missing.wav", true, 1.0f); // remembered, but nothing plays
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(player->getMusicId(), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(player->getMusicPath(), "game/missing.wav");
}

} // namespace
