#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/calibration/core/laser_detection_settings.h"
#include "engine/core/file_store.h"

namespace tarvona {

// The detector settings stored per scene key in "laser_tuning_scenes.json", and
// the switch of a scene's detector, picture and camera settings. Static members
// only; main thread only.
class LaserTuningStore {
public:
    LaserTuningStore() = delete;

    static std::string file();
    // Scene key of the newest activation.
    static const std::optional<QString>& activeSceneKey();
    static std::int64_t activationGeneration();

    // Switches the scene's picture and camera settings and puts its stored detector
    // settings (else its defaults) in force. Several activations requested in one
    // turn of the event loop collapse into the last; done runs once this activation
    // has finished or been overtaken.
    static void activate(const std::optional<QString>& key, std::function<void()> done = {});

    // The settings stored for key, or nothing.
    static void load(const QString& key, std::function<void(std::shared_ptr<const LaserDetectionSettings>)> done);

    // Stores settings for one scene key, keeping every other scene's entry. Writes
    // run one after another, each reading the file afresh; done gets this write's outcome.
    // Without settings nothing is written and done gets a failed outcome.
    static void _update(const QString& key, const std::shared_ptr<const LaserDetectionSettings>& settings,
                        std::function<void(WriteOutcome)> done = {});
};

}  // namespace tarvona
