#pragma once

#include <string>

#include "platform/GLView.h"

namespace cocos2d {

// A view with no window: the frame is only a size, present() counts frames, and input comes from
// the test harness.
class HeadlessGLView : public GLView {
public:
    static HeadlessGLView* create(const std::string& viewName, const Size& frameSize);

    void end() override { _ended = true; }
    void present() override { ++_presentedFrames; }
    bool isEnded() const { return _ended; }

    // The offscreen renderer that draws this view's frames (the harness sets it when it draws);
    // it follows every change of the design size.
    void setRenderer(Renderer* renderer);
    void setFrameSize(float width, float height) override;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy) override;
    unsigned int getPresentedFrames() const { return _presentedFrames; }

protected:
    HeadlessGLView() = default;

private:
    void resizeRenderer();

    Renderer* _renderer = nullptr; // not owned
    bool _ended = false;
    unsigned int _presentedFrames = 0;
};

} // namespace cocos2d
