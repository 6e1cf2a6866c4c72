#pragma once

// Benchmarks report their times beside plain copies of a picture measured in the
// same run, so that results are read as ratios on any machine. The copies are
// timed between the measured calls, spread over the whole run, and their median
// is the reference: a shared machine's load changes during a run, and a
// reference taken at one moment moved the ratios by about a third.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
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

// Plain copies of one size timed between the measured calls of one benchmark
// run: before about sixteen calls spread evenly over the run (every call when
// the run is shorter), with the benchmark's timing paused, `take` times
// cache-warm copies (one untimed copy first, as the reference has always been a
// copy whose bytes are in the cache), at least nine over the run. The copies
// evict what the measured work had in the cache, so the caller runs its work
// once more outside the figures before the next measured call. Times are of
// TimingClock, the clock the benchmark measures its work with.
template <typename TimingClock = Clock>
class InterleavedCopies {
public:
    // Copies of `bytes` bytes from one source.
    InterleavedCopies(const benchmark::State& state, std::size_t bytes)
        : InterleavedCopies(state, std::vector<std::vector<std::uint8_t>>(1, std::vector<std::uint8_t>(bytes, 0x5A))) {}
    // Copies from each of `sources` (all of one size) in turn.
    InterleavedCopies(const benchmark::State& state, std::vector<std::vector<std::uint8_t>> sources)
        : _sources(std::move(sources)), _target(_sources.front().size()) {
        const auto calls = std::max<std::int64_t>(1, static_cast<std::int64_t>(state.max_iterations));
        const std::int64_t points = std::min<std::int64_t>(calls, 16);
        _every = calls / points;
        _copiesAtPoint = static_cast<int>((minimumCopies + points - 1) / points);
    }

    // Whether copies are due before measured call number `call` (0-based).
    bool dueBefore(std::int64_t call) const { return call % _every == 0; }

    void take() {
        for (int i = 0; i < _copiesAtPoint; ++i) {
            copyOnce();
            const auto started = TimingClock::now();
            copyOnce();
            _times.push_back(std::chrono::duration<double, std::milli>(TimingClock::now() - started).count());
        }
    }

    // The median of the copies timed so far (none: one timed now).
    double medianMilliseconds() {
        if (_times.empty()) take();
        std::vector<double> sorted = _times;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        return sorted[sorted.size() / 2];
    }

private:
    static constexpr std::int64_t minimumCopies = 9;

    void copyOnce() {
        const std::vector<std::uint8_t>& source = _sources[_next++ % _sources.size()];
        std::memcpy(_target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(_target.data());
        benchmark::ClobberMemory();
    }

    std::vector<std::vector<std::uint8_t>> _sources;
    std::vector<std::uint8_t> _target;
    std::size_t _next = 0;
    std::int64_t _every = 1;
    int _copiesAtPoint = 1;
    std::vector<double> _times;
};

// Reports the mean time per call in milliseconds under `name`, beside the
// reference time in milliseconds (`reference` + "_ms") and the ratio of the two
// (`reference` + "_ratio").
inline void reportAgainstReference(benchmark::State& state, const std::string& name, const std::string& reference,
                                   double totalMilliseconds, double referenceMilliseconds) {
    const double perRun = totalMilliseconds / static_cast<double>(state.iterations());
    state.counters[name] = perRun;
    state.counters[reference + "_ms"] = referenceMilliseconds;
    state.counters[reference + "_ratio"] = perRun / referenceMilliseconds;
}

// Runs work once per iteration and reports its mean time in milliseconds of
// TimingClock under `name`, beside the reference time given in milliseconds.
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
    reportAgainstReference(state, name, reference, total, referenceMilliseconds);
}

// Runs work once per iteration with the copies taken between the calls (and
// work run once more outside the figures after them); each measured call is
// made by measure(work), which times it as it needs.
template <typename TimingClock, typename Work, typename Measure>
void runBetweenCopies(benchmark::State& state, InterleavedCopies<TimingClock>& copies, Work work, Measure measure) {
    std::int64_t call = 0;
    for (auto _ : state) {
        if (copies.dueBefore(call++)) {
            state.PauseTiming();
            copies.take();
            work();
            state.ResumeTiming();
        }
        measure(work);
    }
}

// Runs work as runBetweenCopies does and gives each measured call's time in
// milliseconds.
template <typename TimingClock, typename Work>
std::vector<double> timeBetweenCopies(benchmark::State& state, InterleavedCopies<TimingClock>& copies, Work work) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    runBetweenCopies(state, copies, work, [&times](Work& measured) {
        const auto started = TimingClock::now();
        measured();
        benchmark::ClobberMemory();
        times.push_back(std::chrono::duration<double, std::milli>(TimingClock::now() - started).count());
    });
    return times;
}

inline double sum(const std::vector<double>& values) {
    double total = 0;
    for (const double value : values) total += value;
    return total;
}

// Runs work once per iteration and reports its mean time beside copies of
// copyBytes interleaved with the calls ("copy_ms" and "copy_ratio").
template <typename Work>
void measureAgainstCopy(benchmark::State& state, std::size_t copyBytes, const std::string& name, Work work) {
    InterleavedCopies<> copies(state, copyBytes);
    const double total = sum(timeBetweenCopies(state, copies, work));
    reportAgainstReference(state, name, "copy", total, copies.medianMilliseconds());
}

}  // namespace tarvona::bench
