#include "platform/HeadlessGLView.h"

namespace cocos2d {

HeadlessGLView* HeadlessGLView::create(const std::string& viewName, const Size& frameSize)
{
    auto* view = new HeadlessGLView();
    view->setViewName(viewName);
    view->setFrameSize(frameSize.width, frameSize.height);
    view->autorelease();
    return view;
}

} // namespace cocos2d
