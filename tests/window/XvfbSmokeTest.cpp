// Opens the real window on a private X server. Skipped when Xvfb is not installed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "WindowTestSupport.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"

using namespace cocos2d;

namespace {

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

bool haveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

} // namespace

TEST(XvfbSmoke, WindowPresentsFramesAndClosesCleanly)
{
    if (!haveXvfb())
        GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.start());
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Director::destroyInstance();

    GLViewImpl* view = nullptr;
    {
        WindowTestApp app;
        app.onFrame = [&](int frame) {
            if (frame == 1) {
                view = static_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
                view->retain();
            }
            if (frame == 5)
                pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        };
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.frames, 6); // the close is polled, and its frame finished, one frame later
        EXPECT_EQ(app.events, "attrs;launch;"); // opening the window is no trip to the background
    }
    ASSERT_NE(view, nullptr);
    EXPECT_GE(view->getPresentedFrames(), 5u);
    EXPECT_FALSE(view->isOpenGLReady()); // the window is gone
    view->release();
    Director::destroyInstance();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}
