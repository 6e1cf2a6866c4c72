#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/core/arena_session.h"

namespace tarvona {

// The texts and figures of a scene session's statistics, in Polish; the views
// show every label through the string table.

// "—" for none, else the seconds with two decimals and " s" (1.5 gives "1.50 s").
std::string seconds(std::optional<double> value);
// "Ukończona" for a complete session, else "Nieukończona".
std::string sessionStatus(const ArenaSession& session);
// "05.03.2025  09:05:03": the local start, the year unpadded.
std::string sessionDate(const LocalDateTime& at);

// One metric tile: a Polish label and its value.
struct MetricTile {
    std::string label;
    std::string value;
    bool translatedValue = false;  // the value is a Polish text of the table (the outcome)

    friend bool operator==(const MetricTile&, const MetricTile&) = default;
};
// The tiles of a session in their order, chosen by its scoring mode.
std::vector<MetricTile> metricTiles(const ArenaSession& session);

// How a column's cells are shown.
enum class CellText {
    asGiven,        // data of the game, shown as stored
    literal,        // a Polish text of the string table
    literalParts,   // Polish words of the string table joined by " / " ("kobieta / Podejście")
    reactiveStatus, // a round or station name, rendered like the scene's status line
};

// A table of the game's own records (encounters of a walk, stages of a challenge).
struct SessionTable {
    std::vector<std::string> columns;   // Polish column titles
    std::vector<CellText> cellTexts;    // one per column
    std::vector<std::vector<std::string>> rows;
};
// The encounters of a "patrol" session; none when "encounters" is not a list.
std::optional<SessionTable> encounterTable(const ArenaSession& session);
// The stages of a "challenge" session; none when "stages" is not a non-empty list.
std::optional<SessionTable> stageTable(const ArenaSession& session);
// The memory sequence after "SEKWENCJA: " ("3 → 1 → 2"); none unless a finished
// memory challenge.
std::optional<std::string> memorySequence(const ArenaSession& session);

// One bar of the split strip.
struct SplitBar {
    int fromShot = 0;  // n − 1
    int toShot = 0;    // n
    std::optional<double> split;
    double height = 0;  // pixels, 6 to 40
    bool onTarget = false;
};
// One bar for every shot after the first.
std::vector<SplitBar> splitBars(const ArenaSession& session);

// The five cells of a shot's row: number, from start, split, target, result.
// pointsWord is "pkt" as the view shows it.
std::array<std::string, 5> shotRowCells(const ArenaShot& shot, const std::string& pointsWord);

// The sums over the sessions of a day (or of all days).
struct HistoryTotals {
    int runs = 0;
    int completed = 0;
    int shots = 0;
    int hits = 0;
    double durationSeconds = 0;
};
HistoryTotals historyTotals(const std::vector<const ArenaSession*>& sessions);
// "5 serii  •  3 ukończonych  •  42 strzałów  •  3.5 min  •  71.4% trafień", and
// the number of unreadable files when there are any; English words when english.
std::string historyTotalsLine(const HistoryTotals& totals, int unreadableFiles, bool english);

}  // namespace tarvona
