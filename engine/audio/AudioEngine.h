#pragma once

#include <functional>
#include <string>

namespace cocos2d {
namespace experimental {

// Plays sound files (wav, ogg, mp3) through the sound card, several at once: background music and
// effects alike are instances with their own id, volume and loop flag.  Paths are resolved through
// FileUtils.  Every call belongs on the main thread; finished instances are noticed there (on the
// next call or once per frame) and their finish callbacks run there.
//
// Without a usable sound device the engine still works: files are checked and instances are kept
// as if they played, so the program and its tests behave the same without sound.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float TIME_UNKNOWN = -1.0f;

    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

    // What one successful play2d started; given to the play hook.
    struct PlayRecord {
        int audioId = INVALID_AUDIO_ID;
        std::string path;     // as passed to play2d
        std::string fullPath; // as found through FileUtils
        bool loop = false;
        float volume = 1.0f;
    };
    using PlayHook = std::function<void(const PlayRecord&)>;
    using FinishCallback = std::function<void(int audioId, const std::string& path)>;

    // Opens the sound device on first use; false only when even the silent mode is unavailable.
    static bool lazyInit();
    // Stops everything, frees every loaded file and closes the device.
    static void end();

    // Starts `filePath` and returns its id, or INVALID_AUDIO_ID (logged) when the file is missing
    // or cannot be decoded.  The volume is clamped to 0..1.
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);

    static void setVolume(int audioId, float volume);
    static float getVolume(int audioId);
    static bool isLoop(int audioId);

    // Ids that are unknown, finished or INVALID_AUDIO_ID are ignored.
    static void pause(int audioId);
    static void pauseAll();
    static void resume(int audioId);
    static void resumeAll();
    static void stop(int audioId);
    static void stopAll();

    // ERROR for an unknown or finished id.
    static AudioState getState(int audioId);
    static int getPlayingAudioCount();
    // Seconds of the file, TIME_UNKNOWN when unknown (silent mode, unknown id).
    static float getDuration(int audioId);

    // Runs once when the instance ends by itself (not when it is stopped).
    static void setFinishCallback(int audioId, const FinishCallback& callback);

    // Loads a file ahead of its first play; uncache drops it (stopping instances that use it).
    static bool preload(const std::string& filePath);
    static void uncache(const std::string& filePath);
    static void uncacheAll();

    // True while a real sound device is open (false in the silent mode).
    static bool isDeviceOpen();

    // Tests watch what is played through this hook; an empty function removes it.
    static void setPlayHook(const PlayHook& hook);

    // Notices finished instances and runs their callbacks; called once per frame by the engine.
    static void update();
};

} // namespace experimental
} // namespace cocos2d
