#pragma once
#include "2d/Node.h"
#include "renderer/Image.h"

#include <string>

namespace cocos2d {

class Sprite;
class Texture2D;

// An offscreen picture to draw nodes into.  Between begin() and end(), nodes visited with
// visitNode() (or with the director's renderer directly) land in the texture, in the same
// coordinates they would have on the screen.  The node itself shows the picture through its
// sprite.  Needs the director's renderer; without one it draws nothing and reads back blank.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    virtual bool initWithWidthAndHeight(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    void clear(float r, float g, float b, float a);
    // Visits a node into the texture with its own transform as if its parent sat at the origin.
    void visitNode(Node* node);

    Sprite* getSprite() const { return _sprite; }
    Texture2D* getTexture() const { return _texture; }
    // The pixels drawn so far, row 0 = top.
    Image newImage() const;
    bool saveToFile(const std::string& path) const; // PNG; a relative path goes under the writable path

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

    Texture2D* _texture = nullptr;
    Sprite* _sprite = nullptr;
    bool _begun = false;
};

} // namespace cocos2d
