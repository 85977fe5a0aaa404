#pragma once
#include "base/Ref.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <string>

namespace cocos2d {

class Texture2D;

// One picture inside a texture: its rectangle in texture pixels (for a rotated frame the
// rectangle's size is the unrotated picture size, and the picture lies turned 90 degrees
// clockwise in the texture), the offset of the trimmed picture from the centre of the original,
// and the original (untrimmed) size.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    const Rect& getRectInPixels() const { return _rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Vec2& getOffsetInPixels() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }
    const Size& getOriginalSizeInPixels() const { return _originalSize; }
    // The name it was looked up by (kept for placeholders and diagnostics).
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;
    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    std::string _name;
};

} // namespace cocos2d
