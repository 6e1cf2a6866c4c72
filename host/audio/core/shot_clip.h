#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarvona::host {

// The numbers of a synthesised shot, chosen by words of the lower-cased
// profile name: "suchy" (dry training) is short and quiet, "tłum" (muffled)
// decays faster, anything else is the realistic shot.
struct ShotProfile {
    int sampleCount;
    double bodyDecay_per_s;
    double gain;
};

ShotProfile shotProfileFor(std::string_view loweredProfile);

// The shot clip's samples at 44100 Hz mono: decaying noise with an 82 Hz thump.
// Every clip of one profile is identical.
std::vector<std::int16_t> shotSamples(const ShotProfile& profile);

}  // namespace tarvona::host
