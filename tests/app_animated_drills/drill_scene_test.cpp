/*
 * Checks the text line of a drill before the start, during a run and after its end. The model is
 * taken through these states in order, and the end is set by hand through finishWith instead of
 * playing every round.
 */
#include "app/animated_drills/drill_scene.h"

#include <gtest/gtest.h>

#include "app/animated_drills/drill_model.h"
#include "tests/app_animated_drills/drill_runs.h"

namespace tarvona {
namespace {

using testing::quiet;
using testing::startRun;

// A finished run of the kind with the given rounds, of which hits shots hit and one missed.
void finishWith(DrillModel& model, int hits) {
    startRun(model);
    // Targets repeat after five fields, and each shot with a target counts as a hit. The extra
    // shot without one must not: 23 hits and a miss still read 23/25.
    for (int i = 0; i < hits; ++i) model.shots.push_back({.number = i + 1, .target = i % DrillModel::fieldCount});
    model.shots.push_back({.number = hits + 1});
    model.finishedAt = model.clock;
}

TEST(DrillPanelText, ShowsTheStartPromptTheStageLineAndTheResultOutOfEveryRoundsTargets) {
    struct Case {
        DrillKind kind;
        int hits;
        std::string finished;
    };
    const Case cases[] = {
        {DrillKind::biathlon, 23, "KONIEC • 23/25 CELÓW"},  // five fields a round
        {DrillKind::tunnel, 4, "KONIEC • 4/5 CELÓW"},
        {DrillKind::command, 5, "KONIEC • 5/5 CELÓW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished);
        DrillModel model(c.kind, quiet({.rounds = 5}));
        model.reset({.awaitSignal = true, .demonstration = false});
        EXPECT_EQ(drillPanelText(model), "START, GDY JESTEŚ GOTOWY");
        startRun(model);
        EXPECT_EQ(drillPanelText(model), model.stageLabel());
        finishWith(model, c.hits);
        EXPECT_EQ(drillPanelText(model), c.finished);
    }
}

}  // namespace
}  // namespace tarvona
