// Frame cost of the busy scene (300 turning, translucent sprites over a full-screen colour layer,
// the fishing game's worst case), with and without shared textures: on the software backend, and
// on a real window (skipped without a display; run it under xvfb-run). The window variant names
// SDL's renderer in its label.
#include "BenchScenes.h"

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
