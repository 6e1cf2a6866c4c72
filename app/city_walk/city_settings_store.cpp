#include "app/city_walk/city_settings_store.h"

#include "engine/core/log.h"

namespace tarvona {

std::unique_ptr<CitySettingsStore> CitySettingsStore::local(QObject* parent) {
    return std::make_unique<CitySettingsStore>(gameSettingsFile("city_walk_settings.json"), parent);
}

void CitySettingsStore::load(Loaded done) {
    GameSettingsStore::load([file = file(), done = std::move(done)](SettingsLoad<CitySessionSettings> loaded) {
        if (!loaded.settings) logLine("could not load the crowd walk settings " + file + ": " + loaded.error);
        if (done) done(std::move(loaded));
    });
}

}  // namespace tarvona
