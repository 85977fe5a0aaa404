#include "renderer/FontconfigLibrary.h"

#include "platform/LoadedLibrary.h"

namespace cocos2d {
namespace fontconfig {

namespace {

const Functions* open()
{
    // The library's ABI name: stable across the 2.x releases.
    static const LoadedLibrary library("libfontconfig.so.1", "Fonts", "font configuration library");
    if (!library.isLoaded())
        return nullptr;
    static Functions f;
    const bool complete = library.bind("FcInitLoadConfigAndFonts", f.InitLoadConfigAndFonts) &&
                          library.bind("FcConfigDestroy", f.ConfigDestroy) &&
                          library.bind("FcNameParse", f.NameParse) &&
                          library.bind("FcConfigSubstitute", f.ConfigSubstitute) &&
                          library.bind("FcDefaultSubstitute", f.DefaultSubstitute) &&
                          library.bind("FcFontMatch", f.FontMatch) &&
                          library.bind("FcPatternGetLangSet", f.PatternGetLangSet) &&
                          library.bind("FcLangSetHasLang", f.LangSetHasLang) &&
                          library.bind("FcPatternGetString", f.PatternGetString) &&
                          library.bind("FcPatternDestroy", f.PatternDestroy);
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
