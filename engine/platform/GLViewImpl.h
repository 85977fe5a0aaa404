#pragma once

#include <string>

#include "platform/GLView.h"

struct SDL_Window;

namespace cocos2d {

// The desktop window (SDL2). Window events become the GLView input calls: the left button is also
// touch 0, wheel and every button are mouse events, keys map to engine key codes, committed text
// goes to the focused text field. Minimise and restore reach the Application; closing the window
// ends the Director. A window exposed or resized is drawn again at the next frame (a resized one,
// like a new one, for a few frames), and a resized one maps its input through its new view port. When no window can be opened the view still exists but reports
// isOpenGLReady() == false.
class GLViewImpl : public GLView {
public:
    static GLViewImpl* create(const std::string& viewName);
    static GLViewImpl* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f,
                                      bool resizable = false);

    ~GLViewImpl() override;

    bool isOpenGLReady() override { return _window != nullptr; }
    void end() override;
    void pollEvents() override;
    void present() override;
    bool windowShouldClose() override { return _shouldClose; }
    Renderer* getRenderer() const override { return _renderer; }
    void setIMEKeyboardState(bool open) override;
    void setCursorVisible(bool visible) override;
    void setViewName(const std::string& name) override;
    void setFrameSize(float width, float height) override;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy) override;

    float getFrameZoomFactor() const { return _zoom; }
    SDL_Window* getWindow() const { return _window; }
    unsigned int getPresentedFrames() const { return _presentedFrames; }

protected:
    GLViewImpl() = default;
    bool initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor, bool resizable);

private:
    void handleWindowEvent(int event);
    // The window took a new size (a window manager may resize it whatever the program asked):
    // the letter-boxed view port and with it the mapping of input follow it.
    void windowResized();
    // The design size the renderer draws at follows the view's (fixed-width or fixed-height
    // policies change it with the frame).
    void resizeRenderer();
    // A window that took a new size is drawn whole for its next few frames: a GL driver may draw
    // the first of them into buffers of the old size, and a still picture would stay that way.
    void sizeChanged() { _unsettledFrames = kSettleFrames; }
    // A mouse position of an event for `windowID`, in frame pixels.
    Vec2 toFramePixels(unsigned int windowID, int x, int y) const;

    SDL_Window* _window = nullptr;
    Renderer* _renderer = nullptr;
    float _zoom = 1.0f;
    bool _shouldClose = false;
    bool _ownsVideo = false;
    unsigned int _presentedFrames = 0;
    static constexpr int kSettleFrames = 3;
    int _unsettledFrames = 0;
};

} // namespace cocos2d
