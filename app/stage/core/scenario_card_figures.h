#pragma once

#include <cstdint>
#include <string>

#include "app/stage/core/stage_configuration.h"

namespace tarvona {

// The figures that a catalogue card shows of a stage, as Polish texts whose
// words the card shows through the string table. Pure.

// The Polish word after a count of targets: "cel" for 1, "cele" when the count
// ends in 2, 3 or 4 but not in 12, 13 or 14, and "celów" otherwise (0 included).
std::string targetCountWord(std::int64_t count);

// The word after a shot limit of at least 1: "strzał" after 1, the short
// "strz." after any other number.
std::string shotLimitWord(std::int64_t limit);

// The par time rounded to whole seconds with " s" ("13 s" for 12.6); "bez PAR"
// when it is not above 0.
std::string parTimeFigure(double parTimeSeconds);

// The type index of the stage's first target, or the stage's own type index
// when it has no targets (unclamped: the caller clamps it into its list).
std::int64_t cardTargetTypeIndex(const StageConfiguration& stage);

}  // namespace tarvona
