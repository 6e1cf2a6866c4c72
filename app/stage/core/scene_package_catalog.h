#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/stage/core/stage_background.h"
#include "app/stage/core/target_type_definition.h"

namespace tarvona {

// What a scene package is resolved against: the installation's backgrounds and
// target types (built-in entries first, then the user's), its distances in
// metres and, for each catalogue setting of a stage, the names of its entries in
// index order. Packages carry metres and names, never indexes into these lists.
struct ScenePackageCatalog {
    using SettingNames = std::vector<std::pair<std::string, std::vector<std::string>>>;

    std::vector<StageBackground> backgrounds;
    std::vector<TargetTypeDefinition> targetTypes;
    std::vector<double> distances;
    // "gongIndex", "movingObjectIndex", "motionPathIndex", "motionSpeedIndex",
    // "voiceProfileIndex" and "shotSoundIndex", in this order.
    SettingNames settingNames;

    // The catalogue of an installation with these backgrounds and target types:
    // the distances and setting names of the constant stage catalogues.
    static ScenePackageCatalog of(std::vector<StageBackground> backgrounds,
                                  std::vector<TargetTypeDefinition> targetTypes);
    // The built-in backgrounds and target types alone.
    static ScenePackageCatalog builtIn();

    // The setting names of the constant stage catalogues, in the order above.
    static SettingNames standardSettingNames();
};

}  // namespace tarvona
