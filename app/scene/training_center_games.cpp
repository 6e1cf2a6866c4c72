/*
 * One process-wide map leads from a card's identity key to its open routine. A registrar remembers
 * what its key held, puts its own routine there and, on destruction, restores the old one or drops
 * the key.
 */
#include "app/scene/training_center_games.h"

#include <map>

namespace tarvona {

namespace {

using Opener = std::function<void(const TrainingCenterGameContext& context)>;

// Built on first use, so static registrars in other files can register whatever the order of
// static initialisation.
std::map<std::string, Opener, std::less<>>& registeredOpeners() {
    static std::map<std::string, Opener, std::less<>> openers;
    return openers;
}

}  // namespace

Opener trainingCenterGameOpener(std::string_view identityKey) {
    const auto& openers = registeredOpeners();
    const auto found = openers.find(identityKey);
    return found == openers.end() ? Opener{} : found->second;
}

TrainingCenterGameRegistrar::TrainingCenterGameRegistrar(TrainingCenterGame game)
    : _identityKey(game.identityKey), _replaced(trainingCenterGameOpener(game.identityKey)) {
    registeredOpeners()[game.identityKey] = std::move(game.open);
}

TrainingCenterGameRegistrar::~TrainingCenterGameRegistrar() {
    if (_replaced) {
        registeredOpeners()[_identityKey] = std::move(_replaced);
    } else {
        registeredOpeners().erase(_identityKey);
    }
}

}  // namespace tarvona
