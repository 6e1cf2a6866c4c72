/*
 * Filters the shooter's sessions down to qualifying duels and turns their durations into one pace
 * for the rival.
 */
#include "app/sport_scenes/core/adaptive_rival.h"

#include <algorithm>
#include <cmath>

namespace tarvona {

namespace {

// Must match the duel's display name in sport_kind.cpp, or no session qualifies.
constexpr const char* duelSceneName = "Pojedynek sportowy";
constexpr std::size_t duelsRead = 10;
constexpr double platesPerDuel = 6;
constexpr double withoutHistory = 1.1;

bool qualifies(const ArenaSession& session) {
    if (session.sceneName() != duelSceneName || session.status() != "complete") return false;
    if (session.hits() < 6) return false;
    return std::none_of(session.shots().begin(), session.shots().end(),
                        [](const ArenaShot& shot) { return shot.source == "demo"; });
}

}  // namespace

double adaptiveRivalInterval(const std::vector<std::shared_ptr<const ArenaSession>>& sessions) {
    std::vector<double> perPlate;
    std::size_t taken = 0;
    for (const auto& session : sessions) {
        if (taken == duelsRead) break;
        if (!session || !qualifies(*session)) continue;
        // Counted before the duration check: a duel with an unusable duration still takes one of
        // the ten places.
        ++taken;
        const double value = session->duration() / platesPerDuel;
        if (std::isfinite(value) && value > 0) perPlate.push_back(value);
    }
    if (perPlate.empty()) return withoutHistory;
    std::sort(perPlate.begin(), perPlate.end());
    // Durations of 6, 12 and 18 s give 1, 2 and 3 s per plate; the median 2 becomes 2.06.
    return std::clamp(perPlate[perPlate.size() / 2] * 1.03, 0.5, 2.5);
}

}  // namespace tarvona
