#pragma once

#include <string>

// The one player of background music and sound effects, on the engine's audio engine.  It adds a
// music switch and an effects switch (both on at every start, never saved), an "active" flag that
// keeps effects silent while the program is in the background, and one remembered music track
// that can be started or resumed later.  Music plays at 0.4, effects at 1.0; the volume
// arguments are not used.  Main thread only.
class SoundPlayer {
public:
    static SoundPlayer* getInstance();
    static void destroyInstance();
    ~SoundPlayer() = default;

    // Remembers the track and, with music on, starts it (after stopping the track started before,
    // so that two tracks never play at once).
    void playMusic(const char* path, bool loop = true, float volume = 1.0f);
    // With effects on and the program active, plays the file; its id is not kept.
    void playEffect(const char* path, bool loop = false, float volume = 1.0f);
    void pauseMusic();
    // With music on: starts the remembered track when none was started, else resumes it.
    void resumeMusic();
    void stopMusic();
    // Stops the music and every effect and forgets the track.
    void stopAll();

    void setMusicOn(bool on);
    bool isMusicOn() const { return musicOn; }
    void setEffectOn(bool on) { effectOn = on; }
    bool isEffectOn() const { return effectOn; }
    void setActive() { active = true; }
    void clearActive() { active = false; }

    int getMusicId() const { return musicId; }
    const std::string& getMusicPath() const { return musicPath; }

private:
    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    void startMusic();
    void releasePausedTrack();

    bool effectOn = true;
    bool musicOn = true;
    bool musicLoop = true;
    int musicId = -1;
    std::string musicPath; // empty: no remembered track
    bool active = true;
};
