#pragma once

#include <optional>
#include <string>

#include "engine/core/json.h"

namespace tarvona {

// One shot of an animated scene, built by name:
//   ArenaShot{.number = 2, .time = 1.4, .split = 0.6, .target = 3, .source = "laser"}
// An immutable value once recorded.
struct ArenaShot {
    bool noShoot = false;                  // hit something the game marks as not to be shot
    std::optional<double> reactionTime{};  // seconds, where the game measures one
    std::optional<int> points{};           // points the game gave this shot
    std::optional<double> x{};             // position on the game's target, in the game's unit
    std::optional<double> y{};
    int number = 0;                 // 1 for the first shot of the run, then consecutive
    double time = 0;                // run time of the shot, seconds
    std::optional<double> split{};  // seconds since the previous shot; none for the first
    std::optional<int> target{};    // index of the target hit; none for a miss
    std::string source{};           // "mouse", "laser" or "demo"

    // Keys in the stored order; "noShoot" and the optional values only when
    // present, "split" and "target" always (null when absent).
    Json toJson() const;
    // Throws ArenaRecordTypeError for a value of another type: "number" and
    // "target" must be JSON integers, "points" a number that is cut toward zero;
    // an absent or null optional key gives its default.
    static ArenaShot fromJson(const Json& object);

    friend bool operator==(const ArenaShot&, const ArenaShot&) = default;
};

}  // namespace tarvona
