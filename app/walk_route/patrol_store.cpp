/*
 * Builds the forest patrol's store, with gameSettingsFile() supplying the file string it receives.
 */
#include "app/walk_route/patrol_store.h"

namespace tarvona {

std::unique_ptr<PatrolStore> PatrolStore::local(QObject* parent) {
    return std::make_unique<PatrolStore>(gameSettingsFile("forest_patrol_settings.json"), parent);
}

}  // namespace tarvona
