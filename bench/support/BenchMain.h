#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>

// Runs the benchmarks given on the command line. What one of them raises (a database it cannot
// make, a service it cannot reach) ends the run with its message and status 1, not an abort.
inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        benchmark::Shutdown();
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
