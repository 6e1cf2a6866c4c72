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

// The median time of one plain copy of `bytes` bytes, in milliseconds; measured
// once per size and run.
inline double copyMilliseconds(std::size_t bytes) {
    static std::map<std::size_t, double> medians;
    if (const auto found = medians.find(bytes); found != medians.end()) return found->second;
    std::vector<std::uint8_t> source(bytes, 0x5A), target(bytes);
    std::vector<double> times;
    for (int i = 0; i < 201; ++i) {
        const auto started = Clock::now();
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    std::nth_element(times.begin(), times.begin() + 100, times.end());
    return medians[bytes] = times[100];
}

// Runs work once per iteration and reports its mean time in milliseconds under
// `name`, beside the time of copying copyBytes ("copy_ms") and the ratio of the
// two ("copy_ratio").
template <typename Work>
void measureAgainstCopy(benchmark::State& state, std::size_t copyBytes, const std::string& name, Work work) {
    double total = 0;
    for (auto _ : state) {
        const auto started = Clock::now();
        work();
        benchmark::ClobberMemory();
        total += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }
    const double perRun = total / static_cast<double>(state.iterations());
    const double copy = copyMilliseconds(copyBytes);
    state.counters[name] = perRun;
    state.counters["copy_ms"] = copy;
    state.counters["copy_ratio"] = perRun / copy;
}

}  // namespace tarvona::bench
