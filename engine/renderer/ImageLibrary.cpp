#include "renderer/ImageLibrary.h"

#include "platform/LoadedLibrary.h"

namespace cocos2d {
namespace imagelib {

std::unique_ptr<const Functions> open(const char* fileName)
{
    const LoadedLibrary library(fileName, "Image", "picture library");
    if (!library.isLoaded())
        return nullptr;
    auto f = std::make_unique<Functions>();
    const bool complete = library.bind("IMG_Init", f->Init) && library.bind("IMG_Load", f->Load) &&
                          library.bind("IMG_Load_RW", f->Load_RW) && library.bind("IMG_SavePNG", f->SavePNG);
    if (!complete)
        return nullptr;
    return f;
}

const Functions* load()
{
    // A function's static is initialised exactly once even when loader threads race for it; the
    // decoders' own lazy set-up is not safe against that race, so it runs here, inside the once.
    static const std::unique_ptr<const Functions> functions = [] {
        std::unique_ptr<const Functions> f = open(kLibraryFile);
        if (f)
            f->Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return f;
    }();
    return functions.get();
}

} // namespace imagelib
} // namespace cocos2d
