#pragma once

#include <memory>
#include <string>

#include "app/challenges/core/challenge_settings.h"
#include "app/training/game_settings_store.h"

namespace tarvona {

// The settings file of one challenge kind, "challenge_" + value name +
// "_settings.json". A missing file always gives the defaults.
class ChallengeStore : public GameSettingsStore<ChallengeSettings> {
public:
    explicit ChallengeStore(std::string file, QObject* parent = nullptr)
        : GameSettingsStore(std::move(file), MissingFileGives::defaults, parent) {}
    static std::unique_ptr<ChallengeStore> local(ChallengeKind kind, QObject* parent = nullptr);
};

}  // namespace tarvona
