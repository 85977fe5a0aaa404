#include "audio/AudioEngine.h"

#include "base/Director.h"
#include "base/Scheduler.h"
#include "audio/MixerLibrary.h"
#include "base/ccLog.h"
#include "platform/FileUtils.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace cocos2d {
namespace experimental {

namespace {

// Decoded files above this size are freed when nothing plays them any more (music tracks);
// smaller ones (effects) stay loaded for their next play.
constexpr Uint32 kKeepDecodedBytes = 2u * 1024u * 1024u;
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

struct LoadedFile {
    Mix_Chunk* chunk = nullptr;
    int users = 0;
    bool preloaded = false;
};

struct Instance {
    int channel = -1; // -1 in the silent mode
    std::string path;
    std::string fullPath;
    bool loop = false;
    float volume = 1.0f;
    AudioEngine::AudioState state = AudioEngine::AudioState::PLAYING;
    AudioEngine::FinishCallback onFinish;
};

struct Engine {
    bool initialized = false;
    bool deviceOpen = false;
    bool sdlAudio = false;
    bool scheduled = false;
    bool resetHookAdded = false;
    int nextId = 0;
    int channels = 0;
    std::map<int, Instance> instances;
    std::map<std::string, LoadedFile> files; // by full path
    AudioEngine::PlayHook playHook;
};

Engine& engine()
{
    // Never destroyed: at exit the audio thread may still play its decoded files, which end()
    // frees when the program ends in order.
    static Engine* e = new Engine();
    return *e;
}

// The sound library; set before any chunk, channel or device exists, so every call below has it.
const mixer::Functions* g_mixer = nullptr;
const mixer::Functions& mix() { return *g_mixer; }

// Distinct address naming the engine's frame timer.
char g_timerTarget;

float clampVolume(float volume)
{
    if (!(volume >= 0.0f)) // also NaN
        return 0.0f;
    return std::min(volume, 1.0f);
}

int mixerVolume(float volume)
{
    return static_cast<int>(clampVolume(volume) * MIX_MAX_VOLUME + 0.5f);
}

void releaseFile(const std::string& fullPath)
{
    Engine& e = engine();
    auto it = e.files.find(fullPath);
    if (it == e.files.end())
        return;
    LoadedFile& file = it->second;
    if (file.users > 0)
        --file.users;
    if (file.users == 0 && !file.preloaded && file.chunk && file.chunk->alen > kKeepDecodedBytes) {
        mix().FreeChunk(file.chunk);
        e.files.erase(it);
    }
}

LoadedFile* loadFile(const std::string& fullPath)
{
    Engine& e = engine();
    auto it = e.files.find(fullPath);
    if (it != e.files.end())
        return &it->second;
    Mix_Chunk* chunk = mix().LoadWAV(fullPath.c_str());
    if (!chunk) {
        log("AudioEngine: cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    LoadedFile& file = e.files[fullPath];
    file.chunk = chunk;
    return &file;
}

// Finds a free mixer channel, adding channels when all are busy.
int freeChannel()
{
    Engine& e = engine();
    int channel = mix().GroupAvailable(-1);
    if (channel < 0 && e.channels < kMaxChannels) {
        e.channels = mix().AllocateChannels(std::min(e.channels * 2, kMaxChannels));
        channel = mix().GroupAvailable(-1);
    }
    return channel;
}

using Finished = std::vector<std::pair<int, Instance>>;

// Takes out the instances whose channel has gone quiet (and the one on `alsoChannel`, which is
// about to be reused).  Their callbacks run later through runFinishCallbacks, so that a callback
// may start new sounds without disturbing the caller.
Finished collectFinished(int alsoChannel = -1)
{
    Engine& e = engine();
    Finished finished;
    if (!e.deviceOpen)
        return finished;
    for (auto it = e.instances.begin(); it != e.instances.end();) {
        int channel = it->second.channel;
        if (channel >= 0 && (channel == alsoChannel || !mix().Playing(channel))) {
            finished.emplace_back(it->first, std::move(it->second));
            it = e.instances.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [id, instance] : finished)
        releaseFile(instance.fullPath);
    return finished;
}

void runFinishCallbacks(Finished& finished)
{
    for (auto& [id, instance] : finished) {
        if (instance.onFinish)
            instance.onFinish(id, instance.path);
    }
}

void reapFinished()
{
    Finished finished = collectFinished();
    runFinishCallbacks(finished);
}

void scheduleUpdates()
{
    Engine& e = engine();
    if (!e.resetHookAdded) {
        e.resetHookAdded = true;
        // The director's reset drops its scheduler and our timer with it.
        Director::addResetHook([] { engine().scheduled = false; });
    }
    if (e.scheduled)
        return;
    e.scheduled = true;
    Director::getInstance()->getScheduler()->schedule([](float) { AudioEngine::update(); }, &g_timerTarget, 0.0f,
                                                      false, "AudioEngine");
}

// The instance as it stands, also one whose sound has ended but that the frame loop has not
// reaped yet.
Instance* findUnreaped(int audioId)
{
    if (audioId == AudioEngine::INVALID_AUDIO_ID)
        return nullptr;
    auto& instances = engine().instances;
    auto it = instances.find(audioId);
    return it == instances.end() ? nullptr : &it->second;
}

Instance* find(int audioId)
{
    if (audioId == AudioEngine::INVALID_AUDIO_ID)
        return nullptr;
    reapFinished();
    return findUnreaped(audioId);
}

// The ids of the instances still playing or paused.  Callers walk this copy: finish callbacks
// run by the per-id calls may change the instances.
std::vector<int> liveIds()
{
    reapFinished();
    std::vector<int> ids;
    for (auto& [id, instance] : engine().instances)
        ids.push_back(id);
    return ids;
}

int nextId()
{
    Engine& e = engine();
    do {
        e.nextId = e.nextId == INT32_MAX ? 0 : e.nextId + 1;
    } while (e.instances.count(e.nextId));
    return e.nextId;
}

int startInstance(const std::string& filePath, bool loop, float volume, Finished& finished)
{
    Engine& e = engine();
    if (filePath.empty()) {
        log("AudioEngine: play2d without a file name");
        return AudioEngine::INVALID_AUDIO_ID;
    }
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
    if (fullPath.empty()) {
        log("AudioEngine: cannot play %s: no such file", filePath.c_str());
        return AudioEngine::INVALID_AUDIO_ID;
    }

    Instance instance;
    instance.path = filePath;
    instance.fullPath = fullPath;
    instance.loop = loop;
    instance.volume = clampVolume(volume);

    if (e.deviceOpen) {
        LoadedFile* file = loadFile(fullPath);
        if (!file)
            return AudioEngine::INVALID_AUDIO_ID;
        ++file->users; // keeps it loaded while the channel is prepared
        int channel = freeChannel();
        if (channel < 0) {
            log("AudioEngine: cannot play %s: every channel is busy", filePath.c_str());
            releaseFile(fullPath);
            return AudioEngine::INVALID_AUDIO_ID;
        }
        // An instance that ended on this channel since the last look is finished now.
        Finished onChannel = collectFinished(channel);
        std::move(onChannel.begin(), onChannel.end(), std::back_inserter(finished));
        mix().Volume(channel, mixerVolume(instance.volume));
        if (mix().PlayChannel(channel, file->chunk, loop ? -1 : 0) < 0) {
            log("AudioEngine: cannot play %s: %s", filePath.c_str(), Mix_GetError());
            releaseFile(fullPath);
            return AudioEngine::INVALID_AUDIO_ID;
        }
        instance.channel = channel;
    } else if (::access(fullPath.c_str(), R_OK) != 0) {
        log("AudioEngine: cannot play %s: unreadable", filePath.c_str());
        return AudioEngine::INVALID_AUDIO_ID;
    }

    int id = nextId();
    e.instances.emplace(id, instance);
    scheduleUpdates();
    if (e.playHook) {
        AudioEngine::PlayRecord record;
        record.audioId = id;
        record.path = filePath;
        record.fullPath = fullPath;
        record.loop = loop;
        record.volume = instance.volume;
        AudioEngine::PlayHook hook = e.playHook; // the hook may replace itself
        hook(record);
    }
    return id;
}

} // namespace

bool AudioEngine::lazyInit()
{
    Engine& e = engine();
    if (e.initialized)
        return true;
    e.initialized = true;
    g_mixer = mixer::load();
    if (!g_mixer) {
        log("AudioEngine: playing silently");
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio subsystem (%s); playing silently", SDL_GetError());
        return true;
    }
    e.sdlAudio = true;
    int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    int got = mix().Init(wanted);
    if ((got & wanted) != wanted)
        log("AudioEngine: some decoders are missing (%s)", Mix_GetError());
    if (mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("AudioEngine: no sound device (%s); playing silently", Mix_GetError());
        return true;
    }
    e.deviceOpen = true;
    e.channels = mix().AllocateChannels(kInitialChannels);
    return true;
}

void AudioEngine::end()
{
    Engine& e = engine();
    if (!e.initialized)
        return;
    if (e.deviceOpen)
        mix().HaltChannel(-1);
    // Decoded files are freed whether or not a device ever opened: the engine forgets them below.
    for (auto& [path, file] : e.files)
        mix().FreeChunk(file.chunk);
    e.files.clear();
    if (e.deviceOpen)
        mix().CloseAudio();
    if (e.sdlAudio) {
        mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (e.scheduled)
        Director::getInstance()->getScheduler()->unschedule("AudioEngine", &g_timerTarget);
    PlayHook hook = std::move(e.playHook);
    bool resetHookAdded = e.resetHookAdded;
    e = Engine();
    e.playHook = std::move(hook);
    e.resetHookAdded = resetHookAdded;
}

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume)
{
    lazyInit();
    Finished finished = collectFinished();
    int id = startInstance(filePath, loop, volume, finished);
    runFinishCallbacks(finished);
    return id;
}

void AudioEngine::setVolume(int audioId, float volume)
{
    if (Instance* instance = find(audioId)) {
        instance->volume = clampVolume(volume);
        if (instance->channel >= 0)
            mix().Volume(instance->channel, mixerVolume(instance->volume));
    }
}

float AudioEngine::getVolume(int audioId)
{
    Instance* instance = find(audioId);
    return instance ? instance->volume : 0.0f;
}

bool AudioEngine::isLoop(int audioId)
{
    Instance* instance = find(audioId);
    return instance && instance->loop;
}

void AudioEngine::pause(int audioId)
{
    if (Instance* instance = find(audioId)) {
        if (instance->channel >= 0)
            mix().Pause(instance->channel);
        instance->state = AudioState::PAUSED;
    }
}

void AudioEngine::pauseAll()
{
    for (int id : liveIds())
        pause(id);
}

void AudioEngine::resume(int audioId)
{
    if (Instance* instance = find(audioId)) {
        if (instance->channel >= 0)
            mix().Resume(instance->channel);
        instance->state = AudioState::PLAYING;
    }
}

void AudioEngine::resumeAll()
{
    for (int id : liveIds())
        resume(id);
}

void AudioEngine::stop(int audioId)
{
    Instance* instance = find(audioId);
    if (!instance)
        return;
    if (instance->channel >= 0)
        mix().HaltChannel(instance->channel);
    std::string fullPath = instance->fullPath;
    engine().instances.erase(audioId);
    releaseFile(fullPath);
}

void AudioEngine::stopAll()
{
    for (int id : liveIds())
        stop(id);
}

AudioEngine::AudioState AudioEngine::getState(int audioId)
{
    Instance* instance = find(audioId);
    return instance ? instance->state : AudioState::ERROR;
}

int AudioEngine::getPlayingAudioCount()
{
    reapFinished();
    return static_cast<int>(engine().instances.size());
}

float AudioEngine::getDuration(int audioId)
{
    Instance* instance = find(audioId);
    if (!instance || instance->channel < 0)
        return TIME_UNKNOWN;
    auto it = engine().files.find(instance->fullPath);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (it == engine().files.end() || !mix().QuerySpec(&frequency, &format, &channels))
        return TIME_UNKNOWN;
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (bytesPerFrame <= 0 || frequency <= 0)
        return TIME_UNKNOWN;
    return static_cast<float>(it->second.chunk->alen) / static_cast<float>(bytesPerFrame) /
           static_cast<float>(frequency);
}

void AudioEngine::setFinishCallback(int audioId, const FinishCallback& callback)
{
    // Not reaped first: a short sound may already have ended by the time its player sets the
    // callback, and the callback is still owed to it at the next frame.
    if (Instance* instance = findUnreaped(audioId))
        instance->onFinish = callback;
}

bool AudioEngine::preload(const std::string& filePath)
{
    lazyInit();
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
    if (fullPath.empty())
        return false;
    if (!engine().deviceOpen)
        return ::access(fullPath.c_str(), R_OK) == 0;
    LoadedFile* file = loadFile(fullPath);
    if (!file)
        return false;
    file->preloaded = true;
    return true;
}

void AudioEngine::uncache(const std::string& filePath)
{
    Engine& e = engine();
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
    auto it = e.files.find(fullPath);
    if (it == e.files.end())
        return;
    std::vector<int> users;
    for (auto& [id, instance] : e.instances) {
        if (instance.fullPath == fullPath)
            users.push_back(id);
    }
    for (int id : users)
        stop(id);
    it = e.files.find(fullPath);
    if (it != e.files.end()) {
        mix().FreeChunk(it->second.chunk);
        e.files.erase(it);
    }
}

void AudioEngine::uncacheAll()
{
    stopAll();
    Engine& e = engine();
    for (auto& [path, file] : e.files)
        mix().FreeChunk(file.chunk);
    e.files.clear();
}

bool AudioEngine::isDeviceOpen()
{
    return engine().deviceOpen;
}

void AudioEngine::setPlayHook(const PlayHook& hook)
{
    engine().playHook = hook;
}

void AudioEngine::update()
{
    reapFinished();
}

} // namespace experimental
} // namespace cocos2d
