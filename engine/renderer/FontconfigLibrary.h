#pragma once

#include <fontconfig/fontconfig.h>

namespace cocos2d {
namespace fontconfig {

// The font configuration library's functions the font cache calls to find a font for Chinese text.
// The library is loaded the first time that look-up runs, which is once per settings folder (the
// font found is remembered), so a usual start does not load it at all.
struct Functions {
    decltype(&::FcInitLoadConfigAndFonts) InitLoadConfigAndFonts;
    decltype(&::FcConfigDestroy) ConfigDestroy;
    decltype(&::FcNameParse) NameParse;
    decltype(&::FcConfigSubstitute) ConfigSubstitute;
    decltype(&::FcDefaultSubstitute) DefaultSubstitute;
    decltype(&::FcFontMatch) FontMatch;
    decltype(&::FcPatternGetLangSet) PatternGetLangSet;
    decltype(&::FcLangSetHasLang) LangSetHasLang;
    decltype(&::FcPatternGetString) PatternGetString;
    decltype(&::FcPatternDestroy) PatternDestroy;
};

// Loads the library once; null (logged once) when it or one of its functions is missing.
const Functions* load();

} // namespace fontconfig
} // namespace cocos2d
