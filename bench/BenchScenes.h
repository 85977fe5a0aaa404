#pragma once
// Pieces several benchmark programs share: the resources of the source tree, a made-up picture,
// the frames of a busy scene, and a real window for window variants.
#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "renderer/RendererInfo.h"
#include "renderer/Texture2D.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace benchscenes {

using namespace cocos2d;

// $QIX_RESOURCES, else the Resources folder of the source tree the benchmarks were built from
// (named by the build: a cached compile may give this file a name relative to the build folder,
// which would make the folder depend on where the benchmark is started).
inline void useResources()
{
    const char* over = std::getenv("QIX_RESOURCES");
    FileUtils::getInstance()->setResourceRoot(over && *over ? over : QIX_SOURCE_DIR "/Resources");
    FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
}


inline Texture2D* fishTexture(int w, int h, unsigned char shade)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = px.data() + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = shade, p[1] = static_cast<unsigned char>(x * 255 / w), p[2] = static_cast<unsigned char>(y * 255 / h);
            p[3] = (x + y) % 7 == 0 ? 0 : 255;
        }
    auto* t = new Texture2D();
    t->initWithData(px.data(), static_cast<ssize_t>(px.size()), Texture2D::PixelFormat::RGBA8888, w, h);
    return t;
}

// Frames of a busy scene, one per iteration: the scheduler and the actions step by `step`, the
// running scene is drawn when a renderer is given, and `restart` runs every `every` frames outside
// the timing.  With `drawOnly` the update is left out of the timing too, so the draw is measured
// alone. The first frame drawn, which makes and uploads the scene's pictures, is drawn before the
// timing.
template <class Restart>
void busyFrames(benchmark::State& state, float step, int every, Renderer* renderer, bool drawOnly, Restart restart)
{
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    ActionManager* actions = Director::getInstance()->getActionManager();
    Node* scene = Director::getInstance()->getRunningScene();
    if (renderer) {
        renderer->beginFrame();
        scene->visit(renderer, AffineTransform::IDENTITY, 0);
        renderer->endFrame();
    }
    int frames = 0;
    for (auto _ : state) {
        if (drawOnly)
            state.PauseTiming();
        scheduler->update(step);
        actions->update(step);
        if (drawOnly)
            state.ResumeTiming();
        if (renderer) {
            renderer->beginFrame();
            scene->visit(renderer, AffineTransform::IDENTITY, 0);
            renderer->endFrame();
        }
        if (++frames % every == 0) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
}

// A real window and its renderer for the window variants of the frame benchmarks (run them under
// xvfb-run). Without a display, video or a window renderer the benchmark is skipped with the
// reason and ready() is false; otherwise the label names SDL's renderer.
class BenchWindow {
public:
    BenchWindow(benchmark::State& state, int width, int height)
    {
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
        _window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
        _renderer = _window ? Renderer::createForWindow(_window, width, height) : nullptr;
        if (!_renderer) {
            state.SkipWithError("no window renderer");
            return;
        }
        state.SetLabel(rendererBackendName(_renderer) +
                       (rendererIsAccelerated(_renderer) ? " (accelerated)" : " (not accelerated)"));
    }
    ~BenchWindow()
    {
        delete _renderer;
        if (_window)
            SDL_DestroyWindow(_window);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;
    bool ready() const { return _renderer != nullptr; }
    Renderer* renderer() const { return _renderer; }

private:
    SDL_Window* _window = nullptr;
    Renderer* _renderer = nullptr;
};

} // namespace benchscenes
