/*
 * Puts the kind's value name into the settings file name, so that saving one kind leaves the
 * others' settings alone.
 */
#include "app/challenges/challenge_store.h"

#include "app/stage/core/enum_names.h"

namespace tarvona {

std::unique_ptr<ChallengeStore> ChallengeStore::local(ChallengeKind kind, QObject* parent) {
    return std::make_unique<ChallengeStore>(
        gameSettingsFile("challenge_" + std::string(enumName(challengeKindNames, kind)) + "_settings.json"), parent);
}

}  // namespace tarvona
