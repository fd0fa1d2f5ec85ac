#pragma once
// A console reporter that also prints, after the run, how each measured benchmark compares with
// its baseline measured in the same run: "ratio <name> / <baseline> = x". Pairs are registered
// by name before the run.

#include <benchmark/benchmark.h>

#include "engine/core/Random.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string measured;
        std::string baseline;
        std::string subtract; // optional: a run whose time is taken off the measured one first
        double goal;
    };

    explicit RatioReporter(std::vector<Pair> pairs) : m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& pair : m_pairs) {
            if (!m_times.count(pair.measured) || !m_times.count(pair.baseline))
                continue;
            double measured = m_times[pair.measured];
            if (!pair.subtract.empty() && m_times.count(pair.subtract))
                measured -= m_times[pair.subtract];
            double ratio = measured / m_times[pair.baseline];
            std::printf("ratio %s / %s = %.2f (goal at most %.1f)%s\n", pair.measured.c_str(),
                        pair.baseline.c_str(), ratio, pair.goal,
                        ratio <= pair.goal ? "" : "  <-- over the goal");
        }
    }

private:
    std::vector<Pair> m_pairs;
    std::map<std::string, double> m_times;
};

// main() body for a benchmark program with ratio pairs.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Pair> pairs) {
    // Every launch does the same work (the same gates, the same run), so timings compare.
    engine::Random::FixStartSeed(0x5eed);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
