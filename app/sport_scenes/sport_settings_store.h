#pragma once

#include <memory>
#include <string>

#include "app/sport_scenes/core/sport_kind.h"
#include "app/sport_scenes/core/sport_settings.h"
#include "app/training/game_settings_store.h"

namespace tarvona {

// The settings file of one sport kind, "sport_" + value name + "_settings.json".
// A missing file always gives the defaults.
class SportSettingsStore : public GameSettingsStore<SportSettings> {
public:
    explicit SportSettingsStore(std::string file, QObject* parent = nullptr)
        : GameSettingsStore(std::move(file), MissingFileGives::defaults, parent) {}
    static std::unique_ptr<SportSettingsStore> local(SportKind kind, QObject* parent = nullptr);
};

}  // namespace tarvona
