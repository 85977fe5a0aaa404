/*
 * Finds a usable font face for a requested file and size, and uses it to measure, wrap and draw
 * UTF-8 text into RGBA images. The cache resolves a name to a path, falls back to a system font
 * when that path fails, and keeps one open face per path. The text functions fetch the face again
 * on each call, split the string into lines, and measure or blend those lines. Since a face is
 * shared and resized in place, a text function must not ask for another size of the same file
 * while it is still drawing.
 */
#include "renderer/FontCache.h"

#include "base/ccLog.h"
#include "platform/FileUtils.h"
#include "platform/PreadStream.h"
#include "renderer/FontconfigLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace cocos2d {

namespace {

FontCache* s_fonts = nullptr;

int pixelSize(float fontSize)
{
    const int size = static_cast<int>(std::lround(fontSize));
    return std::clamp(size, 1, 512);
}

// Through fontconfig; `chinese` tells whether the font found covers Chinese text.
std::string findCJKFont(bool& chinese)
{
    std::string path;
    chinese = false;
    const fontconfig::Functions* fc = fontconfig::load();
    if (!fc)
        return path;
    // A private configuration, destroyed after the one lookup, leaves nothing of fontconfig behind.
    FcConfig* config = fc->InitLoadConfigAndFonts();
    if (!config)
        return path;
    // Tried in order: a preferred family, any font for Chinese, and last a plain sans-serif, which
    // is the one entry accepted even without Chinese coverage.
    const char* wanted[] = {"WenQuanYi Micro Hei:lang=zh-cn", ":lang=zh-cn", "sans-serif"};
    for (const char* name : wanted) {
        FcPattern* pattern = fc->NameParse(reinterpret_cast<const FcChar8*>(name));
        if (!pattern)
            continue;
        // Both substitutions have to run before FontMatch, which expects a pattern already
        // completed by the configuration and the defaults.
        fc->ConfigSubstitute(config, pattern, FcMatchPattern);
        fc->DefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = fc->FontMatch(config, pattern, &result);
        if (match) {
            FcChar8* file = nullptr;
            FcLangSet* langs = nullptr;
            const auto* chineseLang = reinterpret_cast<const FcChar8*>("zh-cn");
            // FontMatch gives the nearest font even when none has the language, so the match's own
            // language set is checked. A font for another territory of the same language still
            // counts as covering.
            const bool covers = fc->PatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                                fc->LangSetHasLang(langs, chineseLang) != FcLangDifferentLang;
            if (fc->PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file &&
                (covers || std::strcmp(name, "sans-serif") == 0)) {
                // The file name belongs to the match, so it is copied before the pattern is
                // destroyed.
                path = reinterpret_cast<const char*>(file);
                chinese = covers;
            }
            fc->PatternDestroy(match);
        }
        fc->PatternDestroy(pattern);
        if (!path.empty())
            break;
    }
    fc->ConfigDestroy(config);
    return path;
}

// Fontconfig's start reads every font cache of the system, which costs the client's start several
// milliseconds, so the Chinese font found is remembered in the user's folder. A font that does not
// cover Chinese is not remembered: one installed later is then found on the next start.
std::string rememberedFontRecord() { return FileUtils::getInstance()->getWritablePath() + "fallback-font.txt"; }

// Gives the recorded path without its line ending, or an empty string when the record is absent or
// no longer names a non-empty regular file by absolute path. Whether that file really is a font
// shows only when getFont opens it.
std::string rememberedFallbackFont()
{
    FileUtils* files = FileUtils::getInstance();
    const std::string record = rememberedFontRecord();
    if (!files->isFileExist(record))
        return {};
    std::string path = files->getStringFromFile(record);
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
        path.pop_back();
    struct stat st {};
    if (path.empty() || path[0] != '/' || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return {};
    return path;
}

// An empty path writes an empty record, which the next start reads as nothing remembered.
void rememberFallbackFont(const std::string& path)
{
    FileUtils::getInstance()->writeStringToFile(path.empty() ? std::string() : path + "\n", rememberedFontRecord());
}

} // namespace

FontCache* FontCache::getInstance()
{
    if (!s_fonts)
        s_fonts = new FontCache();
    return s_fonts;
}

// Closes every face, so each TTF_Font pointer handed out before is dead afterwards. A later
// getInstance starts again with an empty cache.
void FontCache::destroyInstance()
{
    delete s_fonts;
    s_fonts = nullptr;
}

// Has to run while SDL_ttf is still initialised. Closing a face also closes the stream it reads
// from.
FontCache::~FontCache()
{
    for (auto& e : _fonts)
        TTF_CloseFont(e.font);
    _fonts.clear();
}

const std::string& FontCache::getFallbackFontPath()
{
    // The flag is set before the search, so an empty result is kept too and fontconfig isn't asked
    // again on each call.
    if (!_fallbackLooked) {
        _fallbackLooked = true;
        _fallback = rememberedFallbackFont();
        _fallbackRemembered = !_fallback.empty();
        if (!_fallbackRemembered)
            lookUpFallbackFont();
    }
    return _fallback;
}

void FontCache::lookUpFallbackFont()
{
    bool chinese = false;
    // Noted before the flag is cleared below. When a recorded font has failed and the new one
    // lacks Chinese, the record is emptied, so the next start doesn't pick the failed file again.
    const bool recorded = _fallbackRemembered;
    _fallback = findCJKFont(chinese);
    _fallbackRemembered = false;
    if (_fallback.empty())
        log("Fonts: fontconfig found no font for Chinese text");
    if (chinese || recorded)
        rememberFallbackFont(chinese ? _fallback : std::string());
}

std::string FontCache::resolveFontPath(const std::string& fontFile)
{
    // One look-up; a missing file is logged once and then answered from FileUtils' memory.
    const std::string path = fontFile.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(fontFile);
    // A path that once failed to open goes straight to the fallback instead of being opened again
    // for each text.
    if (!path.empty() && std::find(_badPaths.begin(), _badPaths.end(), path) == _badPaths.end())
        return path;
    return getFallbackFontPath();
}

TTF_Font* FontCache::openFont(const std::string& path, int size)
{
    SDL_RWops* stream = openPreadStream(path);
    // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once when opening
    // fails.
    return stream ? TTF_OpenFontRW(stream, 1, size) : nullptr;
}

// Walks from the requested file to the fallback until a face opens at the size. At worst the
// requested file fails first, the remembered fallback second, and the third attempt opens what
// fontconfig finds now.
TTF_Font* FontCache::getFont(const std::string& fontFile, float fontSize)
{
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("Fonts: TTF_Init failed: %s", TTF_GetError());
        return nullptr;
    }
    const int size = pixelSize(fontSize);
    std::string path = resolveFontPath(fontFile);
    // The file asked for, the fallback, and the fallback fontconfig finds when the remembered one fails.
    for (int attempt = 0; attempt < 3 && !path.empty(); ++attempt) {
        // Matched by path alone, because one face serves all sizes of its file.
        auto open = std::find_if(_fonts.begin(), _fonts.end(), [&](const Entry& e) { return e.path == path; });
        if (open != _fonts.end()) {
            if (open->size == size)
                return open->font;
            if (TTF_SetFontSize(open->font, size) == 0) {
                open->size = size;
                return open->font;
            }
            // The file itself did open, so it isn't put among the bad paths and a later call may
            // try it again at another size.
            log("Fonts: cannot set %s to size %d: %s", path.c_str(), size, TTF_GetError());
            if (path == getFallbackFontPath())
                break;
            path = getFallbackFontPath();
            continue;
        }
        TTF_Font* font = openFont(path, size);
        if (font) {
            _fonts.push_back({path, size, font});
            return font;
        }
        log("Fonts: cannot open %s: %s", path.c_str(), TTF_GetError());
        // The fallback is never listed as bad. If it came from fontconfig in this run there is
        // nothing further to try; only a remembered one earns a new look-up.
        if (path == getFallbackFontPath()) {
            if (!_fallbackRemembered)
                break;
            // The remembered font is no font any more: ask fontconfig again.
            lookUpFallbackFont();
            path = _fallback;
            continue;
        }
        _badPaths.push_back(path);
        path = getFallbackFontPath();
    }
    return nullptr;
}

