// Frame cost of the busy scene (300 turning, translucent sprites over a full-screen colour layer,
// the fishing game's worst case), with and without shared textures: on the software backend, and
// on a real window (skipped without a display; run it under xvfb-run). The window variants name
// SDL's renderer in their label. Below: built screens against bare SDL drawing the same list.
#include "BenchScenes.h"
#include "support/BareDrawList.h"
#include "support/BuiltScreens.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

using benchscenes::busyFrame;

namespace {

void busyFrameOnWindow(benchmark::State& state)
{
    benchscenes::BenchWindow window(state, 1136, 640);
    if (window.ready())
        benchscenes::busyFrameWith(state, window.renderer());
}

} // namespace

BENCHMARK(busyFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(busyFrameOnWindow)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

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

void clientFrame(cocos2d::Renderer* renderer, cocos2d::Scene* scene)
{
    renderer->beginFrame();
    scene->visit(renderer, cocos2d::AffineTransform::IDENTITY, 0);
    renderer->endFrame();
}

std::vector<cocos2d::DrawRecord> recordedList(cocos2d::Renderer* renderer, cocos2d::Scene* scene)
{
    std::vector<cocos2d::DrawRecord> list;
    renderer->setRecorder(&list);
    clientFrame(renderer, scene);
    renderer->setRecorder(nullptr);
    return list;
}

void countList(benchmark::State& state, const std::vector<cocos2d::DrawRecord>& list)
{
    int copies = 0, fills = 0, geometry = 0;
    for (const cocos2d::DrawRecord& d : list) {
        copies += d.kind == cocos2d::DrawRecord::Kind::COPY;
        fills += d.kind == cocos2d::DrawRecord::Kind::FILL;
        geometry += d.kind == cocos2d::DrawRecord::Kind::GEOMETRY;
    }
    state.counters["copies"] = copies;
    state.counters["fills"] = fills;
    state.counters["geometry"] = geometry;
}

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
    cocos2d::Renderer* renderer = built->harness()->renderer();
    const std::vector<cocos2d::DrawRecord> list = recordedList(renderer, built->scene());
    SDL_Renderer* sdl = renderer->getSDLRenderer();
    for (auto _ : state) {
        benchscreens::drawBare(sdl, list);
        SDL_RenderFlush(sdl);
    }
    countList(state, list);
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
            benchscreens::drawBare(sdl, list);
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
