#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration/core/laser_detection_settings.h"
#include "engine/core/json.h"

namespace tarvona {

// Named sets of detector settings that the user loads as a starting point; a
// preset's name is its settings' profile name. In a list the names are unique
// (exact, case-sensitive comparison).
using LaserPresetList = std::vector<std::shared_ptr<const LaserDetectionSettings>>;

// The built-in presets, in their order: indoor, outdoor, bright projector.
LaserPresetList builtInLaserPresets();

// The presets of a preset file's object: every object in its "profiles" array
// read as settings (legacy "profileName", clamping and defaults included), in
// file order; nothing when "profiles" is not an array.
std::optional<LaserPresetList> readLaserPresets(const Json& fileObject);

// The position of the first preset named exactly name.
std::optional<std::size_t> findLaserPreset(const LaserPresetList& list, const std::string& name);

// list with each loaded preset, in order, put in the place of the preset of
// exactly its name, or appended when there is none; so a later entry of a name
// replaces an earlier one.
LaserPresetList mergedLaserPresets(LaserPresetList list, const LaserPresetList& loaded);

// The file's content: {"profiles": [each preset's JSON form, in list order]}.
Json laserPresetFileJson(const LaserPresetList& list);

}  // namespace tarvona
