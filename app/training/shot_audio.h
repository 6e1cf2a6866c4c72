#pragma once

#include <string>

#include "app/training/core/timer_settings.h"

namespace tarvona {

// Shot and hit sounds, played by the host over the camera channel.
class TrainingShotAudio {
public:
    // The sound of one shot, when shot sounds are on and their volume is above 0.
    static void play(const TrainingTimerSettings& settings);
    // A hit sound such as "paperHit" or "steelHit" at half the shot volume, on the same condition.
    static void impact(const TrainingTimerSettings& settings, const std::string& sound);
};

}  // namespace tarvona
