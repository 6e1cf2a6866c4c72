#pragma once

// Benchmarks report their times beside a plain copy of a picture measured in the
// same run, so that results are read as ratios on any machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace tarvona::bench {

using Clock = std::chrono::steady_clock;

// The median time of runs of work, in milliseconds of TimingClock.
template <typename TimingClock = Clock, typename Work>
double medianMilliseconds(int runs, Work work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto started = TimingClock::now();
        work();
        benchmark::ClobberMemory();
        times.push_back(std::chrono::duration<double, std::milli>(TimingClock::now() - started).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

// The median time of one plain copy of `bytes` bytes, in milliseconds; measured
// once per size and run.
inline double copyMilliseconds(std::size_t bytes) {
    static std::map<std::size_t, double> medians;
    if (const auto found = medians.find(bytes); found != medians.end()) return found->second;
    std::vector<std::uint8_t> source(bytes, 0x5A), target(bytes);
    return medians[bytes] = medianMilliseconds(201, [&] {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
    });
}

// Runs work once per iteration and reports its mean time in milliseconds of
// TimingClock under `name`, beside the reference time given in milliseconds
// (`reference` + "_ms") and the ratio of the two (`reference` + "_ratio").
template <typename TimingClock = Clock, typename Work>
void measureAgainstReference(benchmark::State& state, const std::string& name, const std::string& reference,
                             double referenceMilliseconds, Work work) {
    double total = 0;
    for (auto _ : state) {
        const auto started = TimingClock::now();
        work();
        benchmark::ClobberMemory();
        total += std::chrono::duration<double, std::milli>(TimingClock::now() - started).count();
    }
    const double perRun = total / static_cast<double>(state.iterations());
    state.counters[name] = perRun;
    state.counters[reference + "_ms"] = referenceMilliseconds;
    state.counters[reference + "_ratio"] = perRun / referenceMilliseconds;
}

// The same beside the time of copying copyBytes ("copy_ms" and "copy_ratio").
template <typename Work>
void measureAgainstCopy(benchmark::State& state, std::size_t copyBytes, const std::string& name, Work work) {
    measureAgainstReference(state, name, "copy", copyMilliseconds(copyBytes), work);
}

}  // namespace tarvona::bench
