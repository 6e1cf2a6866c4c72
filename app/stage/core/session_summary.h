#pragma once

#include <string>
#include <vector>

#include "app/stage/core/session_record.h"

namespace tarvona {

// The texts of one home run's result: the two summary lines and the cells of
// each shot's row. Times have two decimals and " s"; a missing value is "—".
struct SessionSummary {
    std::string totals;  // time · points · hits / shots
    std::string splits;  // first shot · average split · best split
    struct Row {
        std::string number, time, split, target, zone, points;
    };
    std::vector<Row> rows;  // in shot order
};

// The splits are those of the shots numbered above 1; the words are Polish
// unless english is set.
SessionSummary sessionSummary(const SessionRecord& record, bool english);

// The local finishing time as "YYYY-MM-DD HH:MM:SS".
std::string sessionFinishedText(const SessionRecord& record);

}  // namespace tarvona
