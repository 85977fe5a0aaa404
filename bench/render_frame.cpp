// Frame cost on the software backend: a busy scene of 300 turning, translucent sprites (the
// fishing game's worst case), with and without shared textures.
#include "BenchScenes.h"

using benchscenes::busyFrame;

BENCHMARK(busyFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
