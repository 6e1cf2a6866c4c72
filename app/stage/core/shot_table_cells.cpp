/*
 * Formats one recorded shot as the texts of its table cells.
 */
#include "app/stage/core/shot_table_cells.h"

#include "engine/core/decimal_text.h"

namespace tarvona {

ShotTableCells shotTableCells(const ShotRow& shot) {
    ShotTableCells cells;
    cells.number = std::to_string(shot.number);
    // Only 0 to 9 get a leading zero; a negative number stays as it is.
    if (shot.number >= 0 && shot.number < 10) cells.number.insert(0, "0");
    cells.time = fixedDecimalText(shot.time, 2);
    cells.split = shot.number == 1 ? "—" : fixedDecimalText(shot.split, 2);
    cells.zone = shot.zone;
    // Zero gets no plus, and to_string supplies the minus.
    cells.points = (shot.points >= 1 ? "+" : "") + std::to_string(shot.points);
    cells.source = shot.attachment == ShotAttachment::movingObject ? "R" : "S";
    return cells;
}

}  // namespace tarvona
