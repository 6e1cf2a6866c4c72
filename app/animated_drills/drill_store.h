#pragma once

#include <memory>
#include <string>

#include "app/animated_drills/core/drill_settings.h"
#include "app/training/game_settings_store.h"

namespace tarvona {

// The settings file of one drill kind, "drill_" + value name + "_settings.json".
// A missing file gives the settings saved last through the store.
class DrillStore : public GameSettingsStore<DrillSettings> {
public:
    explicit DrillStore(std::string file, QObject* parent = nullptr)
        : GameSettingsStore(std::move(file), MissingFileGives::lastSaved, parent) {}
    static std::unique_ptr<DrillStore> local(DrillKind kind, QObject* parent = nullptr);
};

}  // namespace tarvona
