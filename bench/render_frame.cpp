// Frame cost of the busy scene (300 turning, translucent sprites over a full-screen colour layer,
// the fishing game's worst case), with and without shared textures: on the software backend, and
// on a real window (skipped without a display; run it under xvfb-run), each beside bare SDL
// drawing the same list. The window variants name SDL's renderer in their label. Below: built
// screens against bare SDL drawing the same list.
#include "BenchScenes.h"
#include "support/BareDrawList.h"
#include "support/BuiltScreens.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using namespace cocos2d;

// The busy scene drawn by the given renderer (which the caller owns), its sprites turned a little
// further every frame; with `bare`, one frame's list drawn again with bare SDL calls instead.
void busyFrameWith(benchmark::State& state, Renderer* renderer, bool bare, bool onWindow)
{
    const int textureCount = static_cast<int>(state.range(0));
    Director::getInstance()->setRenderer(renderer);
    std::vector<Texture2D*> textures;
    for (int i = 0; i < textureCount; ++i)
        textures.push_back(benchscenes::fishTexture(64, 40, static_cast<unsigned char>(40 * i)));
    Node* root = Node::create();
    root->retain();
    root->addChild(LayerColor::create(Color4B(10, 40, 90, 255), 1136, 640));
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 300; ++i) {
        Sprite* s = Sprite::createWithTexture(textures[static_cast<size_t>(i % textureCount)]);
        s->setPosition(static_cast<float>((i * 37) % 1136), static_cast<float>((i * 53) % 640));
        s->setOpacity(static_cast<GLubyte>(120 + i % 135));
        s->setScale(0.8f + (i % 5) * 0.1f);
        s->setRotation(static_cast<float>(i));
        root->addChild(s);
        sprites.push_back(s);
    }
    if (bare) {
        benchbare::bareFrames(state, renderer, root, onWindow);
    } else {
        float angle = 0;
        for (auto _ : state) {
            angle += 3;
            for (size_t i = 0; i < sprites.size(); ++i)
                sprites[i]->setRotation(angle + static_cast<float>(i));
            benchbare::clientFrame(renderer, root);
        }
        state.counters["draw_calls"] = renderer->getDrawCalls();
    }
    root->release();
    for (Texture2D* t : textures)
        t->release();
    Director::getInstance()->setRenderer(nullptr);
    Director::destroyInstance();
}

void busyFrame(benchmark::State& state, bool bare)
{
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    busyFrameWith(state, renderer, bare, false);
    delete renderer;
}

void busyFrameOnWindow(benchmark::State& state, bool bare)
{
    benchscenes::BenchWindow window(state, 1136, 640);
    if (window.ready())
        busyFrameWith(state, window.renderer(), bare, true);
}

} // namespace

