/*
 * Asks SDL which backend stands behind a Renderer; a null Renderer, one without an SDL renderer or
 * a failed query gives "unknown" or false.
 */
#include "renderer/RendererInfo.h"

#include "renderer/Renderer.h"

#include <cstring>

namespace cocos2d {

std::string rendererBackendName(const Renderer* renderer)
{
    SDL_RendererInfo info;
    if (!renderer || !renderer->getSDLRenderer() || SDL_GetRendererInfo(renderer->getSDLRenderer(), &info) != 0 ||
        !info.name)
        return "unknown";
    return info.name;
}

bool rendererIsAccelerated(const Renderer* renderer)
{
    SDL_RendererInfo info;
    if (!renderer || !renderer->getSDLRenderer() || SDL_GetRendererInfo(renderer->getSDLRenderer(), &info) != 0)
        return false;
    // The name is tested too, so a backend called "software" counts as unaccelerated whatever its
    // flags say.
    return (info.flags & SDL_RENDERER_ACCELERATED) && !(info.flags & SDL_RENDERER_SOFTWARE) &&
           !(info.name && std::strcmp(info.name, "software") == 0);
}

} // namespace cocos2d
