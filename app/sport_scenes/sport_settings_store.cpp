/*
 * Gives each sport kind a settings store over a file of its own, named from the kind's entry in
 * sportKindNames.
 */
#include "app/sport_scenes/sport_settings_store.h"

#include "app/stage/core/enum_names.h"

namespace tarvona {

std::unique_ptr<SportSettingsStore> SportSettingsStore::local(SportKind kind, QObject* parent) {
    return std::make_unique<SportSettingsStore>(
        gameSettingsFile("sport_" + std::string(enumName(sportKindNames, kind)) + "_settings.json"), parent);
}

}  // namespace tarvona
