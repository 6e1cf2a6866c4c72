/*
 * Settings files sit directly below the documents folder under their bare names.
 */
#include "app/training/game_settings_store.h"

namespace tarvona {

std::string gameSettingsFile(const std::string& fileName) { return storage_paths::documentsFolder() + "/" + fileName; }

}  // namespace tarvona
