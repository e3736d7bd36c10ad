#include "ratios.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace {

/// Reports as usual, and remembers each benchmark's best time, or its least peak memory: other work on the
/// machine only ever adds.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    RecordingReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            // A benchmark that measures memory gives its peak as a counter, and is compared by that.
            const auto peak = run.counters.find("peakBytes");
            const double measure = peak != run.counters.end()
                                       ? peak->second.value
                                       : run.cpu_accumulated_time / static_cast<double>(run.iterations);
            double& best = m_seconds.try_emplace(run.benchmark_name(), measure).first->second;
            best = std::min(best, measure);
        }
    }

    /// Nothing when one of the benchmarks was filtered out.
    std::optional<double> measured(const Ratio& ratio) const
    {
        double product = 1;
        for (const auto& [name, baseline] : ratio.pairs) {
            if (!m_seconds.count(name) || !m_seconds.count(baseline))
                return std::nullopt;
            product *= m_seconds.at(name) / m_seconds.at(baseline);
        }
        return std::pow(product, 1 / static_cast<double>(ratio.pairs.size()));
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int runBenchmarks(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::puts("");
    for (const Ratio& ratio : ratios) {
        if (const auto value = reporter.measured(ratio))
            std::printf("%s: %.2f (goal: at most %g)\n", ratio.title.c_str(), *value, ratio.goal);
        else
            std::printf("%s: not measured\n", ratio.title.c_str());
    }
    return 0;
}
