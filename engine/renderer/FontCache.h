#pragma once
#include "math/Geometry.h"
#include "renderer/Image.h"

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace cocos2d {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// TrueType fonts by file and size (main thread only).  A font file that cannot be found or opened
// is replaced by a system font chosen through fontconfig that covers Chinese text, so every
// string stays legible; measurement depends only on the font file actually used and the size.
// Each file is opened once, and that one face is set to each size as it is asked for: a face of a
// CJK font holds some 200 KiB of tables and the shaper's copies of them, and the login alone asks
// for a dozen sizes.
class FontCache {
public:
    static FontCache* getInstance();
    static void destroyInstance();

    // The font for a file name (resolved through the search paths) at a pixel size; null only
    // when not even the fallback font can be opened.  The font is shared by every size of its
    // file: it keeps this size until the next call asks for another.
    TTF_Font* getFont(const std::string& fontFile, float fontSize);
    // The file actually used for a requested font file.
    std::string resolveFontPath(const std::string& fontFile);
    // The fallback font's file (empty when fontconfig finds none).
    const std::string& getFallbackFontPath();

private:
    FontCache() = default;
    ~FontCache();
    struct Entry {
        std::string path;
        int size; // the size the face is set to now
        TTF_Font* font;
    };
    // Opens a font file read by offset through a small cache of its blocks (platform/PreadStream):
    // glyphs load without a system call each, and only the blocks of the glyphs used take memory
    // (a CJK font is several megabytes; a memory map of it made runs of pages around each glyph
    // resident).
    TTF_Font* openFont(const std::string& path, int size);

    std::vector<Entry> _fonts;
    std::vector<std::string> _badPaths;
    // Through fontconfig, remembered for the next start when it covers Chinese.
    void lookUpFallbackFont();

    std::string _fallback;
    bool _fallbackLooked = false;
    bool _fallbackRemembered = false; // read from the previous start's record
};

// Measuring and drawing plain text.  Text must be valid UTF-8: a string that is not (for
// example one cut inside a character) counts as empty, measuring 0 x 0.
namespace text {

bool isValidUTF8(const std::string& s);
// The text with every invalid sequence (stray continuation bytes, overlong forms, surrogates,
// code points past U+10FFFF, cut sequences) replaced by U+FFFD.
std::string repairUTF8(const std::string& s);
size_t countCharacters(const std::string& s);

// Width and height of a text without wrapping; newlines start new lines.
Size measure(const std::string& s, const std::string& fontFile, float fontSize);
// Lines of the text, wrapped so that none is wider than maxWidth (when maxWidth > 0).
std::vector<std::string> layoutLines(const std::string& s, const std::string& fontFile, float fontSize,
                                     float maxWidth);
// Draws white text with alpha into out.  The picture has the given size when dimensions are set
// (text aligned inside it), else the text's own size.  False for empty or invalid text.
bool rasterize(const std::string& s, const std::string& fontFile, float fontSize, const Size& dimensions,
               TextHAlignment hAlign, TextVAlignment vAlign, Image& out);
// Blends white text into an existing picture at (x, y) from its top left, in the given colour.
void drawInto(Image& target, const std::string& s, const std::string& fontFile, float fontSize, int x, int y,
              unsigned char r, unsigned char g, unsigned char b);
int lineHeight(const std::string& fontFile, float fontSize);

} // namespace text

} // namespace cocos2d
