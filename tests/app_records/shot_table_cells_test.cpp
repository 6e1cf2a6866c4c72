/*
 * Checks how one shot row becomes the texts of its table line, all cells compared at once.
 */
#include <gtest/gtest.h>

#include "app/stage/core/shot_table_cells.h"

namespace tarvona {
namespace {

// Shot 1 shows a dash although its split is 1.234, 0.255 rounds up to 0.26, and a shot given no
// zone shows MISS.
TEST(ShotTableCells, NumbersPointsSplitAndSource) {
    const struct {
        ShotRow shot;
        ShotTableCells cells;
    } cases[] = {
        {ShotRow{.number = 1, .time = 1.234, .split = 1.234, .points = 10, .zone = "A"},
         {"01", "1.23", "—", "A", "+10", "S"}},
        {ShotRow{.number = 7, .time = 4, .split = 0.5, .points = 0, .zone = "MISS"}, {"07", "4.00", "0.50", "MISS", "0", "S"}},
        {ShotRow{.number = 123, .time = 60.005, .split = 0.255, .points = -5, .zone = "NO-SHOOT",
                 .attachment = ShotAttachment::movingObject},
         {"123", "60.01", "0.26", "NO-SHOOT", "-5", "R"}},
        {ShotRow{.number = 10, .points = 1}, {"10", "0.00", "0.00", "MISS", "+1", "S"}},
    };
    // The shot number tells which case failed.
    for (const auto& c : cases) EXPECT_EQ(shotTableCells(c.shot), c.cells) << c.shot.number;
}

}  // namespace
}  // namespace tarvona
