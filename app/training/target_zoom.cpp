/*
 * Holds scales in memory and mirrors them in a JSON file. load and save each run a file task on
 * copies of what they need, and a completion step then adopts the scales it returned and reports
 * the outcome. value reads memory alone, so a saved scale shows there only once its save has
 * completed.
 */
#include "app/training/target_zoom.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/training/timer_settings.h"
#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/file_tasks.h"

namespace tarvona {
namespace {

// Success without scales is a case of its own: the file is missing, so load keeps what it has and
// save starts from the cached scales. A failure carries no scales either.
struct ReadResult {
    WriteOutcome outcome;
    std::optional<TargetZoomStore::Scales> scales;  // none when the file does not exist
    static ReadResult failed(std::string error) { return {WriteOutcome::failed(std::move(error)), std::nullopt}; }
};

// Reads the file: numbers become normalised scales, other entries are skipped.
// A damaged file fails the read, so that no save ever replaces it.
ReadResult readScales(const std::string& file) {
    const JsonFileRead read = readJsonObjectFile(file);
    if (!read.present()) return {{true, {}}, std::nullopt};
    if (read.damaged()) return ReadResult::failed(read.error);
    TargetZoomStore::Scales scales;
    for (const auto& [key, value] : read.object.items()) {
        if (value.is_number()) scales.emplace_back(key, TargetZoomStore::normalize(value.get<double>()));
    }
    return {{true, {}}, std::move(scales)};
}

}  // namespace

TargetZoomStore::TargetZoomStore(std::string file, QObject* parent) : QObject(parent), _file(std::move(file)) {}

std::unique_ptr<TargetZoomStore> TargetZoomStore::forTimer(const TimerSettingsStore& timerStore, QObject* parent) {
    return std::make_unique<TargetZoomStore>(timerStore.folder() + "/target_zoom.json", parent);
}

double TargetZoomStore::value(const std::string& sceneKey) const {
    for (const auto& [key, scale] : _scales) {
        if (key == sceneKey) return scale;
    }
    return 1.0;
}

// The finite test comes first because clamping NaN would return NaN. Infinity therefore gives 1,
// not 1.5.
double TargetZoomStore::normalize(double x) { return std::isfinite(x) ? std::clamp(x, 0.5, 1.5) : 1.0; }

void TargetZoomStore::load(std::function<void(WriteOutcome)> done) {
    runFileTask<ReadResult>(this, [file = _file] { return readScales(file); },
                            [this, done = std::move(done)](ReadResult result) {
                                if (result.scales) _scales = std::move(*result.scales);
                                if (done) done(result.outcome);
                            });
}

void TargetZoomStore::save(const std::string& sceneKey, double scale, std::function<void(WriteOutcome)> done) {
    runFileTask<ReadResult>(
        this,
        [file = _file, current = _scales, sceneKey, scale = normalize(scale)]() -> ReadResult {
            ReadResult read = readScales(file);
            if (!read.outcome) return read;
            // The file's content wins over memory. If another store has written "b" at 0.8, saving
            // "a" at 1.2 here writes both keys; the cached list serves only when there is no file.
            Scales next = read.scales ? std::move(*read.scales) : current;
            auto found = std::find_if(next.begin(), next.end(), [&](const auto& entry) { return entry.first == sceneKey; });
            if (found != next.end()) {
                found->second = scale;
            } else {
                next.emplace_back(sceneKey, scale);
            }
            Json object = Json::object();
            for (const auto& [key, value] : next) object[key] = value;
            const WriteOutcome written = writeFileAtomically(file, compactJson(object));
            // A failed write returns no scales, so the cache does not take a value that the file
            // lacks.
            if (!written) return {written, std::nullopt};
            return {written, std::move(next)};
        },
        [this, done = std::move(done)](ReadResult result) {
            // The whole list is adopted, which also brings in keys that other stores have saved.
            if (result.outcome && result.scales) _scales = std::move(*result.scales);
            if (done) done(result.outcome);
        });
}

}  // namespace tarvona
