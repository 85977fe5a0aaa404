// Cost of drawing text pictures: the dozen short texts a screen's labels hold, drawn in one size
// or going back and forth between sizes of the same font file (which share one face).
#include "platform/HeadlessHarness.h"
#include "renderer/FontCache.h"
#include "renderer/Image.h"

#include "BenchScenes.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace cocos2d;

namespace {

const char* const kTexts[] = {
    "\xE7\x99\xBB\xE5\xBD\x95",                         // log in
    "\xE6\xB3\xA8\xE5\x86\x8C\xE8\xB4\xA6\xE5\x8F\xB7", // register
    "\xE8\xAE\xB0\xE4\xBD\x8F\xE5\xAF\x86\xE7\xA0\x81", // remember the password
    "demo",
    "123456",
    "\xE5\x85\xAC\xE5\x91\x8A",                         // notice
    "100%",
    "v1.0.3",
    "\xE8\xB4\xA6\xE5\x8F\xB7",                         // account
    "\xE5\xAF\x86\xE7\xA0\x81",                         // password
    "\xE9\x80\x80\xE5\x87\xBA",                         // quit
    "loading...",
};

void BM_DrawTexts(benchmark::State& state)
{
    HeadlessHarness harness;
    benchscenes::useResources();
    const int sizes[] = {20, 26, 16};
    const int kinds = static_cast<int>(state.range(0));
    Image picture;
    for (auto _ : state) {
        int i = 0;
        for (const char* s : kTexts) {
            const float size = static_cast<float>(sizes[i++ % kinds]);
            text::rasterize(s, "Fnt/chaoyuan.ttf", size, Size(0, 0), TextHAlignment::LEFT, TextVAlignment::TOP,
                            picture);
            benchmark::DoNotOptimize(picture.getData());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(std::size(kTexts)));
}
// One size, then three sizes taken in turn.
BENCHMARK(BM_DrawTexts)->Arg(1)->Arg(3);

} // namespace
