#include "app/calibration/laser_tuning_store.h"

#include <QObject>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_hardware_controller.h"
#include "app/calibration/laser_detection_runtime.h"
#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/core/storage_paths.h"
#include "engine/file_tasks.h"
#include "engine/main_thread.h"

namespace tarvona {
namespace {

struct State {
    std::optional<QString> activeSceneKey;
    std::int64_t activationGeneration = 0;
    QObject context;  // completions of file work are delivered while it lives
    // Touched only on the file queue.
    std::shared_ptr<UnreadableFileKeeper> keeper = std::make_shared<UnreadableFileKeeper>();
};

State& state() {
    static State* s = new State();  // lives as long as the process
    return *s;
}

// The file's object; a missing, unreadable or malformed file reads as empty (and
// a present but malformed one is noted so it is kept aside before the next write).
Json readTuning(const std::string& file, UnreadableFileKeeper* keeper) {
    return readJsonObjectFile(file, keeper).object;
}

}  // namespace

std::string LaserTuningStore::file() { return storage_paths::laserFolderFile("laser_tuning_scenes.json"); }

const std::optional<QString>& LaserTuningStore::activeSceneKey() { return state().activeSceneKey; }

std::int64_t LaserTuningStore::activationGeneration() { return state().activationGeneration; }

void LaserTuningStore::activate(const std::optional<QString>& key, std::function<void()> done) {
    State& s = state();
    const std::int64_t generation = ++s.activationGeneration;
    s.activeSceneKey = key;
    // One turn of the event loop, so that activations of the same turn collapse.
    postToMainThread([key, generation, done = std::move(done)] {
        State& s = state();
        if (s.activationGeneration != generation) {
            if (done) done();
            return;
        }
        // The picture and camera activations run on; done waits for both and the load.
        auto pending = std::make_shared<int>(3);
        auto finishOne = [pending, done] {
            if (--*pending == 0 && done) done();
        };
        CameraCalibration::instance().activateSceneVisual(key, finishOne);
        CameraHardwareController::instance().activateScene(key, finishOne);
        const std::optional<std::string> sceneKey = key ? std::optional<std::string>(key->toStdString()) : std::nullopt;
        LaserDetectionRuntime::instance().setSettings(LaserDetectionSettings::defaultsForScene(sceneKey));
        if (!key) {
            finishOne();
            return;
        }
        load(*key, [generation, finishOne](std::shared_ptr<const LaserDetectionSettings> stored) {
            if (stored && state().activationGeneration == generation) {
                LaserDetectionRuntime::instance().setSettings(std::move(stored));
            }
            finishOne();
        });
    });
}

void LaserTuningStore::load(const QString& key,
                            std::function<void(std::shared_ptr<const LaserDetectionSettings>)> done) {
    runFileTask<std::shared_ptr<const LaserDetectionSettings>>(
        &state().context,
        [file = file(), key = key.toStdString(), keeper = state().keeper]()
            -> std::shared_ptr<const LaserDetectionSettings> {
            const Json tuning = readTuning(file, keeper.get());
            auto found = tuning.find(key);
            if (found == tuning.end() || !found->is_object()) return nullptr;
            return LaserDetectionSettings::fromJson(*found);
        },
        std::move(done));
}

void LaserTuningStore::_update(const QString& key, const std::shared_ptr<const LaserDetectionSettings>& settings,
                               std::function<void(WriteOutcome)> done) {
    if (!settings) {
        // Nothing to store: the file stays as it is and the caller learns why.
        postToMainThread([done = std::move(done)] {
            if (done) done(WriteOutcome{false, "no detector settings to store"});
        });
        return;
    }
    runFileTask<WriteOutcome>(
        &state().context,
        [file = file(), key = key.toStdString(), entry = settings->toJson(), keeper = state().keeper]() {
            Json tuning = readTuning(file, keeper.get());
            tuning[key] = entry;
            if (!keeper->keepAsideBeforeWrite()) return WriteOutcome{false, "the unreadable tuning file could not be kept"};
            return writeFileAtomically(file, prettyJson(tuning));
        },
        [done = std::move(done)](WriteOutcome outcome) {
            if (done) done(outcome);
        });
}

}  // namespace tarvona
