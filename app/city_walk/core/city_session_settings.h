#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace tarvona {

// Which limit ends a crowd walk run.
enum class CitySessionMode { shots, time };
inline constexpr std::array<std::string_view, 2> citySessionModeNames{"shots", "time"};

// The session limit of the crowd walk. Both limits are kept whichever one is in
// force, so switching the mode back restores the other.
struct CitySessionSettings {
    CitySessionMode mode = CitySessionMode::shots;
    int shots = 30;        // shot limit (shots mode), 1..1000; misses and no-shoots count too
    double minutes = 3.0;  // time limit (time mode), 0.1..180

    // The limit in force as the shooter reads it: "30 strzałów"; "3 min" for
    // whole minutes, else two decimals with a comma, "2,50 min".
    std::string label() const;

    // "mode", "shots" (an integer), "minutes" (a real, written with a fraction).
    Json toJson() const;
    // The validating reader: mode one of the two names, shots an integer 1..1000,
    // minutes a finite number 0.1..180, all checked whatever the mode; otherwise
    // GameSettingsFormatError "Nieprawidłowe ustawienia sesji".
    static CitySessionSettings fromJson(const Json& map);

    friend bool operator==(const CitySessionSettings&, const CitySessionSettings&) = default;
};

}  // namespace tarvona
