#pragma once

#include <SDL_mixer.h>

namespace cocos2d {
namespace mixer {

// The sound library's functions the audio engine calls. The library is loaded the first time a
// sound is asked for, not when the program starts: it brings the decoders of every sound format
// (some forty shared objects), which the login and the hall never need.
struct Functions {
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_GroupAvailable) GroupAvailable;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_HaltChannel) HaltChannel;
};

// Loads the library once; null (logged once) when it or one of its functions is missing.
const Functions* load();

} // namespace mixer
} // namespace cocos2d
