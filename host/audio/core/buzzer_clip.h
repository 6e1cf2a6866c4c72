#pragma once

#include <cstdint>
#include <vector>

namespace tarvona::host {

// The start buzzer: the fundamental with its third and fifth harmonics, a
// linear rise over 4 ms and a fall over the last 6 ms, 44100 Hz mono.
// frequency in Hz (2000..4000) and duration in seconds (0.2..1.0) arrive
// clamped; n = 44100 x duration truncated.
std::vector<std::int16_t> buzzerSamples(double frequency_hz, double duration_s);

}  // namespace tarvona::host
