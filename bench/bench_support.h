#pragma once
// What the benchmark programs share: a console reporter that keeps the time of every round
// by benchmark name, medians and percentiles of samples, the ratio of a measured benchmark
// against its baseline taken round by round, and the peak resident memory of the process.
//
// Rounds: a program registers each benchmark once per round with a "/round:N" suffix and
// alternates measured and baseline, so a slow spell of the machine hits both; the ratio is
// the median of the per-round ratios. Header-only; single-threaded use.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace BenchSupport {

using BenchFn = void (*)(benchmark::State&);

// Registers every benchmark of `benches` once per round, alternating within each round, timed
// in wall-clock milliseconds for at least `minTime` seconds each.
inline void RegisterRounds(std::span<const std::pair<const char*, BenchFn>> benches, int rounds, double minTime = 0.3) {
    for (int round = 0; round < rounds; ++round)
        for (const auto& [name, fn] : benches)
            benchmark::RegisterBenchmark((std::string(name) + "/round:" + std::to_string(round)).c_str(), fn)
                ->MinTime(minTime)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
}

// Console output as usual, plus `times`: benchmark name (before the first '/') -> adjusted
// real time of each round, in the unit the benchmark was registered with.
class RoundReporter : public benchmark::ConsoleReporter {
public:
    RoundReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            times[name.substr(0, name.find('/'))].push_back(run.GetAdjustedRealTime());
        }
    }
    std::map<std::string, std::vector<double>> times;
};

// The value below which `p` percent of the samples lie (nearest rank, p in 0..100); 0 when
// there are none.
inline double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(samples.size()));
    const size_t i = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return samples[std::min(i, samples.size() - 1)];
}

inline double Median(const std::vector<double>& samples) { return Percentile(samples, 50); }

struct Ratio {
    double median = 0, lowest = 0, highest = 0;   // over the rounds
    double measured = 0, baseline = 0;            // medians of the two
    size_t rounds = 0;
};

// Round-by-round ratio measured[i] / baseline[i]; nothing when the two do not pair up (a
// filter left one out).
inline std::optional<Ratio> RoundRatio(const std::vector<double>& measured, const std::vector<double>& baseline) {
    if (measured.empty() || measured.size() != baseline.size()) return std::nullopt;
    std::vector<double> ratios;
    for (size_t i = 0; i < measured.size(); ++i) ratios.push_back(baseline[i] > 0 ? measured[i] / baseline[i] : 0);
    return Ratio{Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                 *std::max_element(ratios.begin(), ratios.end()), Median(measured), Median(baseline), ratios.size()};
}

// "ratio <label> = 1.234 (goal <= 1.3; per-round range 1.2 .. 1.3)"; `goal` may be empty.
inline void PrintRatio(const std::string& label, const Ratio& r, const std::string& goal = {}) {
    std::printf("ratio %s = %.3f (%s%sper-round range %.3f .. %.3f)\n", label.c_str(), r.median, goal.c_str(),
                goal.empty() ? "" : "; ", r.lowest, r.highest);
}

// Peak resident set size of this process so far, in KiB (Linux reports ru_maxrss in KiB).
inline long PeakRssKiB() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

}  // namespace BenchSupport
