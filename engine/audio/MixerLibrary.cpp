#include "audio/MixerLibrary.h"

#include "base/ccLog.h"

#include <dlfcn.h>

namespace cocos2d {
namespace mixer {

namespace {

// The library's ABI name: stable across the 2.x releases.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <class F>
bool bind(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(::dlsym(library, name));
    if (!function)
        log("AudioEngine: the sound library has no %s", name);
    return function != nullptr;
}

const Functions* open()
{
    void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = ::dlerror();
        log("AudioEngine: cannot load the sound library (%s)", error ? error : kLibraryName);
        return nullptr;
    }
    static Functions f;
    const bool complete = bind(library, "Mix_Init", f.Init) && bind(library, "Mix_Quit", f.Quit) &&
                          bind(library, "Mix_OpenAudio", f.OpenAudio) &&
                          bind(library, "Mix_CloseAudio", f.CloseAudio) &&
                          bind(library, "Mix_QuerySpec", f.QuerySpec) &&
                          bind(library, "Mix_AllocateChannels", f.AllocateChannels) &&
                          bind(library, "Mix_LoadWAV", f.LoadWAV) && bind(library, "Mix_FreeChunk", f.FreeChunk) &&
                          bind(library, "Mix_GroupAvailable", f.GroupAvailable) &&
                          bind(library, "Mix_PlayChannel", f.PlayChannel) && bind(library, "Mix_Playing", f.Playing) &&
                          bind(library, "Mix_Volume", f.Volume) && bind(library, "Mix_Pause", f.Pause) &&
                          bind(library, "Mix_Resume", f.Resume) && bind(library, "Mix_HaltChannel", f.HaltChannel);
    // Kept loaded for the rest of the run: the audio thread may still be mixing at exit.
    return complete ? &f : nullptr;
}

} // namespace

const Functions* load()
{
    static const Functions* functions = open();
    return functions;
}

} // namespace mixer
} // namespace cocos2d
