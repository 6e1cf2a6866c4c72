#pragma once

#include <cstdint>
#include <vector>

namespace tarvona::host {

// The sample rate of every clip the host synthesises (buzzer, shot, system sounds).
inline constexpr int wavClipSampleRate = 44100;

// An in-memory WAV file: the 44-byte RIFF/WAVE header of 16-bit PCM, mono,
// 44100 Hz, then the samples; every number little-endian.
std::vector<std::uint8_t> wavClip(const std::vector<std::int16_t>& samples);

}  // namespace tarvona::host
