#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona::host {

// The host's own alert sounds, each under the name the training sounds ask for.
enum class SystemSound { pop, glass, funk, basso, ping };

// "Pop", "Glass", "Funk", "Basso" or "Ping".
std::string systemSoundName(SystemSound sound);

// The alert sound of a training "sound" word, compared exactly: "paperHit" a
// paper hit (Pop), "steelHit" a steel ring (Glass), "miss" a dull miss (Funk),
// "end" the end signal (Basso); "start" and every other word a neutral ping.
SystemSound systemSoundForTraining(std::string_view sound);

// The synthesised clip at 44100 Hz mono, the same on every call.
std::vector<std::int16_t> systemSoundSamples(SystemSound sound);

}  // namespace tarvona::host
