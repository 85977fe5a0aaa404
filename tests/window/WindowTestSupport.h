#pragma once

#include <SDL.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/Geometry.h"
#include "peer/Peer.h"
#include "platform/Application.h"

namespace cocos2d {
class Scene;
}

// An application whose launch opens a real window and runs `onFrame` every frame.
class WindowTestApp : public cocos2d::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { events += "background;"; }
    void applicationWillEnterForeground() override { events += "foreground;"; }
    void initGLContextAttrs() override { events += "attrs;"; }

    cocos2d::Size frameSize{1136.0f, 640.0f};
    std::function<void(int frame)> onFrame;
    std::string events;
    int frames = 0;
};

// Opens the director's window of `frameSize` at 60 frames a second on the 1136 x 640 design.
void openDesignWindow(const cocos2d::Size& frameSize);

// Pushes an SDL event of the given window-event kind for the director's window.
void pushWindowEvent(Uint8 kind);

// Pushes a left click at window pixel (x, y), y downwards, for the director's window.
void pushWindowClick(int x, int y);

// Pushes a left click where the director's window shows the design point, as the system would
// send it in window pixels, whatever the window's scale.
void clickAtDesignPoint(const cocos2d::Vec2& design);

// Draws `scene` once more and reads the window's pixels; when QIX_WINDOW_PNG_DIR names a folder
// they are saved there as `fileName`.  The size of the pixels read, in window pixels.
cocos2d::Size saveWindowFrame(cocos2d::Scene* scene, const std::string& fileName);

// The director's window as the X server shows it, through a connection of its own (as a screenshot
// tool or a window manager sees it, whatever the program's renderer believes it drew).
class ShownWindow {
public:
    ShownWindow() = default;
    ~ShownWindow();
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    // Connects to $DISPLAY and finds the director's window; false when either is missing.
    bool open();
    // Moves and resizes the window from outside, as a window manager or xdotool does.
    void moveResize(int x, int y, int w, int h);
    // Reads what the window shows now; false when the server cannot give it.
    bool grab();
    int width() const { return _w; }
    int height() const { return _h; }
    // The colour shown at window pixel (x, y), y downwards, as 0xRRGGBB (0 outside the window).
    unsigned int at(int x, int y) const;
    // The last grab as a PNG in the folder QIX_WINDOW_PNG_DIR names, when it names one.
    void save(const std::string& fileName) const;

private:
    void* _display = nullptr;
    void* _previousErrorHandler = nullptr;
    unsigned long _window = 0;
    int _w = 0, _h = 0;
    std::vector<unsigned int> _pixels;
};

// The scripted peer of `script` started on free ports of 127.0.0.1, its messages plain and its
// waits skipped; null, with `error` said, when the script does not read or the peer cannot start.
std::unique_ptr<qixpeer::Peer> startScriptedPeer(const std::string& script, std::string& error);

// Points the session at the peer's game server `server`, room `roomId`, as the user demo.
void enterPeerRoom(const qixpeer::Peer& peer, const char* server, const char* roomId);

// A private X server; the display number is the one Xvfb picks and reports.
class Xvfb {
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (_pid < 0) {
            close(fds[0]);
            return false;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        _display = ":" + number;
        return true;
    }
    ~Xvfb()
    {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    const std::string& display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

// A private X server for the director's next window, with SDL's x11 driver and the render driver
// asked for ("" the accelerated one). The end of the session ends the director and puts the
// headless settings back before the server goes.
class XvfbWindowSession {
public:
    XvfbWindowSession() = default;
    XvfbWindowSession(const XvfbWindowSession&) = delete;
    XvfbWindowSession& operator=(const XvfbWindowSession&) = delete;
    ~XvfbWindowSession();
    // False when the server does not start.
    bool start(const char* renderDriver);

private:
    Xvfb server;
};

inline bool haveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }
