/*
 * Drives DrillModel by hand, with no window and no real clock. A run is started through startRun,
 * moved on in seconds by advance and shot at by shoot; the tests then read its phase, stages,
 * shots, labels and snapshot. Targets are located through the model's own geometry for one fixed
 * scene size, so the aimed points follow the layout. In the biathlon and command drills a finished
 * round is followed by a 1.4 s reset, and the next round can be played only once the clock has
 * passed it.
 */
#include "app/animated_drills/drill_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/app_animated_drills/drill_runs.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

// The radius test depends on the height of 900: it expects 900 times a factor of the drill kind.
const Size scene{1600, 900};

using testing::quiet;
using testing::startRun;

// Takes the text out of the JSON value first, so that the comparison is one of plain strings.
std::string textOf(const Json& value) { return value.get<std::string>(); }

// The commanded panel of a running command round.
Point commandedPanel(const DrillModel& model) { return model.center(model.commandSlot, scene); }

// A point on the tunnel's paper, given in 0..1 of the paper.
Point onPaper(const DrillModel& model, double x, double y) {
    const Rect paper = model.paperRect(scene);
    return {paper.left + x * paper.width(), paper.top + y * paper.height()};
}

// The dump is compared as text, so the order of the keys matters as much as their values, and so
// does the number type: rounds prints as 5, limit as 15.0. Other tests lean on these defaults,
// such as five rounds and the voice switched on.
TEST(DrillSettings, TenKeysInTheirStoredOrder) {
    EXPECT_EQ(DrillSettings{}.toJson().dump(),
              R"({"rounds":5,"limit":15.0,"travel":3.0,"hold":3.0,"size":1.0,"snow":true,"random":true,)"
              R"("voice":true,"volume":0.8,"rule":"mixed"})");
}

// With random draws off, the commanded panel equals the round's index counted from 0, and the lane
// runs -1, 0, 1 beside it. Rounds 0 and 2 name a colour, round 1 names a symbol.
TEST(DrillModel, MixedRuleWithoutRandomnessAlternatesColourAndSymbol) {
    DrillModel model(DrillKind::command, quiet({.rounds = 3, .rule = "mixed"}));
    startRun(model);
    struct Expected {
        const char* command;
        int panel;
        int lane;
    };
    const std::vector<Expected> rounds{{"CZERWONY", 0, -1}, {"TRÓJKĄT", 1, 0}, {"ZIELONY", 2, 1}};
    for (const Expected& expected : rounds) {
        ASSERT_EQ(model.phase, DrillPhase::live);
        EXPECT_EQ(model.command(), expected.command);
        EXPECT_EQ(model.commandSlot, expected.panel);
        EXPECT_EQ(model.lane, expected.lane);
        // A hit returns the panel's index and ends the round at once. The 1.4 s after it therefore
        // lead into the next round, or to the end of the run after the third.
        ASSERT_EQ(model.shoot(commandedPanel(model), scene), expected.panel);
        model.advance(scene, 1.4);  // the mechanism's reset
    }
    EXPECT_TRUE(model.finishedAt.has_value());
}

TEST(DrillModel, OneSeedGivesTheSameRounds) {
    // Plays a whole run and records, for each round, the colour order, the symbol order, the
    // commanded panel and the lane. The rounds are read before the shot, because the shot closes
    // them.
    auto roundsOf = [](std::uint64_t seed) {
        DrillModel model(DrillKind::command, {.rounds = 6, .random = true, .voice = false}, nullptr, seed);
        startRun(model);
        std::vector<std::vector<int>> drawn;
        while (!model.finishedAt) {
            std::vector<int> round(model.colorOrder.begin(), model.colorOrder.end());
            round.insert(round.end(), model.symbolOrder.begin(), model.symbolOrder.end());
            round.push_back(model.commandSlot);
            round.push_back(model.lane);
            drawn.push_back(round);
            model.shoot(commandedPanel(model), scene);
            model.advance(scene, 1.4);
        }
        return drawn;
    };
    const auto first = roundsOf(77);
    // Six entries also show that each shot ended its round: a missed one would leave the round
    // running and have it recorded twice.
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(first, roundsOf(77));
    EXPECT_NE(first, roundsOf(78));
}

