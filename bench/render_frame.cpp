// Frame cost of the busy scene (300 turning, translucent sprites over a full-screen colour layer,
// the fishing game's worst case), with and without shared textures: on the software backend, and
// on a real window (skipped without a display; run it under xvfb-run). The window variant names
// SDL's renderer in its label.
#include "BenchScenes.h"
#include "renderer/RendererInfo.h"

#include <SDL.h>

#include <cstdlib>

using benchscenes::busyFrame;

namespace {

void busyFrameOnWindow(benchmark::State& state)
{
    using namespace cocos2d;
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "dummy")
        setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1136, 640, 0);
    Renderer* renderer = window ? Renderer::createForWindow(window, 1136, 640) : nullptr;
    if (!renderer) {
        if (window)
            SDL_DestroyWindow(window);
        state.SkipWithError("no window renderer");
        return;
    }
    state.SetLabel(rendererBackendName(renderer) + (rendererIsAccelerated(renderer) ? " (accelerated)" : " (not accelerated)"));
    benchscenes::busyFrameWith(state, renderer);
    delete renderer;
    SDL_DestroyWindow(window);
}

} // namespace

BENCHMARK(busyFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(busyFrameOnWindow)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
