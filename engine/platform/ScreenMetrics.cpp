/*
 * Answers how large the primary screen is, trying a fixed override, then SDL, then a default size.
 * SDL's video subsystem is started only for the query if it was not already running.
 */
#include "platform/ScreenMetrics.h"

#include "base/ccLog.h"

#include <SDL.h>

#include <cstring>

namespace cocos2d {

namespace {

const Size kDefaultScreen(1920.0f, 1080.0f);
Size g_override = Size::ZERO;

// A null name, meaning no driver is active, also counts as not real.
bool isRealDriver(const char* name)
{
    return name && std::strcmp(name, "dummy") != 0 && std::strcmp(name, "offscreen") != 0 &&
           std::strcmp(name, "evdev") != 0;
}

} // namespace

Size getPrimaryScreenSize()
{
    // Both sides must be positive, so a half-set override is ignored.
    if (g_override.width > 0.0f && g_override.height > 0.0f)
        return g_override;
    bool ownInit = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("Screen size: no video driver (%s); using %.0f x %.0f", SDL_GetError(), kDefaultScreen.width,
                kDefaultScreen.height);
            return kDefaultScreen;
        }
        ownInit = true;
    }
    Size size = kDefaultScreen;
    SDL_Rect bounds;
    if (isRealDriver(SDL_GetCurrentVideoDriver()) && SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 &&
        bounds.h > 0)
        size = Size(static_cast<float>(bounds.w), static_cast<float>(bounds.h));
    // Stops only what was started here; a running window keeps its video system.
    if (ownInit)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return size;
}

void setPrimaryScreenSizeOverride(const Size& size)
{
    g_override = size;
}

} // namespace cocos2d