// Round one is spent on five misses, which end it just as five hits would and leave a stage with
// no hits and no points. Round two then hits field 2 twice: the first shot scores 5, the second
// finds the field closed and scores 0.
TEST(DrillModel, BiathlonRoundEndsAfterFiveShotsAndAClosedFieldIsAMiss) {
    DrillModel model(DrillKind::biathlon, quiet({.rounds = 2}));
    startRun(model);
    const Point beside{10, 10};
    for (int shot = 0; shot < 5; ++shot) EXPECT_EQ(model.shoot(beside, scene), std::nullopt);
    ASSERT_EQ(model.stages.size(), 1u);
    EXPECT_EQ(model.stages[0]["hits"], 0);
    EXPECT_EQ(model.stages[0]["points"], 0);
    EXPECT_EQ(model.stages[0]["shots"], 5);
    EXPECT_EQ(model.phase, DrillPhase::between);

    model.advance(scene, 1.4);
    ASSERT_EQ(model.phase, DrillPhase::live);
    EXPECT_EQ(model.shoot(model.center(2, scene), scene), 2);
    EXPECT_EQ(model.shots.back().points, 5);
    EXPECT_EQ(model.shoot(model.center(2, scene), scene), std::nullopt);
    EXPECT_EQ(model.shots.back().points, 0);
    // Both shots count against the five, the one on the closed field too: 5 - 2 = 3.
    EXPECT_EQ(model.stageLabel(), "RUNDA 2/2 • POZOSTAŁO 3 STRZAŁÓW");
}

TEST(DrillModel, DefaultBiathlonCountsTheShotsLeft) {
    DrillModel model(DrillKind::biathlon, {});
    startRun(model);
    model.shoot({1, 1}, scene);
    model.shoot(model.center(0, scene), scene);
    EXPECT_EQ(model.stageLabel(), "RUNDA 1/5 • POZOSTAŁO 3 STRZAŁÓW");
}

TEST(DrillModel, AWrongPanelIsAMissWithAReactionTimeAndTheRoundGoesOn) {
    DrillModel model(DrillKind::command, quiet());
    startRun(model);
    model.advance(scene, 0.7);
    // The next slot along, wrapping from the last panel to the first, so it is a valid panel but
    // not the commanded one.
    const int wrong = (model.commandSlot + 1) % DrillModel::panelCount;
    EXPECT_EQ(model.shoot(model.center(wrong, scene), scene), std::nullopt);
    const ArenaShot& shot = model.shots.back();
    EXPECT_EQ(shot.target, std::nullopt);
    EXPECT_EQ(shot.points, 0);
    ASSERT_TRUE(shot.reactionTime.has_value());
    EXPECT_NEAR(*shot.reactionTime, 0.7, 1e-9);
    EXPECT_EQ(model.phase, DrillPhase::live);
    // A wrong panel does not end the round, so no stage has been recorded yet.
    EXPECT_TRUE(model.stages.empty());
}

// Each case gets a fresh model, since a scoring shot ends the round. The coordinates are fractions
// of the paper, so they stay valid at whatever size the paper has while it travels.
TEST(DrillModel, TunnelScoresByTheIpscZonesOfItsPaper) {
    struct Case {
        double x, y;
        std::optional<int> points;
    };
    const std::vector<Case> cases{
        {0.02, 0.02, std::nullopt},  // on the paper, outside the octagon
        {0.5, 0.5, 5},               // A
        {0.22, 0.53, 3},             // C
        {0.045, 0.53, 1},            // D
    };
    for (const Case& c : cases) {
        DrillModel model(DrillKind::tunnel, quiet());
        startRun(model);
        model.advance(scene, 1.0);  // on its way in
        const auto target = model.shoot(onPaper(model, c.x, c.y), scene);
        const ArenaShot& shot = model.shots.back();
        // The corner point lies on the paper yet counts as a miss: it stores no paper position and
        // the target keeps coming.
        if (!c.points) {
            EXPECT_EQ(target, std::nullopt);
            EXPECT_FALSE(shot.x.has_value());
            EXPECT_EQ(model.phase, DrillPhase::live);
            continue;
        }
        EXPECT_EQ(target, 0);
        EXPECT_EQ(shot.points, *c.points);
        ASSERT_TRUE(shot.x && shot.y);
        EXPECT_NEAR(*shot.x, c.x, 1e-9);
        EXPECT_NEAR(*shot.y, c.y, 1e-9);
        EXPECT_EQ(model.phase, DrillPhase::returning);
        EXPECT_EQ(model.stageLabel(), "RUNDA 1/5 • POWRÓT TARCZY");
    }
}

