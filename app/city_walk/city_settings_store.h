#pragma once

#include <memory>
#include <string>

#include "app/city_walk/core/city_session_settings.h"
#include "app/training/game_settings_store.h"

namespace tarvona {

// The crowd walk's settings file. It keeps no copy of the settings: a missing
// file always gives the defaults. A file that cannot be read or holds invalid
// settings fails the load (one log line naming the file) and is left as it is;
// the game stays unavailable until the file is corrected or removed.
class CitySettingsStore : public GameSettingsStore<CitySessionSettings> {
public:
    explicit CitySettingsStore(std::string file, QObject* parent = nullptr)
        : GameSettingsStore(std::move(file), MissingFileGives::defaults, parent) {}
    // The crowd walk's file, "city_walk_settings.json".
    static std::unique_ptr<CitySettingsStore> local(QObject* parent = nullptr);

    // The stored settings; a failure is logged with the file's path before done gets it.
    void load(Loaded done);
};

}  // namespace tarvona
