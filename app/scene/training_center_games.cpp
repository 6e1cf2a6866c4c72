#include "app/scene/training_center_games.h"

#include <algorithm>

namespace tarvona {

namespace {

std::vector<TrainingCenterGame>& registeredGames() {
    static std::vector<TrainingCenterGame> games;
    return games;
}

}  // namespace

const std::vector<TrainingCenterGame>& trainingCenterGames() { return registeredGames(); }

TrainingCenterGameRegistrar::TrainingCenterGameRegistrar(TrainingCenterGame game) {
    auto& games = registeredGames();
    const auto after = std::upper_bound(games.begin(), games.end(), game.listPosition,
                                        [](int position, const TrainingCenterGame& g) { return position < g.listPosition; });
    games.insert(after, std::move(game));
}

}  // namespace tarvona