// The single step of 5 s is split over the phases: 2.0 s until the limit ends round one, 1.4 s of
// reset, and the remaining 1.6 s inside round two. The recorded stage must last 2.0 s, not the
// length of the frame.
TEST(DrillModel, OneLongFrameWalksThroughSeveralPhases) {
    DrillModel model(DrillKind::biathlon, quiet({.rounds = 3, .limit = 2}));
    startRun(model);
    model.advance(scene, 5);
    EXPECT_EQ(model.round, 1);
    EXPECT_EQ(model.phase, DrillPhase::live);
    EXPECT_NEAR(model.phaseElapsed(), 1.6, 1e-9);
    ASSERT_EQ(model.stages.size(), 1u);
    EXPECT_NEAR(model.stages[0]["duration"].get<double>(), 2.0, 1e-9);
}

// Both runs end complete, and only the outcome differs: ten hits out of ten clear the targets,
// while nine leave the run ended by its number of rounds.
TEST(DrillModel, TheRunEndsAfterTheLastRoundsReset) {
    struct Case {
        bool clearEveryRound;
        const char* outcome;
    };
    for (const Case c : {Case{true, "targets_cleared"}, Case{false, "round_limit"}}) {
        DrillModel model(DrillKind::biathlon, quiet({.rounds = 2, .limit = 5}));
        startRun(model);
        for (int round = 0; round < 2; ++round) {
            for (int field = 0; field < DrillModel::fieldCount; ++field) {
                // The one miss is the last shot of the last round. It still uses up the fifth
                // shot, so the round ends at the same moment as in the other case.
                const bool skip = !c.clearEveryRound && round == 1 && field == 4;
                model.shoot(skip ? Point{1, 1} : model.center(field, scene), scene);
            }
            model.advance(scene, 1.4);
        }
        ASSERT_TRUE(model.finishedAt.has_value()) << c.outcome;
        const ArenaSession session = model.snapshot();
        EXPECT_EQ(session.outcome(), c.outcome);
        EXPECT_EQ(session.status(), "complete");
        // The shots are fired without moving the clock, so each round costs only its reset: 2 ×
        // 1.4 = 2.8 s.
        EXPECT_NEAR(session.duration(), 2 * 1.4, 1e-9);
        // A finished run takes no more shots, even at the centre of a field.
        EXPECT_EQ(model.shoot(model.center(0, scene), scene), std::nullopt);
    }
}

TEST(DrillModel, SnapshotCarriesTheRunningRoundOnlyWhileLive) {
    // Voice on without a player: the cue fails and the round waits in it.
    DrillModel model(DrillKind::command, {.rounds = 3, .random = false});
    startRun(model);
    // The failure of the cue arrives through the event loop, so commandError is checked only after
    // the events have run.
    testing::drainEvents();
    ASSERT_EQ(model.phase, DrillPhase::cue);
    EXPECT_EQ(model.commandError, DrillModel::commandFailureText);
    EXPECT_TRUE(model.snapshot().sessionSettings()->at("stages").empty());

    // With the voice off the retry needs no player and opens the window at once. From here the
    // snapshot carries the running round as an active stage, although finishedRounds is still 0.
    model.settings.voice = false;
    model.retryCommand();
    ASSERT_EQ(model.phase, DrillPhase::live);
    const ArenaSession session = model.snapshot();
    const Json& settings = *session.sessionSettings();
    EXPECT_EQ(settings["challenge"], "drill_command");
    EXPECT_EQ(settings["finishedRounds"], 0);
    ASSERT_EQ(settings["stages"].size(), 1u);
    EXPECT_EQ(settings["stages"][0]["active"], true);
    EXPECT_EQ(textOf(settings["stages"][0]["name"]), "Runda 1 — CZERWONY — w toku");
    EXPECT_EQ(session.modeLabel(), "Kolor i komenda / 3 rund / rozmiar 100%");
    EXPECT_EQ(session.status(), "active");
    EXPECT_FALSE(session.outcome().has_value());
}

// The voice is on in the second model, so it is the demonstration that lets the round skip its
// cue.
TEST(DrillModel, WithoutVoiceOrInTheDemonstrationTheWindowOpensAtOnce) {
    DrillModel silent(DrillKind::command, quiet());
    startRun(silent);
    EXPECT_EQ(silent.phase, DrillPhase::live);

    DrillModel shown(DrillKind::command, {.random = false});
    shown.reset({.demonstration = true});
    shown.advance(scene, 1.5);  // the ready delay
    shown.advance(scene, 0.1);  // the window opens and the demonstration hits at once
    EXPECT_FALSE(shown.cuePending);
    ASSERT_EQ(shown.shots.size(), 1u);
    EXPECT_EQ(shown.shots[0].source, "demo");
    EXPECT_EQ(shown.shots[0].target, shown.commandSlot);
    EXPECT_EQ(shown.phase, DrillPhase::between);
}

TEST(DrillModel, FrameTimesThatAreNotPositiveAndFiniteAreIgnored) {
    DrillModel model(DrillKind::tunnel, quiet());
    startRun(model);
    int notified = 0;
    // Connected after the start, so the signals of the start itself are not counted. A refused
    // frame must neither move the clock nor tell the listeners.
    QObject::connect(&model, &ArenaModel::changed, [&] { ++notified; });
    for (double dt : {std::numeric_limits<double>::quiet_NaN(), 0.0, -1.0, std::numeric_limits<double>::infinity()}) {
        model.advance(scene, dt);
    }
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(model.clock, 0);
}

TEST(DrillModel, ShotsWithCoordinatesThatAreNotFiniteAreRefused) {
    DrillModel model(DrillKind::biathlon, quiet());
    startRun(model);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(model.shoot({nan, 100}, scene), std::nullopt);
    // Refused is not the same as missed: a miss would be stored as a shot with 0 points.
    EXPECT_TRUE(model.shots.empty());
}

TEST(DrillModel, NamesLabelsAndRadius) {
    struct Case {
        DrillKind kind;
        const char* name;
        double factor;
        int goal;
    };
    for (const Case& c : {Case{DrillKind::biathlon, "Biathlon zimowy", 0.036, 25},
                          Case{DrillKind::tunnel, "Tunel perspektywy", 0.052, 5},
                          Case{DrillKind::command, "Kolor i komenda", 0.052, 5}}) {
        DrillModel model(c.kind, {.size = 1.25});
        // The scale multiplies the size from the settings: 1.25 × 1.01 = 1.2625. For the biathlon
        // this gives a radius of 900 × 0.036 × 1.2625 = 40.905.
        model.changeTargetScale(1.01);
        EXPECT_EQ(model.sceneName(), c.name);
        // The goal counts targets over the whole run: five rounds of five fields make 25, five
        // rounds of one target make 5.
        EXPECT_EQ(model.goalCount(), c.goal);
        EXPECT_NEAR(model.radius(scene), 900 * c.factor * 1.25 * 1.01, 1e-9);
        // 126.25 % rounds half away from zero.
        EXPECT_EQ(model.modeLabel(), std::string(c.name) + " / 5 rund / rozmiar 126%");
        EXPECT_EQ(model.scoringMode(), "challenge");
    }
}

// The window lasts travel plus hold, 2 + 1 = 3 s. The steps end at 1 s (half-way in), 2.5 s
// (holding) and 3 s (window over); the way back takes another 2 s, so 1 s later the target is
// half-way again.
TEST(DrillModel, TunnelPerspectiveRunsInHoldsAndReturns) {
    DrillModel model(DrillKind::tunnel, quiet({.travel = 2, .hold = 1}));
    model.reset({.awaitSignal = true, .demonstration = false});
    // Before the start signal the target waits at a fixed 0.6; the signal puts it at the far end,
    // 0.
    EXPECT_EQ(model.perspective(), 0.6);
    model.beginOnSignal();
    EXPECT_EQ(model.perspective(), 0);
    EXPECT_EQ(model.stageLabel(), "RUNDA 1/5 • DOJAZD TARCZY");
    model.advance(scene, 1);
    EXPECT_NEAR(model.perspective(), 0.5, 1e-12);
    model.advance(scene, 1.5);
    EXPECT_EQ(model.perspective(), 1);
    EXPECT_EQ(model.stageLabel(), "RUNDA 1/5 • TARCZA ZATRZYMANA");
    model.advance(scene, 0.5);  // the window ran out
    ASSERT_EQ(model.phase, DrillPhase::returning);
    EXPECT_EQ(model.perspective(), 1);
    model.advance(scene, 1);
    EXPECT_NEAR(model.perspective(), 0.5, 1e-12);
}

}  // namespace
}  // namespace tarvona
