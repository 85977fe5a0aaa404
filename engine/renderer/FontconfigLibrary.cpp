#include "renderer/FontconfigLibrary.h"

#include "base/ccLog.h"

#include <dlfcn.h>

namespace cocos2d {
namespace fontconfig {

namespace {

// The library's ABI name: stable across the 2.x releases.
constexpr const char* kLibraryName = "libfontconfig.so.1";

template <class F>
bool bind(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(::dlsym(library, name));
    if (!function)
        log("Fonts: the font configuration library has no %s", name);
    return function != nullptr;
}

const Functions* open()
{
    void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = ::dlerror();
        log("Fonts: cannot load the font configuration library (%s)", error ? error : kLibraryName);
        return nullptr;
    }
    static Functions f;
    const bool complete = bind(library, "FcInitLoadConfigAndFonts", f.InitLoadConfigAndFonts) &&
                          bind(library, "FcConfigDestroy", f.ConfigDestroy) &&
                          bind(library, "FcNameParse", f.NameParse) &&
                          bind(library, "FcConfigSubstitute", f.ConfigSubstitute) &&
                          bind(library, "FcDefaultSubstitute", f.DefaultSubstitute) &&
                          bind(library, "FcFontMatch", f.FontMatch) &&
                          bind(library, "FcPatternGetLangSet", f.PatternGetLangSet) &&
                          bind(library, "FcLangSetHasLang", f.LangSetHasLang) &&
                          bind(library, "FcPatternGetString", f.PatternGetString) &&
                          bind(library, "FcPatternDestroy", f.PatternDestroy);
    // Kept loaded: a look-up may run again when the remembered font goes away.
    return complete ? &f : nullptr;
}

} // namespace

const Functions* load()
{
    static const Functions* functions = open();
    return functions;
}

} // namespace fontconfig
} // namespace cocos2d
