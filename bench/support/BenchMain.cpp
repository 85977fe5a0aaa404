// The main of every benchmark program: a writable folder of its own unless the caller chose one,
// then the benchmarks.
#include "support/PrivateWritablePath.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    usePrivateWritablePath();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