namespace text {

namespace {

// Length of the valid UTF-8 sequence starting at `s[i]`, or 0 when it is not one.
size_t strictSequenceLength(const std::string& s, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    size_t length;
    // Only the second byte's range depends on the lead. E0 80 80 would spell U+0000 in three
    // bytes, while E0 A0 80 is U+0800, the first code point that needs three.
    unsigned minSecond = 0x80, maxSecond = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            minSecond = 0xA0; // overlong
        if (lead == 0xED)
            maxSecond = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            minSecond = 0x90; // overlong
        if (lead == 0xF4)
            maxSecond = 0x8F; // past U+10FFFF
    } else {
        // Stray continuation bytes, the leads C0 and C1, which could only start overlong forms,
        // and F5 and above.
        return 0;
    }
    // Checked before the following bytes are read, so a sequence cut off by the end of the string
    // isn't read past it.
    if (i + length > s.size())
        return 0;
    if (byte(i + 1) < minSecond || byte(i + 1) > maxSecond)
        return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    return length;
}

} // namespace

// Valid sequences are copied unchanged. The bytes 41 E4 B8 42 become A, one U+FFFD and B: E4 lacks
// its third byte, and B8 is skipped along with it. The result can be longer than the input, as one
// bad byte turns into three.
std::string repairUTF8(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const size_t length = strictSequenceLength(s, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            // A cut or broken sequence counts once: skip its continuation bytes.
            while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
                ++i;
            continue;
        }
        out.append(s, i, length);
        i += length;
    }
    return out;
}

