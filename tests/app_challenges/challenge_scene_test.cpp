/*
 * Checks the two texts derived from a ChallengeModel's state, the panel text and the hint. Each
 * test builds a model with fixed options, drives it by hand through the reset, the start signal
 * and clock advances, and compares the text after each step.
 */
#include "app/challenges/challenge_scene.h"

#include <gtest/gtest.h>

#include "app/challenges/challenge_model.h"

namespace tarvona {
namespace {

const Size scene{1600, 900};

// A training run (not the demonstration) right after its start signal.
void startRun(ChallengeModel& model) {
    model.reset({.awaitSignal = true, .demonstration = false});
    model.beginOnSignal();
}

TEST(ChallengePanelText, ShowsTheStartPromptTheStageLineAndTheResultOutOfTheKindsTargets) {
    struct Case {
        ChallengeKind kind;
        int length;
        int hits;
        std::string finished;
    };
    // The total in the result does not follow the length option: the field has length 6 but counts
    // 9 targets, while memory and cascade count exactly their length.
    const Case cases[] = {
        {ChallengeKind::field, 6, 7, "KONIEC • 7/9 CELÓW"},
        {ChallengeKind::memory, 4, 4, "KONIEC • 4/4 CELÓW"},
        {ChallengeKind::cascade, 6, 5, "KONIEC • 5/6 CELÓW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished);
        ChallengeModel model(c.kind, {.length = c.length, .random = false}, 1);
        model.reset({.awaitSignal = true, .demonstration = false});
        EXPECT_EQ(challengePanelText(model), "START, GDY JESTEŚ GOTOWY");
        startRun(model);
        model.advance(scene, 2.0);
        EXPECT_EQ(challengePanelText(model), model.stageLabel());
        // Hits are entered straight as hit times, without shots. Seven times set on a field of
        // nine targets must read 7/9.
        for (int i = 0; i < c.hits; ++i) model.targetHitTimes[std::size_t(i)] = model.clock;
        model.finish("time_limit");
        EXPECT_EQ(challengePanelText(model), c.finished);
    }
}

TEST(ChallengeHint, WaitsDuringTheTravelAndTheLightShow) {
    ChallengeModel field(ChallengeKind::field, {}, 1);
    startRun(field);
    field.advance(scene, 2.0);
    EXPECT_EQ(challengeHint(field), "Trafiaj aktywne cele");
    field.finishStation();  // the first station's time is up: the view travels
    ASSERT_TRUE(field.travelling());
    EXPECT_EQ(challengeHint(field), "Zaczekaj na nowe stanowisko");

    ChallengeModel memory(ChallengeKind::memory, {.cue = 0.4, .length = 3}, 1);
    startRun(memory);
    memory.advance(scene, 2.0);
    ASSERT_TRUE(memory.observing());
    EXPECT_EQ(challengeHint(memory), "Jeszcze nie strzelaj — obserwuj światła");
    // The show lasts 2.55 s, so the first advance to 2.0 ends inside it and this one to 4.0 lies
    // past it.
    memory.advance(scene, 2.0);  // the show takes 3 × 0.65 + 0.6 s
    ASSERT_FALSE(memory.observing());
    EXPECT_EQ(challengeHint(memory), "Trafiaj aktywne cele");
}

}  // namespace
}  // namespace tarvona
