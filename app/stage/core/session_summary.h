#pragma once

#include <string>
#include <vector>

#include "app/stage/core/session_record.h"

namespace tarvona {

// The figures of one home run's result, in the form of the arena's statistics:
// tiles of a Polish caption (a key of the string table) over a value, and the
// cells of each shot's row. Times have two decimals, a point and " s"; a missing
// value is "—".
struct SessionSummary {
    struct Tile {
        std::string label;
        std::string value;
    };
    // "CZAS SERII", "PUNKTY", "TRAFIENIA / PUDŁA", "PIERWSZY STRZAŁ",
    // "ŚREDNI SPLIT", "NAJLEPSZY SPLIT", in this order.
    std::vector<Tile> tiles;
    struct Row {
        std::string number, time, split, target, points, zone;
        bool hit = false;  // counts as a hit (a struck no-shoot does not)
    };
    std::vector<Row> rows;  // in shot order
};

// The splits are those of the shots numbered above 1.
SessionSummary sessionSummary(const SessionRecord& record);

// The local finishing time as the screens show a moment ("DD.MM.YYYY  HH:MM:SS").
std::string sessionFinishedText(const SessionRecord& record);

}  // namespace tarvona
