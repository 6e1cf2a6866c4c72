#pragma once

#include <memory>
#include <string>

#include "app/clay_range/core/clay_settings.h"
#include "app/training/game_settings_store.h"

namespace tarvona {

// The clay settings file of a clay scene. A missing file always gives the defaults.
class ClaySettingsStore : public GameSettingsStore<ClaySettings> {
public:
    explicit ClaySettingsStore(std::string file, QObject* parent = nullptr)
        : GameSettingsStore(std::move(file), MissingFileGives::defaults, parent) {}
    // The clay range's file, "clay_range_settings.json".
    static std::unique_ptr<ClaySettingsStore> local(QObject* parent = nullptr);
    // The sporting-clays scene's file, "sporting_clays_settings.json".
    static std::unique_ptr<ClaySettingsStore> sportingClays(QObject* parent = nullptr);
};

}  // namespace tarvona
