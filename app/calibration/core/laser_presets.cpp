/*
 * Manages the named list of laser presets: the built-in ones, those read from a file object, and
 * the merge of the two. The profile name is the identity throughout, compared exactly, including
 * case.
 */
#include "app/calibration/core/laser_presets.h"

#include "engine/core/text_units.h"

namespace tarvona {

LaserPresetList builtInLaserPresets() {
    return {LaserDetectionSettings::indoor(), LaserDetectionSettings::outdoor(),
            LaserDetectionSettings::brightProjector()};
}

std::optional<LaserPresetList> readLaserPresets(const Json& fileObject) {
    if (!fileObject.is_object()) return std::nullopt;
    const auto profiles = fileObject.find("profiles");
    if (profiles == fileObject.end() || !profiles->is_array()) return std::nullopt;
    LaserPresetList presets;
    // Entries that are not objects are skipped without failing the list. One without a usable name
    // gets the default indoor name, so merging it replaces the built-in indoor preset.
    for (const Json& entry : *profiles) {
        if (!entry.is_object()) continue;
        auto preset = LaserDetectionSettings::fromJson(entry);
        if (!trimmedText(preset->profileName).empty()) presets.push_back(std::move(preset));
    }
    return presets;
}

std::optional<std::size_t> findLaserPreset(const LaserPresetList& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->profileName == name) return i;
    }
    return std::nullopt;
}

LaserPresetList mergedLaserPresets(LaserPresetList list, const LaserPresetList& loaded) {
    for (const auto& preset : loaded) {
        // A match is replaced in place, so the order holds; the search also covers presets just
        // appended, so the last of several equal names wins.
        if (const auto place = findLaserPreset(list, preset->profileName)) {
            list[*place] = preset;
        } else {
            list.push_back(preset);
        }
    }
    return list;
}

Json laserPresetFileJson(const LaserPresetList& list) {
    // An empty list still writes an array, which readLaserPresets accepts as an empty list.
    Json profiles = Json::array();
    for (const auto& preset : list) profiles.push_back(preset->toJson());
    Json file = Json::object();
    file["profiles"] = std::move(profiles);
    return file;
}

}  // namespace tarvona
