#pragma once
#include "2d/Node.h"
#include "renderer/MissingArt.h"
#include "renderer/Renderer.h"

#include <SDL.h>

#include <string>

namespace cocos2d {

class SpriteFrame;
class Texture2D;

// A picture: a whole texture or a rectangle of one (a sheet frame, possibly trimmed or stored
// rotated).  An image file or frame that cannot be found shows a placeholder that names it, so
// the screen stays usable without art.  The quad follows the content size, so a size set by a
// layout stretches the picture.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // Replaces the picture by a file's (the whole texture).
    virtual void setTexture(const std::string& filename);
    // Replaces the texture; the rectangle becomes the whole texture when none was set.
    virtual void setTexture(Texture2D* texture);
    virtual Texture2D* getTexture() const { return _texture; }
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    virtual void setSpriteFrame(const std::string& frameName);
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    virtual SpriteFrame* getSpriteFrame() const;
    SpriteFrame* displayFrame() const { return getSpriteFrame(); }
    virtual bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setFlipX(bool flipped) { setFlippedX(flipped); }
    void setFlipY(bool flipped) { setFlippedY(flipped); }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // Nine-slice stretching (buttons and panels with cap insets): the corners keep their size, the
    // edges stretch along one axis and the centre along both.  capInsets is the centre
    // rectangle in picture pixels from the top left; a zero rectangle takes the middle third.
    void setNineSlice(bool enabled, const Rect& capInsets = Rect::ZERO);
    bool isNineSlice() const { return _nineSlice; }
    const Rect& getCapInsets() const { return _capInsets; }

    // True while the sprite shows a stand-in for a missing image.
    bool isPlaceholder() const { return _placeholder; }
    // The sprite is its parent's picture (a widget's): the text the parent carries, such as a
    // button's title or a chip's value, is drawn over it. A stand-in's words give way to the text
    // over it (its own labels' and, as a parent's picture, the parent's).
    void setPictureOfParent(bool on) { _pictureOfParent = on; }
    bool isPictureOfParent() const { return _pictureOfParent; }
    // How the stand-in is lettered now, given the text over it (Whole without any).
    missingart::Lettering placeholderLettering() const;
    // A placeholder is redrawn at the new size so its label stays readable.
    void setContentSize(const Size& size) override;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    // The quad in node space (bl, br, tl, tr) and its texture coordinates; ProgressTimer maps
    // its own shapes through these.
    void getQuad(Vec2 corners[4], SDL_FPoint uv[4]) const;

    Sprite();
    ~Sprite() override;

protected:
    void showPlaceholder(const std::string& name);
    void drawNineSlice(Renderer* renderer, const AffineTransform& transform, SDL_Color color);
    void updateOffset();

    Texture2D* _texture = nullptr;
    SpriteFrame* _spriteFrame = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffsetFromCenter;
    Vec2 _offsetPosition;
    Size _untrimmedSize;
    bool _flippedX = false;
    bool _flippedY = false;
    bool _placeholder = false;
    bool _pictureOfParent = false;
    bool _settingRect = false;
    bool _nineSlice = false;
    Rect _capInsets;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace cocos2d
