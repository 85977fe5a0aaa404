/*
 * Keeps an attached renderer's design size equal to the view's: attaching a renderer, changing the
 * frame and changing the design resolution all end in resizeRenderer().
 */
#include "platform/HeadlessGLView.h"

#include "renderer/Renderer.h"

#include <cmath>

namespace cocos2d {

HeadlessGLView* HeadlessGLView::create(const std::string& viewName, const Size& frameSize)
{
    auto* view = new HeadlessGLView();
    view->setViewName(viewName);
    view->setFrameSize(frameSize.width, frameSize.height);
    view->autorelease();
    return view;
}

void HeadlessGLView::setRenderer(Renderer* renderer)
{
    _renderer = renderer;
    resizeRenderer();
}

void HeadlessGLView::setFrameSize(float width, float height)
{
    GLView::setFrameSize(width, height);
    resizeRenderer(); // a fixed-width or fixed-height policy changes the design size with the frame
}

void HeadlessGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    GLView::setDesignResolutionSize(width, height, policy);
    resizeRenderer();
}

void HeadlessGLView::resizeRenderer()
{
    // create() already comes through here by way of setFrameSize(), before a renderer can be
    // attached.
    if (!_renderer)
        return;
    const Size& design = getDesignResolutionSize();
    const long w = std::lround(design.width), h = std::lround(design.height);
    // The comparison is between rounded sizes, so a design width of 1136.2 leaves a renderer at
    // 1136 alone. A size with a zero or negative side is not passed on.
    if (w > 0 && h > 0 && (w != _renderer->getDesignWidth() || h != _renderer->getDesignHeight()))
        _renderer->setDesignSize(static_cast<int>(w), static_cast<int>(h));
}

} // namespace cocos2d
