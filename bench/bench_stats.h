// Timing for the benchmarks: repeated samples, their median and spread, and
// one line of the report table per figure. Figures are reported, never judged:
// these machines are shared, so every figure stands next to a floor or peer
// measured in the same run.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zunar::bench {

using Clock = std::chrono::steady_clock;

struct Stats {
    double median;
    double p10;
    double p90;
    double p99;
};

inline Stats Summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) { return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))]; };
    return Stats{at(0.5), at(0.1), at(0.9), at(0.99)};
}

// Microseconds per call of `work`, one sample per batch of `calls`.
template <class Work>
std::vector<double> Sample(int batches, int calls, Work work) {
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(batches));
    for (int b = 0; b < batches; ++b) {
        const auto start = Clock::now();
        for (int c = 0; c < calls; ++c) work();
        const std::chrono::duration<double, std::micro> took = Clock::now() - start;
        samples.push_back(took.count() / calls);
    }
    return samples;
}

// Milliseconds a shell command takes, started the same way for every figure.
inline double CommandMilliseconds(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
    const std::chrono::duration<double, std::milli> took = Clock::now() - start;
    return took.count();
}

inline void PrintHeader() {
    std::printf("%-44s %12s %21s %10s %8s  %s\n", "figure", "median", "p10 - p90 (p99)", "unit", "ratio",
                "against / target");
}

inline void PrintRow(const std::string& name, const Stats& s, const char* unit, double ratio,
                     const std::string& against) {
    char spread[64];
    std::snprintf(spread, sizeof spread, "%.2f - %.2f (%.2f)", s.p10, s.p90, s.p99);
    if (ratio > 0) {
        std::printf("%-44s %12.3f %21s %10s %7.2fx  %s\n", name.c_str(), s.median, spread, unit, ratio,
                    against.c_str());
    } else {
        std::printf("%-44s %12.3f %21s %10s %8s  %s\n", name.c_str(), s.median, spread, unit, "", against.c_str());
    }
    std::fflush(stdout);
}

}  // namespace zunar::bench
