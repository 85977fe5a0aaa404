// The main of every benchmark program: a writable folder of its own unless the caller chose one,
// then the benchmarks, with the heap set as the client sets it (QIX_HEAP_DEFAULTS=1 keeps the C
// library's own, to compare the two).
#include "platform/HeapSettings.h"
#include "support/PrivateWritablePath.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (const char* defaults = std::getenv("QIX_HEAP_DEFAULTS"); !defaults || std::string(defaults) != "1")
        cocos2d::heapsettings::apply();
    usePrivateWritablePath();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
