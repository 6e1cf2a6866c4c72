/*
 * Turns a scene session's figures and stored settings into the texts shown for them: tiles,
 * tables, split bars, shot rows and history totals. Figures the session works out come from its
 * accessors, while the game's own records are read from its settings JSON through member and the
 * small readers built on it, so that an absent or null entry ends as a dash or a default instead
 * of an error. The scoring mode decides which tiles and tables apply. Nothing here keeps state or
 * changes a session, so the functions can be called in any order.
 */
#include "app/scene/core/arena_statistics_texts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/stage/core/shown_date_time.h"

namespace tarvona {

namespace {

const char* const dash = "—";

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string number(long long value) { return std::to_string(value); }

// A per cent of the target's diameter from a length in target radii.
std::string diameterPercent(std::optional<double> radii) { return radii ? fixed(*radii * 50, 1) : dash; }

// Accepts a null or non-object parent and treats a stored null like a missing key, so lookups can
// be chained without checks between them. The result points into the session's own JSON and must
// not outlive it.
const Json* member(const Json* object, const char* key) {
    if (!object || !object->is_object()) return nullptr;
    const auto found = object->find(key);
    return found == object->end() || found->is_null() ? nullptr : &*found;
}

std::optional<double> numberOf(const Json* value) {
    if (!value || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

// Tells stored integers from other numbers: 3.0 gives none. An unsigned value too large for long
// long is held at LLONG_MAX, since a plain cast would turn it negative; memorySequence tests for
// that limit.
std::optional<long long> integerOf(const Json* value) {
    if (!value || !value->is_number_integer()) return std::nullopt;
    return value->is_number_unsigned() ? (long long)std::min<std::uint64_t>(value->get<std::uint64_t>(), LLONG_MAX)
                                       : value->get<long long>();
}

// A stored value as a text: a text as it is, a whole number without decimals,
// any other number with two; "—" when absent.
std::string textOf(const Json* value) {
    if (!value) return dash;
    if (value->is_string()) return value->get<std::string>();
    // Integers are taken before the double path because a double cannot hold every integer above
    // 2^53 exactly.
    if (const auto whole = integerOf(value)) return number(*whole);
    if (const auto real = numberOf(value)) {
        // 4.0 becomes "4" and 4.25 stays "4.25". From 1e15 on, a whole value stored as a floating
        // number keeps its two decimals.
        return std::isfinite(*real) && *real == std::trunc(*real) && std::fabs(*real) < 1e15 ? fixed(*real, 0)
                                                                                              : fixed(*real, 2);
    }
    // Reached by booleans, arrays and objects, which are shown as their JSON.
    return compactJson(*value);
}

std::string secondsOf(const Json* value) {
    const auto real = numberOf(value);
    return real ? fixed(*real, 2) + " s" : dash;
}

std::string challengeOf(const ArenaSession& session) {
    const Json* challenge = member(session.sessionSettings(), "challenge");
    return challenge && challenge->is_string() ? challenge->get<std::string>() : std::string();
}

// Null means there is no such list, which differs from a list that is empty: encounterTable and
// the "patrol" tiles treat the two cases each in their own way.
const Json* listOf(const ArenaSession& session, const char* key) {
    const Json* list = member(session.sessionSettings(), key);
    return list && list->is_array() ? list : nullptr;
}

// The figure after the slash is the highest score for the goals: with 5 per target and 6 goals, 27
// points read "27 / 30".
std::string pointsOver(const ArenaSession& session, long long perTarget) {
    return number(session.totalPoints()) + " / " + number(perTarget * session.goalCount());
}

}  // namespace

std::string seconds(std::optional<double> value) { return value ? fixed(*value, 2) + " s" : dash; }

std::string sessionStatus(const ArenaSession& session) {
    return session.status() == "complete" ? "Ukończona" : "Nieukończona";
}

std::string sessionDate(const LocalDateTime& at) { return shownDateTime(at); }

std::vector<MetricTile> metricTiles(const ArenaSession& session) {
    const std::string& mode = session.scoringMode();
    const Json* settings = session.sessionSettings();
    std::vector<MetricTile> tiles;
    if (const auto outcome = session.outcomeLabel()) tiles.push_back({"WYNIK RUNDY", *outcome, true});
    tiles.push_back({"CZAS SERII", seconds(session.duration())});

    double reactionSum = 0;
    int reactions = 0;
    // The average counts just the shots that carry a reaction time: 0.4 and 0.6 beside a third
    // shot without one give 0.50 s, not 0.33 s. With none at all the tile is left out, which also
    // avoids dividing by zero.
    for (const ArenaShot& shot : session.shots()) {
        if (!shot.reactionTime) continue;
        reactionSum += *shot.reactionTime;
        ++reactions;
    }
    if (reactions > 0) tiles.push_back({"ŚR. CZAS DO TRAFIENIA CELU", seconds(reactionSum / reactions)});

    if (mode == "decision" || mode == "survival") {
        // A "survival" session that has settings shows its bare total; without settings it falls
        // back to the total over a maximum, as "decision" does.
        const bool totalOnly = mode == "survival" && settings;
        tiles.push_back({"PUNKTY", totalOnly ? number(session.totalPoints()) : pointsOver(session, 5)});
        tiles.push_back({"BŁĘDY NO-SHOOT", number(session.noShootCount())});
    } else if (mode == "patrol") {
        const Json* encounters = listOf(session, "encounters");
        // settings may be null here; member passes that on, and the route then reads "0 m".
        const auto distance = numberOf(member(settings, "distance"));
        tiles.push_back({"PUNKTY", number(session.totalPoints())});
        tiles.push_back({"SPOTKANIA", number(encounters ? (long long)encounters->size() : 0)});
        tiles.push_back({"WIRTUALNA TRASA", fixed(distance.value_or(0), 0) + " m"});
    } else if (mode == "challenge") {
        tiles.push_back({"PUNKTY", pointsOver(session, 5)});
    } else if (mode == "rings") {
        tiles.push_back({"PUNKTY", pointsOver(session, 10)});
        // Group figures arrive in target radii and are shown against the diameter, so 0.3 radii
        // becomes 15.0.
        tiles.push_back({"ROZRZUT (% Ø)", diameterPercent(session.groupSpread())});
        tiles.push_back({"ŚRODEK X (% Ø)", diameterPercent(session.groupX())});
        tiles.push_back({"ŚRODEK Y (% Ø)", diameterPercent(session.groupY())});
        tiles.push_back({"ŚREDNIE ODDALENIE OD ŚRODKA (% Ø)", diameterPercent(session.groupRms())});
    }
    // Kept apart from the chain above because a memory challenge shows these two tiles in addition
    // to its points.
    if (mode == "challenge" && challengeOf(session) == "memory") {
        tiles.push_back({"CZAS ODPOWIEDZI", secondsOf(member(settings, "answerDuration"))});
        tiles.push_back({"PIERWSZY STRZAŁ PO POKAZIE", secondsOf(member(settings, "firstAnswer"))});
    }
    tiles.push_back({"PIERWSZY STRZAŁ", seconds(session.firstShot())});
    tiles.push_back({"NAJLEPSZY SPLIT", seconds(session.bestSplit())});
    tiles.push_back({"ŚREDNI SPLIT", seconds(session.averageSplit())});
    tiles.push_back({"NAJDŁUŻSZY SPLIT", seconds(session.longestSplit())});
    tiles.push_back({"TRAFIENIA / PUDŁA", number(session.hits()) + " / " + number(session.misses())});
    return tiles;
}

// An empty list still gives a table, with titles and no rows; stageTable gives none in that case.
std::optional<SessionTable> encounterTable(const ArenaSession& session) {
    if (session.scoringMode() != "patrol") return std::nullopt;
    const Json* encounters = listOf(session, "encounters");
    if (!encounters) return std::nullopt;
    SessionTable table{{"SPOTKANIE", "POSTAĆ", "OSŁONA", "POJAWIENIE", "REAKCJA"},
                       {CellText::asGiven, CellText::literalParts, CellText::literalParts, CellText::asGiven,
                        CellText::literal},
                       {}};
    for (const Json& entry : *encounters) {
        if (!entry.is_object()) continue;
        // Cells follow the order of the titles above. Whether the figure was hit is decided by
        // "hitAt" alone: without it the last cell holds a Polish phrase instead of a time, which
        // is why that column is marked literal.
        table.rows.push_back({textOf(member(&entry, "number")), textOf(member(&entry, "actor")),
                              textOf(member(&entry, "cover")), secondsOf(member(&entry, "born")),
                              member(&entry, "hitAt") ? secondsOf(member(&entry, "reaction")) : "Brak trafienia"});
    }
    return table;
}

std::optional<SessionTable> stageTable(const ArenaSession& session) {
    if (session.scoringMode() != "challenge") return std::nullopt;
    const Json* stages = listOf(session, "stages");
    if (!stages || stages->empty()) return std::nullopt;
    const std::string challenge = challengeOf(session);
    const bool command = challenge == "drill_command";
    SessionTable table{{challenge.starts_with("drill_") ? "RUNDA" : "STANOWISKO", "CZAS", "STRZAŁY", "TRAFIENIA",
                        "PUNKTY"},
                       {CellText::reactiveStatus, CellText::asGiven, CellText::asGiven, CellText::asGiven,
                        CellText::asGiven},
                       {}};
    // The extra column has to be added in three places, the titles, the cell kinds and each row
    // below, or their lengths no longer match.
    if (command) {
        table.columns.push_back("PIERWSZA REAKCJA");
        table.cellTexts.push_back(CellText::asGiven);
    }
    for (const Json& entry : *stages) {
        if (!entry.is_object()) continue;
        // A missing or non-integer goal counts as 3, giving " / 3" hits and " / 15" points. The
        // clamp keeps goal * 5 within long long whatever number was stored.
        const long long goal = std::clamp<long long>(integerOf(member(&entry, "goal")).value_or(3), -1'000'000'000,
                                                     1'000'000'000);
        std::vector<std::string> row{textOf(member(&entry, "name")), secondsOf(member(&entry, "duration")),
                                     textOf(member(&entry, "shots")),
                                     textOf(member(&entry, "hits")) + " / " + number(goal),
                                     textOf(member(&entry, "points")) + " / " + number(goal * 5)};
        if (command) row.push_back(secondsOf(member(&entry, "reaction")));
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::optional<std::string> memorySequence(const ArenaSession& session) {
    if (session.scoringMode() != "challenge" || challengeOf(session) != "memory" || session.status() == "active") {
        return std::nullopt;
    }
    // Stored indexes count from 0 and are shown from 1, so 2, 0, 1 reads "3 → 1 → 2". A memory
    // challenge that is past "active" but has no "order" list returns an empty text, not none.
    std::string sequence;
    if (const Json* order = listOf(session, "order")) {
        for (const Json& entry : *order) {
            const auto index = integerOf(&entry);
            // LLONG_MAX is skipped because adding 1 below would overflow; entries that are not
            // integers are skipped too.
            if (!index || *index == LLONG_MAX) continue;
            if (!sequence.empty()) sequence += " → ";
            sequence += number(*index + 1);
        }
    }
    return sequence;
}

std::vector<SplitBar> splitBars(const ArenaSession& session) {
    // The floor keeps the division below away from zero and the clamp's upper bound above its
    // lower one when no split was measured.
    const double longest = std::max(session.longestSplit().value_or(0), 0.001);
    std::vector<SplitBar> bars;
    const auto& shots = session.shots();
    for (std::size_t i = 1; i < shots.size(); ++i) {
        const ArenaShot& shot = shots[i];
        // Heights scale with the longest split: at a longest of 0.8 s, a split of 0.4 s gives 6 +
        // 34 * 0.5 = 23 pixels. A missing split gets the lowest bar, 6, while the bar's own split
        // field stays empty.
        const double split = std::clamp(shot.split.value_or(0), 0.0, longest);
        bars.push_back({shot.number - 1, shot.number, shot.split, 6 + 34 * split / longest, bool(shot.target)});
    }
    return bars;
}

std::array<std::string, 5> shotRowCells(const ArenaShot& shot, const std::string& pointsWord) {
    std::string target = dash;
    if (shot.target) {
        char text[32];
        // Targets are stored from 0 and shown from 1 with two digits, so 2 becomes "03". Widening
        // before the addition keeps the largest int from overflowing.
        std::snprintf(text, sizeof text, "%02lld", (long long)*shot.target + 1);
        target = text;
    }
    std::string result;
    // The order of the tests is the precedence: a no-shoot hides everything else, a reaction time
    // hides the points, and plain HIT or MISS remains for shots that have neither.
    if (shot.noShoot) {
        result = "NO-SHOOT −10";
    } else if (shot.reactionTime) {
        result = "HIT • " + seconds(shot.reactionTime);
    } else if (shot.points) {
        result = number(*shot.points) + " " + pointsWord;
    } else {
        result = shot.target ? "HIT" : "MISS";
    }
    return {number(shot.number), seconds(shot.time), shot.split ? seconds(shot.split) : "— (start)", target, result};
}

HistoryTotals historyTotals(const std::vector<const ArenaSession*>& sessions) {
    HistoryTotals totals;
    // The pointers are used unchecked, so the caller must not pass null entries.
    for (const ArenaSession* session : sessions) {
        ++totals.runs;
        if (session->status() == "complete") ++totals.completed;
        totals.shots += session->shotCount();
        totals.hits += session->hits();
        totals.durationSeconds += session->duration();
    }
    return totals;
}

std::string historyTotalsLine(const HistoryTotals& totals, int unreadableFiles, bool english) {
    const char* const separator = "  •  ";
    // Taking at least one shot as divisor makes an empty history read 0.0%; 30 hits in 42 shots
    // read 71.4%.
    const double hitPercent = double(totals.hits) / std::max(totals.shots, 1) * 100;
    std::string line = number(totals.runs) + (english ? " runs" : " serii") + separator + number(totals.completed) +
                       (english ? " completed" : " ukończonych") + separator + number(totals.shots) +
                       (english ? " shots" : " strzałów") + separator + fixed(totals.durationSeconds / 60, 1) +
                       " min" + separator + fixed(hitPercent, 1) + (english ? "% hits" : "% trafień");
    if (unreadableFiles >= 1) {
        line += separator + number(unreadableFiles) +
                (english ? " unreadable files" : " plików nie udało się odczytać");
    }
    return line;
}

}  // namespace tarvona
