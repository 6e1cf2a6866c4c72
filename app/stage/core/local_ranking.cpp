/*
 * Picks one record per shooter in a single pass, using a map from name to place in the result, and
 * then sorts the picks.
 */
#include "app/stage/core/local_ranking.h"

#include <algorithm>
#include <map>
#include <string>

namespace tarvona {

std::vector<SessionRecord> localRanking(const std::vector<SessionRecord>& sessions) {
    std::vector<SessionRecord> best;  // in the order the shooters first appear
    std::map<std::string, std::size_t> placeOf;
    for (const SessionRecord& record : sessions) {
        // emplace leaves an existing entry alone, so a repeated name yields the place of the
        // record already kept; best.size() is the place the next push_back fills.
        const auto [found, added] = placeOf.emplace(record.shooterName, best.size());
        if (added) {
            best.push_back(record);
            continue;
        }
        SessionRecord& kept = best[found->second];
        if (record.score > kept.score || (record.score == kept.score && record.hitFactor() > kept.hitFactor())) {
            kept = record;
        }
    }
    std::stable_sort(best.begin(), best.end(), [](const SessionRecord& a, const SessionRecord& b) {
        return a.score != b.score ? a.score > b.score : a.hitFactor() > b.hitFactor();
    });
    return best;
}

}  // namespace tarvona
