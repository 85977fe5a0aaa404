#pragma once
#include "2d/Node.h"

namespace cocos2d {

class Texture2D;

// Shows its children only where the stencil node draws (or only where it does not, inverted).
// A stencil that is one axis-aligned rectangle clips with a scissor; any other shape (a polygon
// of a DrawNode, the pixels of a sprite above the alpha threshold) is applied as a mask.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return _stencil; }
    void setStencil(Node* stencil);
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }
    // Stencil pixels count where their alpha is above this (0..1); 1 = wherever the stencil draws.
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    bool hasContent() const { return !_children.empty(); }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    ClippingNode() = default;
    ~ClippingNode() override;

    bool stencilRectangle(const AffineTransform& transform, Rect* rect) const;
    void visitChildren(Renderer* renderer, const AffineTransform& transform, uint32_t flags);
    void visitMasked(Renderer* renderer, const AffineTransform& transform, uint32_t flags);
    Texture2D* targetTexture(Texture2D*& slot, Renderer* renderer, int w, int h);

    Node* _stencil = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 1.0f;
    Texture2D* _contentTarget = nullptr;
    Texture2D* _maskTarget = nullptr;
    Texture2D* _composite = nullptr;
};

} // namespace cocos2d
