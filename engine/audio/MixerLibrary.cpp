#include "audio/MixerLibrary.h"

#include "platform/LoadedLibrary.h"

namespace cocos2d {
namespace mixer {

namespace {

const Functions* open()
{
    // The library's ABI name: stable across the 2.x releases.
    static const LoadedLibrary library("libSDL2_mixer-2.0.so.0", "AudioEngine", "sound library");
    if (!library.isLoaded())
        return nullptr;
    static Functions f;
    const bool complete = library.bind("Mix_Init", f.Init) && library.bind("Mix_Quit", f.Quit) &&
                          library.bind("Mix_OpenAudio", f.OpenAudio) &&
                          library.bind("Mix_CloseAudio", f.CloseAudio) &&
                          library.bind("Mix_QuerySpec", f.QuerySpec) &&
                          library.bind("Mix_AllocateChannels", f.AllocateChannels) &&
                          library.bind("Mix_LoadWAV", f.LoadWAV) && library.bind("Mix_FreeChunk", f.FreeChunk) &&
                          library.bind("Mix_GroupAvailable", f.GroupAvailable) &&
                          library.bind("Mix_PlayChannel", f.PlayChannel) && library.bind("Mix_Playing", f.Playing) &&
                          library.bind("Mix_Volume", f.Volume) && library.bind("Mix_Pause", f.Pause) &&
                          library.bind("Mix_Resume", f.Resume) && library.bind("Mix_HaltChannel", f.HaltChannel);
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