// Decodes each sequence to its code point and judges that value: E4 B8 AD gives 0x4E2D and passes.
// An empty string is valid.
bool isValidUTF8(const std::string& s)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len;
        unsigned cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // C0 AF decodes to 0x2F, which fits in one byte and is refused as overlong; ED A0 80
        // decodes to 0xD800, a surrogate.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// Counts the bytes that start a character, so a three-byte Chinese character followed by a letter
// gives 2. Invalid text gives 0, and newlines count as characters.
size_t countCharacters(const std::string& s)
{
    if (!isValidUTF8(s))
        return 0;
    size_t count = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

namespace {

// Empty lines are kept: "a\r\n\nb" gives "a", "" and "b", and a final newline adds an empty line
// at the end.
std::vector<std::string> splitLines(const std::string& s)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = s.find('\n', start);
        std::string line = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

// Gives 0 when SDL_ttf can't measure the line, which the wrapping then takes as fitting.
int widthOf(TTF_Font* font, const std::string& line)
{
    if (line.empty())
        return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// Steps from the start of one character to the start of the next, so that a cut never falls inside
// a UTF-8 sequence.
size_t nextCharEnd(const std::string& s, size_t i)
{
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// Breaks one line into pieces no wider than maxWidth, at spaces where possible.
void wrapLine(TTF_Font* font, const std::string& line, float maxWidth, std::vector<std::string>& out)
{
    std::string rest = line;
    while (!rest.empty() && widthOf(font, rest) > maxWidth) {
        size_t fit = 0;       // longest prefix (in bytes) that fits
        size_t lastSpace = 0; // end of the last prefix that ends before a space
        for (size_t i = 0; i < rest.size();) {
            size_t end = nextCharEnd(rest, i);
            // The whole prefix is measured each time, as kerning can make a line's width differ
            // from the sum of its characters.
            if (widthOf(font, rest.substr(0, end)) > maxWidth)
                break;
            if (rest[i] == ' ')
                lastSpace = i;
            fit = end;
            i = end;
        }
        if (fit == 0)
            fit = nextCharEnd(rest, 0); // one character wider than the box still goes on its own line
        // If "hello wor" is the longest fit of "hello world foo", the cut goes back to the space
        // at 5, "hello" is stored, and "world foo" goes round again. A space at index 0 doesn't
        // count as a break, as cutting there would store an empty piece and make no progress.
        size_t cut = (lastSpace > 0 && fit < rest.size()) ? lastSpace : fit;
        out.push_back(rest.substr(0, cut));
        size_t skip = cut;
        while (skip < rest.size() && rest[skip] == ' ')
            ++skip;
        rest = rest.substr(skip);
    }
    if (!rest.empty() || out.empty())
        out.push_back(rest);
}

} // namespace

// The distance from one baseline to the next, or 0 when no font opens.
int lineHeight(const std::string& fontFile, float fontSize)
{
    TTF_Font* font = FontCache::getInstance()->getFont(fontFile, fontSize);
    return font ? TTF_FontLineSkip(font) : 0;
}

// Empty text, invalid text and a missing font all give an empty list. With maxWidth at 0 or below,
// only newlines break lines.
std::vector<std::string> layoutLines(const std::string& s, const std::string& fontFile, float fontSize,
                                     float maxWidth)
{
    std::vector<std::string> lines;
    if (s.empty() || !isValidUTF8(s))
        return lines;
    TTF_Font* font = FontCache::getInstance()->getFont(fontFile, fontSize);
    if (!font)
        return lines;
    for (const std::string& line : splitLines(s)) {
        if (maxWidth > 0)
            wrapLine(font, line, maxWidth, lines);
        else
            lines.push_back(line);
    }
    return lines;
}

namespace {

Size sizeOfLines(TTF_Font* font, const std::vector<std::string>& lines)
{
    if (lines.empty() || !font)
        return Size(0, 0);
    int width = 0;
    for (const auto& line : lines)
        width = std::max(width, widthOf(font, line));
    // Line steps lie between lines, and the last line adds its full height: three lines with a
    // step of 30 and a height of 28 take 88.
    const int height = static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

} // namespace

Size measure(const std::string& s, const std::string& fontFile, float fontSize)
{
    std::vector<std::string> lines = layoutLines(s, fontFile, fontSize, 0);
    return sizeOfLines(FontCache::getInstance()->getFont(fontFile, fontSize), lines);
}

namespace {

// Blends an ARGB glyph surface (as TTF renders it) into RGBA pixels, tinted.
void blend(Image& target, SDL_Surface* glyphs, int x0, int y0, unsigned char r, unsigned char g, unsigned char b)
{
    // In RGBA32 the alpha is byte 3 on either byte order, which the loop below relies on.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    if (!src)
        return;
    SDL_LockSurface(src);
    const int tw = target.getWidth(), th = target.getHeight();
    for (int y = 0; y < src->h; ++y) {
        const int ty = y0 + y;
        // Glyph pixels outside the target are dropped, so callers may pass negative positions or
        // text larger than the picture.
        if (ty < 0 || ty >= th)
            continue;
        const auto* row = static_cast<const unsigned char*>(src->pixels) + static_cast<size_t>(y) * src->pitch;
        for (int x = 0; x < src->w; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= tw)
                continue;
            const unsigned a = row[x * 4 + 3];
            if (a == 0)
                continue;
            unsigned char* d = target.getData() + (static_cast<size_t>(ty) * tw + tx) * 4;
            const unsigned da = d[3];
            // Source-over blending for colour that isn't premultiplied, hence the division by the
            // new alpha. Over a clear pixel the tint comes out unchanged; white at alpha 128 over
            // opaque black gives alpha 255 and a grey of 128.
            const unsigned oa = a + da * (255 - a) / 255;
            auto mix = [&](unsigned char s, unsigned char dc) {
                return static_cast<unsigned char>(oa ? (s * a + dc * da * (255 - a) / 255) / oa : 0);
            };
            d[0] = mix(r, d[0]);
            d[1] = mix(g, d[1]);
            d[2] = mix(b, d[2]);
            d[3] = static_cast<unsigned char>(oa);
        }
    }
    SDL_UnlockSurface(src);
    SDL_FreeSurface(src);
}

void drawLines(Image& target, TTF_Font* font, const std::vector<std::string>& lines, int x, int y, int boxWidth,
               TextHAlignment hAlign, unsigned char r, unsigned char g, unsigned char b)
{
    const int skip = TTF_FontLineSkip(font);
    // The colour given here has no effect on the result, since blend reads only the alpha and
    // takes its tint from r, g and b.
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but keeps its row, because y is worked out from the line's
        // index.
        if (lines[i].empty())
            continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!glyphs)
            continue;
        int lx = x;
        const int w = widthOf(font, lines[i]);
        // A line of 150 in a box of 200 moves right by 25. One of 250 moves left by 25, and blend
        // trims both ends.
        if (hAlign == TextHAlignment::CENTER)
            lx += (boxWidth - w) / 2;
        else if (hAlign == TextHAlignment::RIGHT)
            lx += boxWidth - w;
        blend(target, glyphs, lx, y + static_cast<int>(i) * skip, r, g, b);
        SDL_FreeSurface(glyphs);
    }
}

} // namespace

bool rasterize(const std::string& s, const std::string& fontFile, float fontSize, const Size& dimensions,
               TextHAlignment hAlign, TextVAlignment vAlign, Image& out)
{
    TTF_Font* font = FontCache::getInstance()->getFont(fontFile, fontSize);
    if (!font)
        return false;
    std::vector<std::string> lines = layoutLines(s, fontFile, fontSize, dimensions.width);
    Size textSize = sizeOfLines(font, lines);
    // A set width lets text without lines through; with a set height as well, that gives a fully
    // transparent picture and true.
    if (textSize.width <= 0 && dimensions.width <= 0)
        return false;
    // A set size is rounded up, 120.2 to 121, and an unset one takes the text's own. Infinite or
    // huge values become 1 << 30, as casting them to int would be undefined, and the limit below
    // then refuses them.
    auto extent = [](float wanted, float own) {
        const float v = wanted > 0 ? std::ceil(wanted) : own;
        return std::isfinite(v) && v < 1e6f ? static_cast<int>(v) : 1 << 30;
    };
    const int w = extent(dimensions.width, textSize.width);
    const int h = extent(dimensions.height, textSize.height);
    // A text area from a broken layout (huge or negative) must not ask for gigabytes.
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192)
        return false;
    std::vector<unsigned char> clear(static_cast<size_t>(w) * h * 4, 0);
    if (!out.initWithRGBA(clear.data(), w, h))
        return false;
    // Text taller than the picture gives a negative y: centred text loses its top and bottom,
    // bottom-aligned text its top.
    int y = 0;
    if (vAlign == TextVAlignment::CENTER)
        y = (h - static_cast<int>(textSize.height)) / 2;
    else if (vAlign == TextVAlignment::BOTTOM)
        y = h - static_cast<int>(textSize.height);
    drawLines(out, font, lines, 0, y, w, hAlign, 255, 255, 255);
    return true;
}

// Lines break only at newlines, and what falls outside the target is cut off. The box width of 0
// plays no part, as left alignment doesn't use it.
void drawInto(Image& target, const std::string& s, const std::string& fontFile, float fontSize, int x, int y,
              unsigned char r, unsigned char g, unsigned char b)
{
    TTF_Font* font = FontCache::getInstance()->getFont(fontFile, fontSize);
    if (!font || target.isEmpty())
        return;
    drawLines(target, font, layoutLines(s, fontFile, fontSize, 0), x, y, 0, TextHAlignment::LEFT, r, g, b);
}

} // namespace text

} // namespace cocos2d
