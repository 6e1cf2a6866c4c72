#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/seeded_random.h"

namespace tarvona {

// Where the run's result panel lies on a training screen.
enum class TrainingHudLayout { overlay, bottom, hidden };

const char* trainingHudLayoutName(TrainingHudLayout layout);

// A value of the wrong JSON type in the timer settings.
struct TimerSettingsFormatError {
    std::string message;
};

// The settings every training screen shares: distance and picture width, the
// start signal, the result panel, the shot sound and the rounds chosen per scene.
struct TrainingTimerSettings {
    double shooterDistanceMeters = 3;
    double imageWidthMeters = 3;
    bool distanceCalibrated = false;
    bool voice = true;
    double volume = 0.7;
    double voiceVolume = 0.8;
    bool randomDelay = true;
    double fixedDelay = 3;
    double minimumDelay = 2;
    double maximumDelay = 4;
    double frequency = 3000;
    double beepDuration = 0.5;
    TrainingHudLayout hud = TrainingHudLayout::overlay;
    bool recentShots = true;
    bool shotSound = true;
    double shotVolume = 0.7;
    // Rounds per scene key, in file order.
    std::vector<std::pair<std::string, int>> sceneRounds;

    bool operator==(const TrainingTimerSettings&) const = default;

    Json toJson() const;
    // Clamps numbers into range; fails only on a value of the wrong JSON type.
    static TrainingTimerSettings fromJson(const Json& object);

    struct Changes {
        std::optional<double> shooterDistanceMeters = std::nullopt;
        std::optional<double> imageWidthMeters = std::nullopt;
        std::optional<bool> distanceCalibrated = std::nullopt;
        std::optional<bool> voice = std::nullopt;
        std::optional<double> volume = std::nullopt;
        std::optional<double> voiceVolume = std::nullopt;
        std::optional<bool> randomDelay = std::nullopt;
        std::optional<double> fixedDelay = std::nullopt;
        std::optional<double> minimumDelay = std::nullopt;
        std::optional<double> maximumDelay = std::nullopt;
        std::optional<double> frequency = std::nullopt;
        std::optional<double> beepDuration = std::nullopt;
        std::optional<TrainingHudLayout> hud = std::nullopt;
        std::optional<bool> recentShots = std::nullopt;
        std::optional<bool> shotSound = std::nullopt;
        std::optional<double> shotVolume = std::nullopt;
        std::optional<std::vector<std::pair<std::string, int>>> sceneRounds = std::nullopt;
    };
    TrainingTimerSettings copyWith(const Changes& changes) const;

    // Seconds between the ready call and the beep. A random delay is drawn between
    // the shorter and the longer of the two stored bounds, so a minimum above the
    // maximum still gives a delay inside the stored values.
    double chooseDelay(SeededRandom& random) const;
    int roundsFor(const std::string& sceneKey) const;
    TrainingTimerSettings withSceneRounds(const std::string& sceneKey, int rounds) const;
};

}  // namespace tarvona
