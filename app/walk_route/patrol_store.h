#pragma once

#include <memory>
#include <string>

#include "app/training/game_settings_store.h"
#include "app/walk_route/core/patrol_settings.h"

namespace tarvona {

// The settings file of a walk route. A missing file gives the settings saved last
// through the store (the defaults until then).
class PatrolStore : public GameSettingsStore<PatrolSettings> {
public:
    explicit PatrolStore(std::string file, QObject* parent = nullptr)
        : GameSettingsStore(std::move(file), MissingFileGives::lastSaved, parent) {}
    // The forest patrol's file, "forest_patrol_settings.json".
    static std::unique_ptr<PatrolStore> local(QObject* parent = nullptr);
};

}  // namespace tarvona
