#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {

// Opens a web address in the user's browser through xdg-open, started directly with an argument
// vector (no shell).  Only http:// and https:// addresses with a host and without spaces or
// control characters are opened; anything else is refused with a log line.  Returns whether the
// browser was started (or, with a launch hook set, what the hook returned).  Without a display
// (neither DISPLAY nor WAYLAND_DISPLAY set) nothing is started.  `onFailure`, when given, runs
// later on the frame loop if the started launcher ends with a failure status (for example when it
// finds no browser); a launch that fails at once is only reported by the return value.
bool openSystemBrowser(const std::string& url, const std::function<void()>& onFailure = {});

// True when `url` is an address openSystemBrowser accepts.
bool isWebAddress(const std::string& url);

// Puts `text` on the desktop's clipboard (needs the window's video system); false, with a log
// line that does not repeat the text, when there is no clipboard to put it on.
bool copyToClipboard(const std::string& text);

// Tests set this to see the argument vector instead of starting a program; an empty function
// restores the real launch.
using BrowserLaunchHook = std::function<bool(const std::vector<std::string>& argv)>;
void setBrowserLaunchHook(const BrowserLaunchHook& hook);

} // namespace cocos2d
