#pragma once

#include <array>
#include <string_view>

#include "engine/core/json.h"

namespace tarvona {

// Which limit ends a walk run.
enum class PatrolLimit { time, shots };
inline constexpr std::array<std::string_view, 2> patrolLimitNames{"time", "shots"};

// The settings of a walk route (the forest patrol and every journey). Both limits
// are kept whichever one is in force.
struct PatrolSettings {
    PatrolLimit mode = PatrolLimit::time;
    double minutes = 2.0;   // time limit (time mode), 0.1..60
    double speed = 1.2;     // walking speed, metres per second, 0.5..2
    double gapMin = 3.0;    // shortest pause between two spawn attempts, seconds, 1..12
    double gapMax = 6.0;    // longest such pause, not below gapMin
    double reaction = 7.0;  // seconds an opponent takes to reach the walker (the range journey: a target's exposure)
    int shots = 30;         // shot limit (shots mode), 1..500
    int opponents = 2;      // most opponents on stage at once, 1..2
    bool sway = true;       // gentle camera sway while walking

    // The time limit in seconds.
    double seconds() const { return minutes * 60; }

    // The nine keys in their stored order: mode, minutes, shots, speed, gapMin,
    // gapMax, reaction, opponents, sway; "shots" and "opponents" integers.
    Json toJson() const;
    // The validating reader: every key present, of its type and within its range,
    // gapMin not above gapMax; otherwise GameSettingsFormatError
    // "Nieprawidłowe ustawienia patrolu".
    static PatrolSettings fromJson(const Json& map);

    friend bool operator==(const PatrolSettings&, const PatrolSettings&) = default;
};

}  // namespace tarvona
