/*
 * Turns a stage's numbers into short card texts, choosing Polish word forms by count and covering
 * stages without a par time or targets.
 */
#include "app/stage/core/scenario_card_figures.h"

#include "engine/core/checked_convert.h"

namespace tarvona {

std::string targetCountWord(std::int64_t count) {
    if (count == 1) return "cel";
    const std::int64_t lastDigit = count % 10, lastTwo = count % 100;
    // The last two digits overrule the last one: 22 gives "cele", while 12 and 112 give "celów".
    if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14)) return "cele";
    return "celów";
}

std::string shotLimitWord(std::int64_t limit) { return limit == 1 ? "strzał" : "strz."; }

std::string parTimeFigure(double parTimeSeconds) {
    if (!(parTimeSeconds > 0)) return "bez PAR";  // NaN too
    return std::to_string(clampRound<std::int64_t>(parTimeSeconds)) + " s";
}

std::int64_t cardTargetTypeIndex(const StageConfiguration& stage) {
    return stage.targets.empty() ? stage.targetTypeIndex : stage.targets.front().targetTypeIndex;
}

}  // namespace tarvona
