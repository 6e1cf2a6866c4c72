/*
 * Checks the small texts and the type index a scenario card shows: the Polish noun after a target
 * count, the PAR time figure and the target type that represents a stage. Each is a plain
 * function, tested without any window.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/stage/core/scenario_card_figures.h"

namespace tarvona {
namespace {

TEST(ScenarioCardFigures, TheWordAfterACountFollowsPolishNumberForms) {
    struct Case {
        std::int64_t count;
        const char* word;
    };
    // Endings 2 to 4 take "cele" except in the teens, so 22 and 104 do while 12 and 112 do not.
    // "cel" belongs to exactly 1: 21 and 101 take "celów".
    const Case cases[] = {{0, "celów"},  {1, "cel"},    {2, "cele"},   {4, "cele"},   {5, "celów"},  {11, "celów"},
                          {12, "celów"}, {14, "celów"}, {21, "celów"}, {22, "cele"},  {101, "celów"}, {104, "cele"},
                          {112, "celów"}, {113, "celów"}};
    for (const Case& c : cases) EXPECT_EQ(targetCountWord(c.count), c.word) << c.count;
}

TEST(ScenarioCardFigures, AParTimeAboveZeroIsRoundedToWholeSecondsAndAnyOtherReadsNoPar) {
    struct Case {
        double seconds;
        const char* shown;
    };
    // The test for a PAR comes before rounding, so 0.4 still counts as one and reads "0 s". NaN is
    // not above zero and reads as no PAR.
    const Case cases[] = {{12.6, "13 s"}, {12.4, "12 s"}, {0.4, "0 s"}, {10, "10 s"},
                          {0, "bez PAR"}, {-1, "bez PAR"}, {std::nan(""), "bez PAR"}};
    for (const Case& c : cases) EXPECT_EQ(parTimeFigure(c.seconds), c.shown) << c.seconds;
}

TEST(ScenarioCardFigures, TheTypeIsTheFirstTargetsOrTheStagesOwnWithoutTargets) {
    StageConfiguration stage;
    // The stage's own index differs from both targets', so a wrong source would show in the
    // result.
    stage.targetTypeIndex = 7;
    stage.targets.assign(2, StageTargetInstance{});
    stage.targets[0].targetTypeIndex = 3;
    stage.targets[1].targetTypeIndex = 5;
    EXPECT_EQ(cardTargetTypeIndex(stage), 3);
    stage.targets.clear();
    EXPECT_EQ(cardTargetTypeIndex(stage), 7);
}

}  // namespace
}  // namespace tarvona
