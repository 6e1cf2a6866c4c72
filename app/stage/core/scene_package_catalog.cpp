/*
 * Builds the lists that scene packages are resolved against. The setting names are copied out of
 * the constant stage catalogues, and the factory that takes backgrounds and target types joins
 * them with the distances. The built-in variant goes through that same factory, so both kinds of
 * catalogue share one set of distances and names. The result owns copies, so later changes to a
 * caller's lists do not reach it.
 */
#include "app/stage/core/scene_package_catalog.h"

#include "app/stage/core/gong_definition.h"
#include "app/stage/core/motion_definitions.h"
#include "app/stage/core/moving_object_definition.h"
#include "app/stage/core/stage_distances.h"
#include "app/stage/core/stage_sound_names.h"

namespace tarvona {

namespace {

// Keeps the order of the entries, so a name's position in the result is its index in the
// catalogue.
template <typename Entries, typename Name>
std::vector<std::string> namesOf(const Entries& entries, Name name) {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.emplace_back(name(entry));
    return names;
}

}  // namespace

ScenePackageCatalog::SettingNames ScenePackageCatalog::standardSettingNames() {
    const auto byName = [](const auto& entry) { return entry.name; };
    // The voice profile and shot sound lists hold bare names instead of entries with a name field,
    // so they need this second projection.
    const auto asText = [](std::string_view name) { return std::string(name); };
    return {
        {"gongIndex", namesOf(gongCatalogue(), byName)},
        {"movingObjectIndex", namesOf(movingObjectCatalogue(), byName)},
        {"motionPathIndex", namesOf(motionPathCatalogue(), byName)},
        {"motionSpeedIndex", namesOf(motionSpeedCatalogue(), byName)},
        {"voiceProfileIndex", namesOf(voiceProfileNames(), asText)},
        {"shotSoundIndex", namesOf(shotSoundNames(), asText)},
    };
}

ScenePackageCatalog ScenePackageCatalog::of(std::vector<StageBackground> backgrounds,
                                            std::vector<TargetTypeDefinition> targetTypes) {
    const auto& distances = distanceCatalogue();
    return {std::move(backgrounds), std::move(targetTypes), {distances.begin(), distances.end()},
            standardSettingNames()};
}

ScenePackageCatalog ScenePackageCatalog::builtIn() {
    const auto& backgrounds = builtInBackgrounds();
    const auto& types = builtInTargetTypes();
    return of({backgrounds.begin(), backgrounds.end()}, {types.begin(), types.end()});
}

}  // namespace tarvona
