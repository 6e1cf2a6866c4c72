#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "app/training/core/easing.h"
#include "engine/core/json.h"

namespace tarvona {

// The three challenges, stored by value name, in the catalogue's order:
// a field course of three stations, a steel cascade and reflex-and-memory.
enum class ChallengeKind { field, cascade, memory };
inline constexpr std::array<std::string_view, 3> challengeKindNames{"field", "cascade", "memory"};

// Fixed facts of a challenge kind.
struct ChallengeInfo {
    std::string title;       // the scene name stored in every session and the dialog's title: "Tor terenowy" …
    std::string subtitle;    // the catalogue card's line
    std::string storageKey;  // "challenge_" + value name + "_sessions": history, rounds, zoom and laser tuning
    std::string asset;       // the backdrop: "assets/images/challenge-" + value name + "-v1.png"

    static ChallengeInfo of(ChallengeKind kind);
};

// The settings of one challenge run. The model relies on the bounds the settings
// reader admits: limit 10..180 s, size and speed 0.5..2, transition 1..5 s,
// release 0.2..3 s, cue 0.4..2 s and a sequence length of 3..6.
struct ChallengeSettings {
    double limit = 30.0;       // field: seconds per station; cascade: the run; memory: the answer after the show
    double size = 1.0;         // target size factor
    double speed = 1.0;        // tempo of the moving plates of the third field station
    double transition = 3.0;   // seconds of the travel between two field stations
    double release = 0.6;      // cascade: seconds added to 0.45 s after a hit before the next plate rises
    double cue = 0.8;          // memory: seconds each panel stays lit
    int length = 6;            // memory: panels in the sequence
    bool random = true;        // shuffle the cascade's order and the sequence

    // The eight keys in their stored order; "length" an integer, the other numbers reals.
    Json toJson() const;
    // The validating reader: every key present, of its type and within its range;
    // otherwise GameSettingsFormatError "Nieprawidłowe ustawienia sceny".
    static ChallengeSettings fromJson(const Json& map);

    friend bool operator==(const ChallengeSettings&, const ChallengeSettings&) = default;
};

}  // namespace tarvona
