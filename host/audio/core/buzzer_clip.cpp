/*
 * Synthesises a buzzer tone sample by sample, as a sum of three sines under a linear envelope.
 */
#include "host/audio/core/buzzer_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/checked_convert.h"
#include "host/audio/core/wav_clip.h"

namespace tarvona::host {

std::vector<std::int16_t> buzzerSamples(double frequency_hz, double duration_s) {
    const auto count = clampTruncate<std::int64_t>(wavClipSampleRate * duration_s);
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    const double omega = 2.0 * std::numbers::pi * frequency_hz;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / wavClipSampleRate;
        const double x = omega * t;
        // The weights add up to 0.98, so with the factor 26000 a sample stays within 25480, below
        // the 16-bit limit.
        const double s = 0.7 * std::sin(x) + 0.2 * std::sin(3 * x) + 0.08 * std::sin(5 * x);
        // The smallest term wins: 0 at t = 0, 0.5 at 2 ms, then 1.0 until the fall begins.
        const double e = std::min({(duration_s - t) / 0.006, t / 0.004, 1.0});
        samples.push_back(clampTruncate<std::int16_t>(e * s * 26000));
    }
    return samples;
}

}  // namespace tarvona::host
