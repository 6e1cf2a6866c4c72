/*
 * Turns a profile name into a few numbers, and those into a shot built from pseudo-random noise
 * and a decaying sine.
 */
#include "host/audio/core/shot_clip.h"

#include <algorithm>
#include <cmath>

#include "host/audio/core/wav_clip.h"

namespace tarvona::host {

ShotProfile shotProfileFor(std::string_view loweredProfile) {
    const bool dry = loweredProfile.find("suchy") != std::string_view::npos;
    const bool muffled = loweredProfile.find("tłum") != std::string_view::npos;
    // A name with both words takes its length and gain from the dry shot but the faster decay of
    // the muffled one: 3307 samples, 42.0 and 0.4.
    return ShotProfile{
        .sampleCount = dry ? 3307 : 6174,
        .bodyDecay_per_s = muffled ? 42.0 : 30.0,
        .gain = dry ? 0.4 : (muffled ? 0.55 : 0.82),
    };
}

std::vector<std::int16_t> shotSamples(const ShotProfile& profile) {
    // The noise state is stepped with wrapping unsigned arithmetic and read as a
    // signed number; its remainder is taken in integers, truncated toward zero.
    std::uint64_t state = 0x1234ABCD;
    constexpr double thumpOmega = 515.221195188726;  // 2 pi x 82 Hz
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(profile.sampleCount));
    for (int i = 0; i < profile.sampleCount; ++i) {
        state = state * 0x27BB2EE687B0B0FDull + 0xB504F32Dull;
        const auto signedState = static_cast<std::int64_t>(state);
        // The remainder runs from -19999 to 19999, so noise reaches almost 2 in size, not 1.
        const double noise = static_cast<double>(signedState % 20000) / 10000.0;
        const double t = static_cast<double>(i) / wavClipSampleRate;
        const double body = std::exp(-profile.bodyDecay_per_s * t);
        const double thump = std::sin(thumpOmega * t) * std::exp(-24.0 * t);
        const double level = (0.72 * noise * body + 0.28 * thump) * profile.gain;
        // The limit is needed: noise near 2 at gain 0.82 gives about 0.72 x 2 x 0.82 = 1.18, which
        // would not fit 16 bits.
        samples.push_back(level >= 1.0 ? std::int16_t{32767}
                                       : static_cast<std::int16_t>(std::max(level, -1.0) * 32767.0));
    }
    return samples;
}

}  // namespace tarvona::host
