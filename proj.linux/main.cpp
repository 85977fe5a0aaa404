// Program entry: the arguments are ignored; the application delegate runs the loop.
#include "AppDelegate.h"
#include "network/CurlLibrary.h"
#include "platform/HeapSettings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int, char**)
{
    // QIX_HEAP_DEFAULTS=1 keeps the C library's own (to compare the two).
    if (const char* defaults = std::getenv("QIX_HEAP_DEFAULTS"); !defaults || std::string(defaults) != "1")
        cocos2d::heapsettings::apply();
    if (!cocos2d::Application::hasDisplay()) {
        std::fprintf(stderr, "no display: DISPLAY and WAYLAND_DISPLAY are not set, so no window can be shown "
                             "(start the client from a desktop session, or under xvfb-run)\n");
        return 1;
    }
    // Before any other thread exists, while loading it may still set up the environment it needs.
    cocos2d::network::curl::load();
    AppDelegate app;
    return cocos2d::Application::getInstance()->run();
}
