/*
 * Turns a string into textured quads and draws them. The kind set at creation decides how:
 * TrueType text is rasterized into one picture shown by one quad, while bitmap fonts and char maps
 * get one quad per glyph cut from a shared page. Setters that affect layout store their value and
 * call refresh(), which rebuilds the quads and the content size together. draw() does no layout;
 * it tints and transforms the stored quads, so colour changes need no refresh.
 */
#include "2d/Label.h"

#include "2d/TextPictureCache.h"
#include <cstdio>
#include <utility>

#include "base/Director.h"
#include "base/ccLog.h"
#include "platform/FileUtils.h"
#include "renderer/DrawHelpers.h"
#include "renderer/MissingArt.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// Shared creation path: init() runs before setup, so setup may override what init() set. A false
// from either deletes the label and gives nullptr. The lambdas are written inside Label's static
// members, which lets them set protected fields.
template <class F>
Label* make(F&& setup)
{
    Label* label = new (std::nothrow) Label();
    if (label && label->init() && setup(label)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

// Code points of valid UTF-8 (empty for anything else).
std::vector<unsigned> decode(const std::string& s)
{
    std::vector<unsigned> out;
    // The loop below reads continuation bytes without checking the length, so it relies on this
    // test having passed.
    if (!text::isValidUTF8(s))
        return out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp;
        size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            // The mask strips the length marker from the lead byte, and each continuation byte
            // then adds six bits. For C3 A9 the lead gives 0x03, and (0x03 << 6) | 0x29 is 0xE9.
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else {
            cp = c & 0x07;
            len = 4;
        }
        for (size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

} // namespace

// The label starts as an empty TrueType label with no texture; the first non-empty setString()
// renders it.
Label* Label::create()
{
    return make([](Label*) { return true; });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    // The fields are filled directly and refresh() is called once at the end, since going through
    // the setters would render the text several times.
    return make([&](Label* l) {
        l->_kind = Kind::TTF;
        l->_fontFile = fontFile;
        l->_fontSize = fontSize;
        l->_dimensions = dimensions;
        l->_hAlign = hAlign;
        l->_vAlign = vAlign;
        l->_text = text;
        l->refresh();
        return true;
    });
}

// The font name travels in the font file argument, so both kinds of TrueType label share one path.
Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    return createWithTTF(text, font, fontSize, dimensions, hAlign, vAlign);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               int maxLineWidth)
{
    return make([&](Label* l) {
        l->_hAlign = hAlign;
        l->_maxLineWidth = static_cast<float>(std::max(0, maxLineWidth));
        Texture2D* page = nullptr;
        // The count(0) test comes first because pages[0] would insert an entry if the page were
        // absent. Page 0 is the only page used for drawing.
        if (l->_bmfont.load(fntFile) && l->_bmfont.pages.count(0))
            page = Director::getInstance()->getTextureCache()->addImage(l->_bmfont.pages[0]);
        if (page) {
            // The kind must be set before refresh(), which picks the layout code from it.
            l->_kind = Kind::BMFONT;
            l->setGlyphTexture(page);
        } else {
            missingart::reportMissing(fntFile);
            l->_kind = Kind::TTF;
            // The TrueType size is taken as 0.8 of the font's line height, so a 40 unit line gives
            // size 32. If no line height was read, 24 is used. The maximum line width set above
            // still applies as the wrap width.
            l->_fontSize = l->_bmfont.lineHeight > 0 ? l->_bmfont.lineHeight * 0.8f : 24;
        }
        l->_text = text;
        l->refresh();
        return true;
    });
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)
{
    // The cell sizes are used as divisor and step in refreshGlyphs(), so zero or negative values
    // are refused before a label exists.
    if (itemWidth <= 0 || itemHeight <= 0)
        return nullptr;
    return make([&](Label* l) {
        l->_charMapFile = charMapFile;
        l->_itemWidth = itemWidth;
        l->_itemHeight = itemHeight;
        l->_startChar = startCharMap;
        Texture2D* map = FileUtils::getInstance()->isFileExist(charMapFile)
                             ? Director::getInstance()->getTextureCache()->addImage(charMapFile)
                             : nullptr;
        if (map) {
            l->_kind = Kind::CHARMAP;
            l->setGlyphTexture(map);
        } else {
            missingart::reportMissing(charMapFile);
            l->_kind = Kind::TTF;
            // A cell height of 30 gives size 24; a height of 8 would give 6.4 and is raised to 8.
            l->_fontSize = std::max(8.0f, itemHeight * 0.8f);
        }
        l->refresh();
        return true;
    });
}

// The centre anchor is the default for every kind of label, and opacity is passed on to children.
bool Label::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    return true;
}

// One reference is held on _texture, whether it is a text picture or a glyph page.
Label::~Label()
{
    CC_SAFE_RELEASE(_texture);
}

void Label::setGlyphTexture(Texture2D* texture)
{
    // Retaining before releasing keeps the texture alive when the same one is set again.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(_texture);
    _texture = texture;
}

void Label::setString(const std::string& text)
{
    // Screens set the same text every frame (a percentage); drawing it again would be wasted.
    // Text from outside (a server, a file) may not be valid UTF-8; shown as it is, the whole
    // label would stay blank, so broken sequences show as U+FFFD and the rest stays readable.
    const std::string shown = text::isValidUTF8(text) ? text : text::repairUTF8(text);
    // The comparison uses the repaired text, because that is what _text holds. A non-empty text
    // without a texture means the last rendering failed, so setting the same string again tries
    // once more.
    if (shown == _text && (_texture || _text.empty()))
        return;
    _text = shown;
    refresh();
}

int Label::getStringLength() const
{
    // Counts characters, not bytes, so a three-byte CJK character counts as one.
    return static_cast<int>(text::countCharacters(_text));
}

void Label::setFontName(const std::string& fontFile)
{
    if (fontFile == _fontFile)
        return;
    _fontFile = fontFile;
    refresh();
}

void Label::setFontSize(float size)
{
    // Written as !(size > 0) so that NaN is rejected along with zero and negative sizes.
    if (size == _fontSize || !(size > 0))
        return;
    _fontSize = size;
    refresh();
}

void Label::setTextColor(const Color4B& color)
{
    // No refresh is needed: draw() multiplies this colour in, and the cached text picture does not
    // depend on it.
    _textColor = color;
}

void Label::setDimensions(float width, float height)
{
    // Zero means the side is not fixed and follows the text; negative values are treated the same
    // way.
    _dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    refresh();
}

void Label::setMaxLineWidth(float width)
{
    // Zero turns the limit off. Bitmap fonts and TrueType text use it; the char map layout does
    // not wrap.
    _maxLineWidth = std::max(0.0f, width);
    refresh();
}

void Label::setAlignment(TextHAlignment hAlign)
{
    setAlignment(hAlign, _vAlign);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign)
{
    _hAlign = hAlign;
    _vAlign = vAlign;
    refresh();
}

void Label::refresh()
{
    if (_kind == Kind::TTF)
        refreshTTF();
    else
        refreshGlyphs();
}

void Label::refreshTTF()
{
    // The old picture and quads go first, so every early return below leaves a label that draws
    // nothing instead of the previous text.
    CC_SAFE_RELEASE_NULL(_texture);
    _glyphs.clear();
    Size box = _dimensions;
    // The maximum line width only stands in for a missing box width. It limits the rasterizer, but
    // the content width still follows the resulting picture.
    if (box.width <= 0 && _maxLineWidth > 0)
        box.width = _maxLineWidth;
    if (_text.empty()) {
        setContentSize(_dimensions);
        return;
    }
    char layout[96];
    // The key holds every input of the rasterizer, separated by control characters so that
    // neighbouring values cannot run together. Any new input that changes the picture must be
    // added here, or labels would share a wrong one. Colour is left out on purpose of sharing: it
    // is applied when drawing.
    std::snprintf(layout, sizeof layout, "\x1f%g\x1f%g\x1f%g\x1f%d\x1f%d\x1f", static_cast<double>(_fontSize),
                  static_cast<double>(box.width), static_cast<double>(box.height), static_cast<int>(_hAlign),
                  static_cast<int>(_vAlign));
    const std::string key = _text + layout + _fontFile;
    // The reference returned here becomes the label's own: it is not retained again, and it is
    // released at the next refresh or in the destructor.
    _texture = textpictures::take(key);
    if (!_texture) {
        Image image;
        if (!text::rasterize(_text, _fontFile, _fontSize, box, _hAlign, _vAlign, image)) {
            setContentSize(_dimensions);
            return;
        }
        _texture = new Texture2D();
        _texture->initWithImage(std::move(image));
        textpictures::keep(key, _texture);
    }
    const float pictureW = static_cast<float>(_texture->getPixelsWide());
    const float pictureH = static_cast<float>(_texture->getPixelsHigh());
    // Each side set in the dimensions wins over the picture's size, independently of the other
    // side.
    const float w = _dimensions.width > 0 ? _dimensions.width : pictureW;
    const float h = _dimensions.height > 0 ? _dimensions.height : pictureH;
    setContentSize(Size(w, h));
    // The picture hangs from the top of the content box. With a height of 40 and a picture 30
    // high, its lower edge is at y = 10. It uses the whole texture, hence coordinates 0 to 1.
    _glyphs.push_back({Rect(0, h - pictureH, pictureW, pictureH), {0, 0}, {1, 1}});
}

void Label::refreshGlyphs()
{
    _glyphs.clear();
    if (!_texture) {
        setContentSize(Size::ZERO);
        return;
    }
    const float texW = static_cast<float>(_texture->getPixelsWide());
    const float texH = static_cast<float>(_texture->getPixelsHigh());
    const std::vector<unsigned> codes = decode(_text);
    const float lineHeight = _kind == Kind::BMFONT ? _bmfont.lineHeight : static_cast<float>(_itemHeight);

    // Lay out lines in a top-down coordinate first, then flip into node space.
    struct Placed {
        Rect box; // x, y from the top of the text
        Rect tex;
    };
    // Both vectors grow together, one entry per line, and start with one line so that back() is
    // valid from the first character.
    std::vector<std::vector<Placed>> lines(1);
    std::vector<float> widths(1, 0.0f);
    float pen = 0;
    unsigned previous = 0;
    for (unsigned code : codes) {
        if (code == '\n') {
            lines.emplace_back();
            widths.push_back(0);
            pen = 0;
            previous = 0;
            continue;
        }
        Rect box, tex;
        float advance;
        if (_kind == Kind::BMFONT) {
            auto it = _bmfont.glyphs.find(code);
            if (it == _bmfont.glyphs.end()) {
                // A character the font lacks leaves a gap as wide as a space, or half a line
                // height if the font has no space either.
                auto space = _bmfont.glyphs.find(' ');
                pen += space != _bmfont.glyphs.end() ? space->second.xAdvance : lineHeight / 2;
                continue;
            }
            // Kerning is looked up by the pair of previous and current code; previous is 0 at the
            // start and after a newline.
            auto kern = _bmfont.kerning.find({previous, code});
            if (kern != _bmfont.kerning.end())
                pen += kern->second;
            const auto& g = it->second;
            box = Rect(pen + g.xOffset, g.yOffset, g.rect.size.width, g.rect.size.height);
            tex = g.rect;
            advance = g.xAdvance;
            // Wrapping happens between any two glyphs, not at words. With a limit of 100, a pen at
            // 90 and an advance of 20, the glyph moves to a new line. The test for an empty line
            // lets a glyph wider than the limit stay where it is instead of breaking again.
            if (_maxLineWidth > 0 && pen + advance > _maxLineWidth && !lines.back().empty()) {
                lines.emplace_back();
                widths.push_back(0);
                pen = 0;
                // The box was placed with the old pen, so its x is reset to the start of the new
                // line.
                box.origin.x = g.xOffset;
            }
        } else {
            // Cells run left to right, then down. A map 256 wide with cells of 24 has 10 columns,
            // so index 13 is column 3 of row 1 and starts at x = 72. At least one column is
            // assumed, which keeps the divisions below valid.
            const int columns = std::max(1, static_cast<int>(texW) / _itemWidth);
            const long index = static_cast<long>(code) - _startChar;
            advance = static_cast<float>(_itemWidth);
            box = Rect(pen, 0, static_cast<float>(_itemWidth), static_cast<float>(_itemHeight));
            const float tx = static_cast<float>((index % columns) * _itemWidth);
            const float ty = static_cast<float>((index / columns) * _itemHeight);
            // Codes before the start character or in a row that does not fit fully in the image
            // have no cell. With two rows of 32 in a 64 high map, row 2 would end at 96 and is
            // refused.
            if (index < 0 || ty + _itemHeight > texH) {
                pen += advance; // not in the map: leave its cell empty
                widths.back() = pen;
                continue;
            }
            tex = Rect(tx, ty, static_cast<float>(_itemWidth), static_cast<float>(_itemHeight));
        }
        lines.back().push_back({box, tex});
        // The pen is worked back from the box, which already includes kerning and any wrap; taking
        // off the offset again leaves the glyph's start, and the advance is added to that.
        pen = box.origin.x - (_kind == Kind::BMFONT ? _bmfont.glyphs[code].xOffset : 0) + advance;
        // The maximum guards against negative kerning or advances pulling the recorded width back.
        widths.back() = std::max(widths.back(), pen);
        previous = code;
    }
    float width = 0;
    for (float w : widths)
        width = std::max(width, w);
    // A set width replaces the measured one, while a set height is only a minimum: three lines of
    // 20 in a height of 50 still give 60.
    if (_dimensions.width > 0)
        width = _dimensions.width;
    const float height = codes.empty() ? 0 : lineHeight * static_cast<float>(lines.size());
    setContentSize(Size(width, std::max(height, _dimensions.height)));
    const float top = _contentSize.height;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A 60 wide line in a width of 100 is shifted by 20 when centred and by 40 when
        // right-aligned. Vertical alignment plays no part here; lines start at the top.
        float shift = 0;
        if (_hAlign == TextHAlignment::CENTER)
            shift = (width - widths[i]) / 2;
        else if (_hAlign == TextHAlignment::RIGHT)
            shift = width - widths[i];
        const float lineTop = top - lineHeight * static_cast<float>(i);
        for (const Placed& p : lines[i]) {
            GlyphQuad q;
            // Flips y from top-down to bottom-up. With a line top of 40, an offset of 3 and a
            // height of 12, the quad's lower edge is at 25.
            q.local = Rect(p.box.origin.x + shift, lineTop - p.box.origin.y - p.box.size.height, p.box.size.width,
                           p.box.size.height);
            q.uv0 = {p.tex.origin.x / texW, p.tex.origin.y / texH};
            q.uv1 = {(p.tex.origin.x + p.tex.size.width) / texW, (p.tex.origin.y + p.tex.size.height) / texH};
            _glyphs.push_back(q);
        }
    }
}

