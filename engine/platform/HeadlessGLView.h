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
    unsigned int getPresentedFrames() const { return _presentedFrames; }

protected:
    HeadlessGLView() = default;

private:
    bool _ended = false;
    unsigned int _presentedFrames = 0;
};

} // namespace cocos2d
