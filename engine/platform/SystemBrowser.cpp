/*
 * Hands web addresses to the desktop's browser and text to its clipboard. An address is checked,
 * then goes either to the launch hook or to a spawned launcher process. Running launchers are kept
 * in a shared list, which a scheduler timer polls until it is empty, so failures are reported from
 * the frame loop rather than by blocking. The list and the hook have no lock, so calls belong on
 * the frame loop's thread.
 */
#include "platform/SystemBrowser.h"

#include "base/Director.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"

#include <SDL.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace cocos2d {

namespace {

BrowserLaunchHook g_launchHook;

// One started launcher that has not been collected yet, with the callback to run if it fails.
struct Launch {
    pid_t pid;
    std::function<void()> onFailure;
};
std::vector<Launch> g_children;
// Together with the address of g_children this identifies the polling timer, so scheduling,
// checking and unscheduling must use the same pair.
const char* const kWatchKey = "SystemBrowser";

// Collects the launchers that have exited (so they do not linger as zombies) and reports those
// that failed.  Polled by the frame loop while launchers run.
void reapChildren(float = 0.0f)
{
    // Callbacks are gathered here and run after the list is settled: one that opens another
    // address would add to g_children while remove_if is still walking it.
    std::vector<std::function<void()>> failed;
    g_children.erase(std::remove_if(g_children.begin(), g_children.end(),
                                    [&](const Launch& launch) {
                                        int status = 0;
                                        // WNOHANG makes the call return 0 at once while the
                                        // launcher is still running, so a frame is not held up.
                                        const pid_t done = ::waitpid(launch.pid, &status, WNOHANG);
                                        if (done == 0)
                                            return false;
                                        // Only a normal exit with status 0 is a success; death by
                                        // a signal or an error from waitpid counts as failure.
                                        const bool ok = done == launch.pid && WIFEXITED(status) &&
                                                        WEXITSTATUS(status) == 0;
                                        if (!ok) {
                                            log("openURL: the browser launcher failed (status %d)", status);
                                            if (launch.onFailure)
                                                failed.push_back(launch.onFailure);
                                        }
                                        return true;
                                    }),
                     g_children.end());
    if (g_children.empty())
        if (Director* director = Director::getInstance())
            director->getScheduler()->unschedule(kWatchKey, &g_children);
    for (const auto& report : failed)
        report();
}

void watchChildren()
{
    // One timer serves all launchers, checking five times a second, so a second launch must not
    // schedule it again.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler->isScheduled(kWatchKey, &g_children))
        scheduler->schedule([](float dt) { reapChildren(dt); }, &g_children, 0.2f, false, kWatchKey);
}

bool startProgram(const std::vector<std::string>& args, const std::function<void()>& onFailure)
{
    // Collects launchers that have already ended before a new one joins the list.
    reapChildren();
    // The pointers refer to the strings in `args`, which must stay unchanged until the spawn call
    // returns.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // The argument vector must end with a null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The launcher repeats the address, session key and all, in its own messages: they go
    // nowhere rather than to the terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The browser must not inherit our sockets and files.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    // Looks the program up in PATH. The error comes back as the return value and not through
    // errno, which is why rc goes to strerror.
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log("openURL: cannot start %s: %s", argv[0], std::strerror(rc));
        return false;
    }
    g_children.push_back({pid, onFailure});
    watchChildren();
    return true;
}

bool hasDisplay()
{
    // A variable that is set but empty counts as no display.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    size_t n = std::strlen(prefix);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool isWebAddress(const std::string& url)
{
    size_t rest = 0;
    if (startsWithNoCase(url, "http://"))
        rest = 7;
    else if (startsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return false; // no host
    for (char c : url) {
        // Unsigned, so that UTF-8 bytes of 0x80 and above do not turn negative and fall under the
        // 0x20 limit.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

bool openSystemBrowser(const std::string& url, const std::function<void()>& onFailure)
{
    if (!isWebAddress(url)) {
        // Only the scheme goes to the log: the rest may be anything.
        std::string shown = url.substr(0, std::min<size_t>(url.find(':'), 16));
        log("openURL: refused an address that is not http or https (%s...)", shown.c_str());
        return false;
    }
    std::vector<std::string> argv{"xdg-open", url};
    // The hook comes before the display check, so it also works on a machine without a screen;
    // onFailure is not used on this path.
    if (g_launchHook)
        return g_launchHook(argv);
    if (!hasDisplay()) {
        log("openURL: no display to show a browser on");
        return false;
    }
    return startProgram(argv, onFailure);
}

bool copyToClipboard(const std::string& text)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        log("clipboard: no window system to copy to");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log("clipboard: cannot copy: %s", SDL_GetError());
        return false;
    }
    return true;
}

void setBrowserLaunchHook(const BrowserLaunchHook& hook)
{
    g_launchHook = hook;
}

} // namespace cocos2d