BENCHMARK_CAPTURE(busyFrame, client, false)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(busyFrame, bare, true)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(busyFrameOnWindow, client, false)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(busyFrameOnWindow, bare, true)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Built screens (the hall, a baccarat result, a Dou Di Zhu hand in play) drawn headless the usual
// way and with every quad as triangles (as the client drew before), beside the same frame's list
// of primitives drawn with bare SDL calls on the same software renderer. On a window (run under
// xvfb-run) the client's frame and the bare list are presented; CPU time counts every thread, as
// a GL driver rasterises on threads of its own. Each screen is built once and kept while its
// benchmarks run.
namespace {

using benchscreens::Screen;

benchscreens::BuiltScreen* screenFor(Screen screen, bool draw)
{
    // The last one is left to the end of the process: torn down after the engine's own statics
    // it would free twice.
    static benchscreens::BuiltScreen* built = nullptr;
    static Screen builtScreen = Screen::HALL;
    static bool builtDraw = false;
    if (!built || builtScreen != screen || builtDraw != draw) {
        delete built;
        built = new benchscreens::BuiltScreen(screen, draw);
        builtScreen = screen;
        builtDraw = draw;
    }
    return built;
}

using benchbare::clientFrame;
using benchbare::countList;
using benchbare::recordedList;

void ScreenFrame(benchmark::State& state, Screen screen, bool geometryOnly)
{
    benchscreens::BuiltScreen* built = screenFor(screen, true);
    if (!built->ok()) {
        state.SkipWithError(built->error().c_str());
        return;
    }
    cocos2d::Renderer* renderer = built->harness()->renderer();
    renderer->setGeometryOnly(geometryOnly);
    clientFrame(renderer, built->scene());
    for (auto _ : state) {
        clientFrame(renderer, built->scene());
        SDL_RenderFlush(renderer->getSDLRenderer());
    }
    state.counters["draw_calls"] = renderer->getDrawCalls();
    renderer->setGeometryOnly(false);
}

void BareScreenList(benchmark::State& state, Screen screen)
{
    benchscreens::BuiltScreen* built = screenFor(screen, true);
    if (!built->ok()) {
        state.SkipWithError(built->error().c_str());
        return;
    }
    benchbare::bareFrames(state, built->harness()->renderer(), built->scene(), false);
}

enum class Drawn { CLIENT, TRIANGLES_ONLY, BARE };

void WindowScreenFrame(benchmark::State& state, Screen screen, Drawn drawn)
{
    using namespace cocos2d;
    benchscreens::BuiltScreen* built = screenFor(screen, false);
    if (!built->ok()) {
        state.SkipWithError(built->error().c_str());
        return;
    }
    benchscenes::BenchWindow window(state, 1136, 640);
    if (!window.ready())
        return;
    Renderer* renderer = window.renderer();
    Director::getInstance()->setRenderer(renderer);
    const std::vector<DrawRecord> list = recordedList(renderer, built->scene());
    SDL_Renderer* sdl = renderer->getSDLRenderer();
    renderer->setGeometryOnly(drawn == Drawn::TRIANGLES_ONLY);
    for (auto _ : state) {
        if (drawn == Drawn::BARE) {
            benchbare::drawBare(sdl, list);
            SDL_RenderPresent(sdl);
        } else {
            clientFrame(renderer, built->scene());
        }
    }
    countList(state, list);
    Director::getInstance()->setRenderer(nullptr);
}

// An idle screen on a real window, the way the client's loop runs it: a frame every 1/60 s
// through the director (which rests when nothing changed), or drawn and presented every frame as
// before, beside a bare SDL program's idle loop (clear and present) on the same window. Reported:
// the process's share of a core over 3 s (every thread: a GL driver draws on its own).
enum class Idle { RESTING, EVERY_FRAME, BARE };

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void WindowScreenIdle(benchmark::State& state, Screen screen, Idle idle)
{
    using namespace cocos2d;
    benchscreens::BuiltScreen* built = screenFor(screen, false);
    if (!built->ok()) {
        state.SkipWithError(built->error().c_str());
        return;
    }
    benchscenes::BenchWindow window(state, 1136, 640);
    if (!window.ready())
        return;
    Director* director = Director::getInstance();
    director->setRenderer(window.renderer());
    director->setSkipUnchangedFrames(idle == Idle::RESTING);
    SDL_Renderer* sdl = window.renderer()->getSDLRenderer();
    const auto frame = [&] {
        SDL_PumpEvents();
        if (idle == Idle::BARE) {
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            SDL_RenderPresent(sdl);
        } else {
            director->mainLoop(1.0f / 60);
        }
        SDL_Delay(16);
    };
    for (int i = 0; i < 30; ++i) // settle
        frame();
    const unsigned drawnBefore = director->getDrawnFrames();
    std::vector<double> shares; // one per 3-s round; the median is reported
    for (auto _ : state) {
        const double cpu = processSeconds();
        const Uint64 start = SDL_GetTicks64();
        while (SDL_GetTicks64() - start < 3000)
            frame();
        shares.push_back((processSeconds() - cpu) / (static_cast<double>(SDL_GetTicks64() - start) / 1000.0));
    }
    std::sort(shares.begin(), shares.end());
    state.counters["cpu_percent"] = shares.empty() ? 0.0 : shares[shares.size() / 2] * 100.0;
    state.counters["frames_drawn"] = director->getDrawnFrames() - drawnBefore;
    director->setSkipUnchangedFrames(true);
    director->setRenderer(nullptr);
}

} // namespace

BENCHMARK_CAPTURE(WindowScreenIdle, hall_resting, Screen::HALL, Idle::RESTING)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowScreenIdle, hall_every_frame, Screen::HALL, Idle::EVERY_FRAME)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowScreenIdle, bare_window, Screen::HALL, Idle::BARE)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(ScreenFrame, hall, Screen::HALL, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenFrame, hall_triangles_only, Screen::HALL, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareScreenList, hall, Screen::HALL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenFrame, baccarat_result, Screen::BACCARAT_RESULT, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenFrame, baccarat_result_triangles_only, Screen::BACCARAT_RESULT, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareScreenList, baccarat_result, Screen::BACCARAT_RESULT)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenFrame, ddz_mid_hand, Screen::DDZ_MID_HAND, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenFrame, ddz_mid_hand_triangles_only, Screen::DDZ_MID_HAND, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareScreenList, ddz_mid_hand, Screen::DDZ_MID_HAND)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowScreenFrame, hall, Screen::HALL, Drawn::CLIENT)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowScreenFrame, hall_triangles_only, Screen::HALL, Drawn::TRIANGLES_ONLY)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowScreenFrame, hall_bare, Screen::HALL, Drawn::BARE)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowScreenFrame, baccarat_result, Screen::BACCARAT_RESULT, Drawn::CLIENT)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowScreenFrame, baccarat_result_triangles_only, Screen::BACCARAT_RESULT, Drawn::TRIANGLES_ONLY)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowScreenFrame, baccarat_result_bare, Screen::BACCARAT_RESULT, Drawn::BARE)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
