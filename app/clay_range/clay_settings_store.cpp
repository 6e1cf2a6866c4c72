/*
 * Makes the settings stores of the two clay scenes, each with its own file so that their settings
 * stay apart.
 */
#include "app/clay_range/clay_settings_store.h"

namespace tarvona {

std::unique_ptr<ClaySettingsStore> ClaySettingsStore::local(QObject* parent) {
    return std::make_unique<ClaySettingsStore>(gameSettingsFile("clay_range_settings.json"), parent);
}

std::unique_ptr<ClaySettingsStore> ClaySettingsStore::sportingClays(QObject* parent) {
    return std::make_unique<ClaySettingsStore>(gameSettingsFile("sporting_clays_settings.json"), parent);
}

}  // namespace tarvona
