#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace tarvona {

// The paces of the duel's rival.
inline constexpr std::array<std::string_view, 4> sportDifficultyNames{"adaptive", "easy", "medium", "hard"};

// The settings of one sport scene (every kind but sporting clays). The model
// relies on the bounds the settings reader admits: speed and size 0.5..2, limit
// 10..600 s, delays 0..5 s with delayMin not above delayMax, exposure 0.5..8 s,
// order a permutation of 0..5 and one of the four difficulty words.
struct SportSettings {
    double speed = 1.0;     // tempo: divides the rival's interval, speeds the star, pendulums and rails
    double size = 1.0;      // target size factor
    double limit = 60.0;    // time limit of a run, seconds
    double delayMin = 0.4;  // shortest pendulum release delay after 0.45 s, seconds
    double delayMax = 1.2;  // longest pendulum release delay after 0.45 s, seconds
    double exposure = 2.5;  // one exposure slot of the mechanical range, seconds
    bool randomOrder = false;                   // shuffle the exposure order at every reset
    std::array<int, 6> order{0, 1, 2, 3, 4, 5};  // exposure order of the mechanical targets, 0-based
    std::string difficulty = "adaptive";        // the rival's pace: one of sportDifficultyNames

    // The nine keys in their stored order; the six numbers as reals.
    Json toJson() const;
    // The validating reader: every key present, of its type and within its range;
    // otherwise GameSettingsFormatError "Nieprawidłowe ustawienia", or for an order
    // list that is not 0..5 each exactly once "Kolejność: każda liczba 1–6 dokładnie raz".
    static SportSettings fromJson(const Json& map);

    friend bool operator==(const SportSettings&, const SportSettings&) = default;
};

}  // namespace tarvona
