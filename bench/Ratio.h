#pragma once
// A console reporter that also prints, after the run, how each measured benchmark compares with
// its baseline measured in the same run: "ratio <name> / <baseline> = median x (min a, max b,
// n repetitions)". The ratio is taken per repetition (the i-th run of the measured benchmark
// against the i-th run of its baseline), so interleaved repetitions give pairs measured close
// together in time; the median of those ratios is the figure, min and max show the noise.
// Pairs are registered by name before the run.
//
// RunWithRatios runs five interleaved repetitions unless the command line asks for others, and
// shows only the aggregates (median, mean, ...) on the console. The per-repetition runs still
// reach this reporter, also with --benchmark_report_aggregates_only or
// --benchmark_display_aggregates_only, which only choose what the console shows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string measured;
        std::string baseline;
        std::string subtract; // optional: a run whose time is taken off the measured one first
        double goal;
    };

    // A figure a benchmark reports itself as a counter (simulated seconds per wall second,
    // allocations per frame), summarised the same way across repetitions.
    struct Figure {
        std::string benchmark;
        std::string counter;
        double goal;
        bool atLeast; // the goal is a floor (else a ceiling)
    };

    RatioReporter(std::vector<Pair> pairs, std::vector<Figure> figures, bool showAggregatesOnly)
        : m_pairs(std::move(pairs)), m_figures(std::move(figures)), m_showAggregatesOnly(showAggregatesOnly) {
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const auto& run : runs) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (!aggregate && !run.error_occurred) {
                auto& times = m_times[run.run_name.str()];
                const auto index = static_cast<std::size_t>(std::max<std::int64_t>(run.repetition_index, 0));
                if (times.size() <= index)
                    times.resize(index + 1, -1.0);
                times[index] = run.GetAdjustedRealTime();
                for (const auto& [counter, value] : run.counters)
                    m_counters[run.run_name.str() + "#" + counter].push_back(value.value);
            }
            if (aggregate || !m_showAggregatesOnly || run.repetitions <= 1)
                shown.push_back(run);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& pair : m_pairs)
            PrintRatio(pair);
        for (const auto& figure : m_figures)
            PrintFigure(figure);
    }

    // The ratio of each repetition pair (measured - subtract) / baseline; repetitions missing on
    // either side are left out.
    std::vector<double> RatiosOf(const Pair& pair) const {
        std::vector<double> ratios;
        const auto measured = m_times.find(pair.measured);
        const auto baseline = m_times.find(pair.baseline);
        const auto subtract = pair.subtract.empty() ? m_times.end() : m_times.find(pair.subtract);
        if (measured == m_times.end() || baseline == m_times.end())
            return ratios;
        if (!pair.subtract.empty() && subtract == m_times.end())
            return ratios;
        for (std::size_t i = 0; i < measured->second.size() && i < baseline->second.size(); ++i) {
            double time = measured->second[i];
            const double base = baseline->second[i];
            if (time < 0.0 || base <= 0.0)
                continue;
            if (subtract != m_times.end()) {
                if (i >= subtract->second.size() || subtract->second[i] < 0.0)
                    continue;
                time -= subtract->second[i];
            }
            ratios.push_back(time / base);
        }
        return ratios;
    }

private:
    // "<what> = median (min, max, n repetitions; goal ...)".
    static void PrintSummary(const char* what, const std::string& name, std::vector<double> values,
                             double goal, bool atLeast) {
        if (values.empty()) {
            std::printf("%s %s: not measured in this run\n", what, name.c_str());
            return;
        }
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
        const bool met = atLeast ? median >= goal : median <= goal;
        std::printf("%s %s = %.2f (min %.2f, max %.2f, %zu repetitions; goal at %s %.2f)%s\n", what,
                    name.c_str(), median, values.front(), values.back(), n, atLeast ? "least" : "most", goal,
                    met ? "" : "  <-- misses the goal");
    }

    void PrintRatio(const Pair& pair) const {
        const std::string name =
            pair.measured + (pair.subtract.empty() ? "" : " - " + pair.subtract) + " / " + pair.baseline;
        PrintSummary("ratio", name, RatiosOf(pair), pair.goal, false);
    }

    void PrintFigure(const Figure& figure) const {
        const auto found = m_counters.find(figure.benchmark + "#" + figure.counter);
        PrintSummary("figure", figure.benchmark + " " + figure.counter,
                     found == m_counters.end() ? std::vector<double>{} : found->second, figure.goal,
                     figure.atLeast);
    }

    std::vector<Pair> m_pairs;
    std::vector<Figure> m_figures;
    bool m_showAggregatesOnly;
    std::map<std::string, std::vector<double>> m_counters; // per run name and counter
    std::map<std::string, std::vector<double>> m_times;    // per run name, by repetition
};

namespace detail {
inline bool HasFlag(const std::vector<char*>& arguments, const char* flag) {
    const std::size_t length = std::strlen(flag);
    return std::any_of(arguments.begin(), arguments.end(), [&](const char* argument) {
        return std::strncmp(argument, flag, length) == 0 &&
               (argument[length] == '\0' || argument[length] == '=');
    });
}
// True for "--flag", "--flag=true" or "--flag=1"; the argument is taken out of the list.
inline bool TakeBoolFlag(std::vector<char*>& arguments, const char* flag) {
    const std::size_t length = std::strlen(flag);
    bool value = false;
    std::erase_if(arguments, [&](const char* argument) {
        if (std::strncmp(argument, flag, length) != 0)
            return false;
        const char* rest = argument + length;
        if (*rest == '\0')
            value = true;
        else if (*rest == '=')
            value = std::strcmp(rest + 1, "true") == 0 || std::strcmp(rest + 1, "1") == 0;
        else
            return false;
        return true;
    });
    return value;
}
} // namespace detail

// main() body for a benchmark program with ratio pairs (and figures).
inline int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Pair> pairs,
                         std::vector<RatioReporter::Figure> figures = {}) {
    // Every launch does the same work (the same gates, the same run), so timings compare.
    engine::Random::FixStartSeed(0x5eed);
    std::vector<char*> arguments(argv, argv + argc);
    // The reporter needs every repetition: aggregates-only becomes a choice of what is shown.
    bool aggregatesOnly = detail::TakeBoolFlag(arguments, "--benchmark_report_aggregates_only");
    aggregatesOnly = detail::TakeBoolFlag(arguments, "--benchmark_display_aggregates_only") || aggregatesOnly;
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    if (!detail::HasFlag(arguments, "--benchmark_repetitions")) {
        arguments.push_back(repetitions);
        aggregatesOnly = true;
        if (!detail::HasFlag(arguments, "--benchmark_enable_random_interleaving"))
            arguments.push_back(interleaving);
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter(std::move(pairs), std::move(figures), aggregatesOnly);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
