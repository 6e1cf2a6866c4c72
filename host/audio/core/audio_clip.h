#pragma once

#include <cstddef>
#include <vector>

namespace tarvona::host {

// The format the host mixes into and hands to the sound output.
inline constexpr int outputSampleRate = 44100;
inline constexpr int outputChannels = 2;

// Decoded sound at its own rate and channel count: interleaved float samples
// in -1..1. The mixer converts rate and channels while it plays.
struct AudioClip {
    int sampleRate = outputSampleRate;
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double duration_s() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace tarvona::host