void Label::forEachShownLabel(const std::function<void(const Label&)>& visit, int depth) const
{
    // A hidden label hides its children too, so neither it nor they are visited.
    if (!_visible)
        return;
    visit(*this);
    Node::forEachShownLabel(visit, depth);
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t)
{
    if (!renderer || !_texture || _glyphs.empty())
        return;
    const Color3B& shown = getDisplayedColor();
    // Multiplies the text colour by the node's displayed colour and opacity on the 0 to 255 scale:
    // 200 with 128 gives 100.
    const SDL_Color c{static_cast<Uint8>(_textColor.r * shown.r / 255), static_cast<Uint8>(_textColor.g * shown.g / 255),
                      static_cast<Uint8>(_textColor.b * shown.b / 255),
                      static_cast<Uint8>(_textColor.a * getDisplayedOpacity() / 255)};
    if (c.a == 0)
        return;
    if (_glyphs.size() == 1) { // a text picture: one copy
        // A glyph label with a single quad also takes this path; its own texture coordinates
        // select the cell.
        const GlyphQuad& g = _glyphs.front();
        const float x0 = g.local.origin.x, y0 = g.local.origin.y;
        const float x1 = x0 + g.local.size.width, y1 = y0 + g.local.size.height;
        // Node y points up but texture v points down, so the lower corners take uv1.y and the
        // upper ones uv0.y.
        const SDL_Vertex quad[4] = {draw::vertex(transform, x0, y0, c, g.uv0.x, g.uv1.y),
                                    draw::vertex(transform, x1, y0, c, g.uv1.x, g.uv1.y),
                                    draw::vertex(transform, x0, y1, c, g.uv0.x, g.uv0.y),
                                    draw::vertex(transform, x1, y1, c, g.uv1.x, g.uv0.y)};
        renderer->drawQuad(_texture, quad, _blendFunc);
        return;
    }
    // Glyphs of one atlas (character maps, bitmap fonts) go out together as one call.
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(_glyphs.size() * 4);
    idx.reserve(_glyphs.size() * 6);
    for (const GlyphQuad& g : _glyphs) {
        const int base = static_cast<int>(v.size());
        const float x0 = g.local.origin.x, y0 = g.local.origin.y;
        const float x1 = x0 + g.local.size.width, y1 = y0 + g.local.size.height;
        v.push_back(draw::vertex(transform, x0, y0, c, g.uv0.x, g.uv1.y));
        v.push_back(draw::vertex(transform, x1, y0, c, g.uv1.x, g.uv1.y));
        v.push_back(draw::vertex(transform, x0, y1, c, g.uv0.x, g.uv0.y));
        v.push_back(draw::vertex(transform, x1, y1, c, g.uv1.x, g.uv0.y));
        // Two triangles share the diagonal between corners 1 and 2. The base moves them to this
        // glyph's vertices: the second glyph uses 4, 5, 6 and 6, 5, 7.
        for (int k : {0, 1, 2, 2, 1, 3})
            idx.push_back(base + k);
    }
    renderer->drawTriangles(_texture, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()),
                            _blendFunc);
}

} // namespace cocos2d
