#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

/// A promise about speed: one benchmark takes at most so many times as long as another of the same run. A
/// benchmark that sets the counter "peakBytes" is compared by that instead, as a promise about memory.
struct Ratio
{
    std::string title;
    /// The names of the measured benchmark and of its baseline. Several pairs give their geometric mean.
    std::vector<std::pair<std::string, std::string>> pairs;
    double goal;
};

/// Runs the registered benchmarks, then prints each ratio beside its goal. Gives the exit status for main().
int runBenchmarks(int argc, char** argv, const std::vector<Ratio>& ratios);
