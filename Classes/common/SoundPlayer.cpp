#include "common/SoundPlayer.h"

#include "audio/AudioEngine.h"
#include "base/ccLog.h"

using cocos2d::experimental::AudioEngine;

namespace {
SoundPlayer* g_player = nullptr;
constexpr float kMusicVolume = 0.4f;
constexpr float kEffectVolume = 1.0f;
} // namespace

SoundPlayer* SoundPlayer::getInstance()
{
    if (!g_player)
        g_player = new SoundPlayer();
    return g_player;
}

void SoundPlayer::destroyInstance()
{
    delete g_player;
    g_player = nullptr;
}

// A new track leaves one that plays alone (a short jingle plays over the music, and only stopAll
// ends both).  A paused one is another matter: once its id is replaced nothing can resume it, so
// it would only hold its channel and decoded file until the game is left; it is let go, which
// nobody can hear.
void SoundPlayer::releasePausedTrack()
{
    if (musicId != AudioEngine::INVALID_AUDIO_ID && AudioEngine::getState(musicId) == AudioEngine::AudioState::PAUSED)
        AudioEngine::stop(musicId);
}

void SoundPlayer::startMusic()
{
    releasePausedTrack();
    musicId = AudioEngine::play2d(musicPath, musicLoop, kMusicVolume);
}

void SoundPlayer::playMusic(const char* path, bool loop, float /*volume*/)
{
    if (!path || !*path) {
        cocos2d::log("SoundPlayer: playMusic without a file");
        return;
    }
    musicPath = path;
    musicLoop = loop;
    if (musicOn) {
        startMusic();
    } else {
        releasePausedTrack();
        musicId = AudioEngine::INVALID_AUDIO_ID;
    }
}

void SoundPlayer::playEffect(const char* path, bool loop, float /*volume*/)
{
    if (!effectOn || !active)
        return;
    if (!path || !*path) {
        cocos2d::log("SoundPlayer: playEffect without a file");
        return;
    }
    AudioEngine::play2d(path, loop, kEffectVolume);
}

void SoundPlayer::pauseMusic()
{
    AudioEngine::pause(musicId);
}

void SoundPlayer::resumeMusic()
{
    if (!musicOn)
        return;
    if (musicId == AudioEngine::INVALID_AUDIO_ID && !musicPath.empty())
        startMusic();
    else
        AudioEngine::resume(musicId);
}

void SoundPlayer::stopMusic()
{
    AudioEngine::stop(musicId);
}

void SoundPlayer::stopAll()
{
    musicId = AudioEngine::INVALID_AUDIO_ID;
    musicPath.clear();
    AudioEngine::stopAll();
}

void SoundPlayer::setMusicOn(bool on)
{
    musicOn = on;
    if (on)
        resumeMusic();
    else
        pauseMusic();
}
