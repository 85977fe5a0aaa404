/*
 * Works out the primary screen's size from the first source that answers: an override set in code,
 * a size in the environment, SDL's desktop mode for display 0, and last a fixed fallback that is
 * logged.
 */
#include "platform/Device.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "base/ccLog.h"

namespace cocos2d {

namespace {
Size g_override;
const Size kFallbackScreen(1920.0f, 1080.0f);

bool parseSize(const char* text, Size* out)
{
    int w = 0, h = 0;
    char tail = 0;
    // The trailing %c matches only when something follows the second number, so a result of
    // exactly 2 means clean text: "1280x720" converts two items and passes, while "1280x720p"
    // converts three and is refused.
    if (!text || std::sscanf(text, "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0 || w > 100000 ||
        h > 100000)
        return false;
    *out = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}
} // namespace

void Device::setScreenSizeOverride(const Size& size) { g_override = size; }

Size Device::getScreenSize()
{
    if (g_override.width > 0.0f && g_override.height > 0.0f)
        return g_override;
    Size fromEnv;
    if (parseSize(std::getenv("QIX_SCREEN_SIZE"), &fromEnv))
        return fromEnv;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("no display to measure (%s); assuming %dx%d", SDL_GetError(), static_cast<int>(kFallbackScreen.width),
            static_cast<int>(kFallbackScreen.height));
        return kFallbackScreen;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
        log("cannot read the screen size (%s); assuming %dx%d", SDL_GetError(),
            static_cast<int>(kFallbackScreen.width), static_cast<int>(kFallbackScreen.height));
        return kFallbackScreen;
    }
    return Size(static_cast<float>(mode.w), static_cast<float>(mode.h));
}

} // namespace cocos2d
