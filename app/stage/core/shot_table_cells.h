#pragma once

#include <string>

#include "app/stage/core/shot_row.h"

namespace tarvona {

// The cells of one shot in the shot table.
struct ShotTableCells {
    std::string number;  // at least two digits: "07", "123"
    std::string time;    // two decimals
    std::string split;   // two decimals; "—" for shot number 1
    std::string zone;
    std::string points;  // "+10", "0", "-5"
    std::string source;  // "R" on the moving object, else "S"

    friend bool operator==(const ShotTableCells&, const ShotTableCells&) = default;
};

ShotTableCells shotTableCells(const ShotRow& shot);

}  // namespace tarvona
