#pragma once
#include "2d/BMFontConfiguration.h"
#include "2d/Node.h"
#include "renderer/FontCache.h"
#include "renderer/Renderer.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace cocos2d {

class Texture2D;

// Text: TrueType (the named font file, or the system's CJK font when it is missing), a bitmap
// font from a .fnt file, or a char map (fixed-size cells of one image, starting at a character
// code).  The content size is the text's size (or the dimensions when set) and is up to date as
// soon as the string changes.  Bitmap fonts and char maps whose files are missing fall back to
// TrueType so the text stays readable.
class Label : public Node {
public:
    enum class Kind { TTF, BMFONT, CHARMAP };

    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);

    bool init() override;

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return _text; }
    int getStringLength() const;
    // The picture drawn (the rendered text, or the glyph page); labels of one text share it.
    Texture2D* getTexture() const { return _texture; }

    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return _fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setSystemFontSize(float size) { setFontSize(size); }
    float getSystemFontSize() const { return _fontSize; }
    void setSystemFontName(const std::string& font) { setFontName(font); }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _vAlign); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(_hAlign, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }
    // Kept for callers; the text is drawn without outline or shadow.
    void enableOutline(const Color4B& color, int size = -1) { _outlineColor = color, _outlineSize = size; }
    void enableShadow(const Color4B& = Color4B(0, 0, 0, 128), const Size& = Size(2, -2), int = 0) {}
    void disableEffect() { _outlineSize = 0; }

    Kind getKind() const { return _kind; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    void forEachShownLabel(const std::function<void(const Label&)>& visit, int depth) const override;

    Label() = default;
    ~Label() override;

protected:
    struct GlyphQuad {
        Rect local;    // node space
        SDL_FPoint uv0; // top-left texture coordinate
        SDL_FPoint uv1; // bottom-right
    };
    void refresh();
    void refreshTTF();
    void refreshGlyphs();
    void setGlyphTexture(Texture2D* texture);

    Kind _kind = Kind::TTF;
    std::string _text;
    std::string _fontFile;
    float _fontSize = 12;
    Size _dimensions;
    float _maxLineWidth = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Color4B _textColor = Color4B(255, 255, 255, 255);
    Color4B _outlineColor;
    int _outlineSize = 0;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;

    Texture2D* _texture = nullptr; // rendered text (TTF) or glyph page / char map
    std::vector<GlyphQuad> _glyphs;
    BMFontConfiguration _bmfont;
    std::string _charMapFile;
    int _itemWidth = 0;
    int _itemHeight = 0;
    int _startChar = 0;
};

} // namespace cocos2d
