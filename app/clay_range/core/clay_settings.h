#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace tarvona {

// What ends a clay run: a number of clays, of shots, or of minutes.
enum class ClaySessionMode { targets, shots, time };
inline constexpr std::array<std::string_view, 3> claySessionModeNames{"targets", "shots", "time"};

// Where the clays fly; random picks one of the other three per clay while the
// random trajectory is on.
enum class ClayDirection { random, left, right, away };
inline constexpr std::array<std::string_view, 4> clayDirectionNames{"random", "left", "right", "away"};

// The settings of one clay run (clay range and sporting clays). The model relies
// on minInterval not above maxInterval and on positive intervals and speed, which
// the settings reader guarantees.
struct ClaySettings {
    ClaySessionMode mode = ClaySessionMode::targets;
    int count = 25;             // clays of a targets run, shots of a shots run
    double minutes = 3.0;       // length of a time run
    bool randomDelay = false;   // each launch interval drawn between the two limits
    double interval = 3.0;      // fixed launch interval, seconds
    double minInterval = 2.0;   // shortest random interval, seconds
    double maxInterval = 5.0;   // longest random interval, seconds
    double speed = 1.0;         // flight speed factor
    double clayScale = 1.0;     // clay size factor
    ClayDirection direction = ClayDirection::random;
    bool pairs = false;         // two clays per launch

    // The eleven keys in their stored order.
    Json toJson() const;
    // The validating reader: every key but "clayScale" (1.0 when missing or null)
    // present, of its type and within its range, minInterval not above
    // maxInterval; otherwise GameSettingsFormatError "Nieprawidłowe ustawienia rzutek".
    static ClaySettings fromJson(const Json& map);
    // The end condition in short: "3,0 min", "20 strzałów", "25 rzutek".
    std::string label() const;

    friend bool operator==(const ClaySettings&, const ClaySettings&) = default;
};

}  // namespace tarvona
