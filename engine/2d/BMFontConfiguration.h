#pragma once
#include "math/Geometry.h"

#include <map>
#include <string>
#include <utility>

namespace cocos2d {

// The common text .fnt format of bitmap fonts: line height, base line, glyph rectangles with
// their offsets and advances in a page texture, and kerning pairs.
struct BMFontConfiguration {
    struct Glyph {
        Rect rect;     // in the page texture, pixels from the top left
        float xOffset = 0;
        float yOffset = 0; // from the top of the line down to the glyph's top
        float xAdvance = 0;
        int page = 0;
    };
    float lineHeight = 0;
    float base = 0;
    std::map<int, std::string> pages; // page id -> texture file (relative to the .fnt file's folder)
    std::map<unsigned, Glyph> glyphs;
    std::map<std::pair<unsigned, unsigned>, float> kerning;

    // False when the text holds no glyphs or no line height.
    bool parse(const std::string& text);
    // Reads a file through the search paths; page names become paths beside it.
    bool load(const std::string& fntFile);
};

} // namespace cocos2d
