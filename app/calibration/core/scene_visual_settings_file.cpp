/*
 * Stores the settings of many scenes as one JSON object in a file, by key. Both load and update
 * read the file afresh, and update writes the whole object back.
 */
#include "app/calibration/core/scene_visual_settings_file.h"

#include "engine/core/json_file.h"

namespace tarvona {

Json SceneVisualSettingsFile::read() { return readJsonObjectFile(_path, &_keeper).object; }

std::optional<SceneVisualSettings> SceneVisualSettingsFile::load(const std::string& key) {
    const Json map = read();
    const auto entry = map.find(key);
    return entry == map.end() ? std::nullopt : SceneVisualSettings::fromJson(*entry);
}

WriteOutcome SceneVisualSettingsFile::update(const std::string& key,
                                             const std::optional<SceneVisualSettings>& settings) {
    Json map = read();
    if (settings) {
        map[key] = settings->toJson();
    } else {
        map.erase(key);
    }
    // The write replaces the entire file, so unreadable content must be kept aside first; if that
    // fails, nothing is written.
    if (!_keeper.keepAsideBeforeWrite()) {
        return {false, "the unreadable file " + _path.string() + " could not be kept aside"};
    }
    return writeFileAtomically(_path, compactJson(map), ".tmp");
}

}  // namespace tarvona
