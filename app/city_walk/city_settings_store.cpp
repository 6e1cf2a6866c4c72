/*
 * Names the crowd walk's settings file and wraps the base class's load so that a failure is logged
 * before the caller hears of it.
 */
#include "app/city_walk/city_settings_store.h"

#include "engine/core/log.h"

namespace tarvona {

std::unique_ptr<CitySettingsStore> CitySettingsStore::local(QObject* parent) {
    return std::make_unique<CitySettingsStore>(gameSettingsFile("city_walk_settings.json"), parent);
}

void CitySettingsStore::load(Loaded done) {
    // The path is captured by copy and the store is not captured, so the callback does not depend
    // on it.
    GameSettingsStore::load([file = file(), done = std::move(done)](SettingsLoad<CitySessionSettings> loaded) {
        if (!loaded.settings) {
            // Read errors name the file already; the reader's refusal does not.
            const bool named = loaded.error.find(file) != std::string::npos;
            logLine("could not load the crowd walk settings: " + loaded.error + (named ? "" : " (" + file + ")"));
        }
        if (done) done(std::move(loaded));
    });
}

}  // namespace tarvona
