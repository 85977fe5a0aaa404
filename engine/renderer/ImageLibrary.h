#pragma once

#include <SDL_image.h>

#include <memory>

namespace cocos2d {
namespace imagelib {

// The picture library's functions the program calls to read and write picture files. The library
// is loaded the first time a picture file is decoded or saved, not when the program starts: it
// brings the codecs of every picture format (PNG, JPEG, TIFF, WebP and theirs), and the screens
// draw their own placeholders where no picture file is there.
struct Functions {
    decltype(&::IMG_Init) Init;
    decltype(&::IMG_Load) Load;
    decltype(&::IMG_Load_RW) Load_RW;
    decltype(&::IMG_SavePNG) SavePNG;
};

// The library's ABI name: stable across the 2.x releases.
inline constexpr const char* kLibraryFile = "libSDL2_image-2.0.so.0";

// The program's library: loaded and initialised once, from whichever thread asks first (loader
// threads decode too); null, logged once, when it or one of its functions is missing.
const Functions* load();

// Loads the library of that file name and binds its functions, uninitialised; null, with one log
// line, when the file or a function is missing. The library stays loaded.
std::unique_ptr<const Functions> open(const char* fileName);

} // namespace imagelib
} // namespace cocos2d
