/*
 * Stores camera control values as one JSON object in a file, with an entry per device that holds a
 * baseline and the values saved for scenes. Both operations copy their arguments into a file task,
 * whose access call reads the whole file, lets a step change the data and writes it back. Values
 * or an error text then go to the done callback. settings writes too, because it records a missing
 * baseline before it looks values up.
 */
#include "app/calibration/camera_hardware_settings_store.h"

#include <cmath>

#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/core/storage_paths.h"
#include "engine/file_tasks.h"

namespace tarvona {
namespace {

// Thrown by the reader or by a step, and turned into an error result by access before anything is
// written.
struct FormatError {
    std::string message;
};

// A damaged file is never written over: every access to it fails.
Json readSettings(const std::string& file) {
    JsonFileRead read = readJsonObjectFile(file);
    if (read.damaged()) throw FormatError{read.validJson ? "Nieprawidłowy zapis kamery" : read.error};
    return std::move(read.object);
}

Json objectOf(const CameraControlValues& values) {
    Json out = Json::object();
    for (const auto& [id, value] : values) out[id] = value;
    return out;
}

CameraControlValues valuesOf(const Json& x) {
    CameraControlValues values;
    if (!x.is_object()) return values;
    for (const auto& [id, value] : x.items()) {
        if (value.is_number_integer()) {
            values.emplace_back(id, value.get<std::int64_t>());
        } else if (value.is_number_float()) {
            const double v = value.get<double>();
            // Whole numbers written as floats count: 5.0 gives 5, while 5.5 is dropped. The limit
            // lies below the largest 64-bit integer, about 9.22e18, so the cast cannot overflow.
            if (std::isfinite(v) && std::trunc(v) == v && std::abs(v) < 9.0e18) {
                values.emplace_back(id, static_cast<std::int64_t>(v));
            }
        }
    }
    return values;
}

// One access: read, change, write the whole file back, hand back the step's result.
CameraHardwareSettingsStore::Result access(const std::string& file,
                                           const std::function<CameraControlValues(Json&)>& step) {
    try {
        Json data = readSettings(file);
        CameraControlValues result = step(data);
        const WriteOutcome written = writeFileAtomically(file, compactJson(data));
        // A failed write reports its error instead of the values, although the step has already
        // produced them.
        if (!written) return written.error;
        return result;
    } catch (const FormatError& e) {
        return e.message;
    }
}

}  // namespace

CameraHardwareSettingsStore::CameraHardwareSettingsStore(std::string file, QObject* parent)
    : QObject(parent), _file(std::move(file)) {}

std::string CameraHardwareSettingsStore::localFile() {
    return storage_paths::hiddenFolderFile("camera_hardware_settings.json");
}

void CameraHardwareSettingsStore::settings(const std::string& deviceId, const std::optional<std::string>& sceneKey,
                                           const CameraControlValues& current, std::function<void(Result)> done) {
    runFileTask<Result>(
        this,
        [file = _file, deviceId, sceneKey, current] {
            return access(file, [&](Json& data) {
                Json entry = data.contains(deviceId) && data[deviceId].is_object() ? data[deviceId] : Json::object();
                // Set once and kept: if the first call brings gain 10, a later call with gain 40
                // still gets 10 back for a scene with nothing saved.
                if (!entry.contains("baseline")) entry["baseline"] = objectOf(current);
                data[deviceId] = entry;
                if (sceneKey && entry.contains("scenes") && entry["scenes"].is_object() &&
                    entry["scenes"].contains(*sceneKey) && entry["scenes"][*sceneKey].is_object()) {
                    return valuesOf(entry["scenes"][*sceneKey]);
                }
                return valuesOf(entry["baseline"]);
            });
        },
        std::move(done));
}

void CameraHardwareSettingsStore::save(const std::string& deviceId, const std::string& sceneKey,
                                       const CameraControlValues& values, std::function<void(Result)> done) {
    runFileTask<Result>(
        this,
        [file = _file, deviceId, sceneKey, values] {
            return access(file, [&](Json& data) {
                Json entry = data.contains(deviceId) ? data[deviceId] : Json::object();
                if (!entry.is_object()) throw FormatError{"Nieprawidłowy zapis kamery"};
                Json scenes = entry.contains("scenes") ? entry["scenes"] : Json::object();
                if (!scenes.is_object()) throw FormatError{"Nieprawidłowy zapis kamery"};
                // Replaces the scene's values as a whole: saving only gain 5 over gain 3 and zoom
                // 2 leaves no zoom. Other scenes and the baseline stay as they were read.
                scenes[sceneKey] = objectOf(values);
                entry["scenes"] = std::move(scenes);
                data[deviceId] = std::move(entry);
                return values;
            });
        },
        [done = std::move(done)](Result result) {
            // Calling an empty std::function throws, so a save without a callback ends here
            // quietly.
            if (done) done(std::move(result));
        });
}

}  // namespace tarvona
