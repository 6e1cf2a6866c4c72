/*
 * Takes simulated shots through a live run and checks each stage of their handling: whether a shot
 * counts at all, how it is scored, how targets react, and when the run ends. Most tests set the
 * targets and the edited reaction values, start a live run, and send shots through _simulateShot,
 * which covers the whole path. Others call the scoring, the reaction or the target search directly
 * to see one step alone. Time comes from the test's scheduler, so shot times and exposures are
 * exact. Tests that loop over cases reset the training after each one, because cleared targets,
 * counts and status belong to the run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/main/projection_stage.h"
#include "app/main/score_overlay.h"
#include "app/stage/core/session_summary.h"
#include "app/ui/training_hud.h"
#include "tests/app_home/live_run_fixture.h"

namespace tarvona {
namespace {

using std::chrono::milliseconds;
using testing::LiveRunTest;
using testing::pumpEventsUntil;

// Indexes of the built-in target types.
constexpr std::int64_t ipscType = 0;
constexpr std::int64_t idpaType = 1;
constexpr std::int64_t noShootType = 5;
constexpr std::int64_t obstacleType = 7;

StageTargetInstance targetOfType(std::int64_t type, Point position = {0.29, 0.55}) {
    StageTargetInstance target;
    target.targetTypeIndex = type;
    target.position = position;
    return target;
}

// The index alone names the struck target; the point stays at the middle wherever that target
// stands.
ShotInput shotOn(std::int64_t index) { return {{0.5, 0.5}, ShotAttachment::screen, {0.5, 0.5}, index}; }
// Having no target index is what makes this a shot beside the targets. The position matters only
// where it is recorded or the nearest target is sought.
ShotInput shotBeside(Point position = {0.9, 0.1}) { return {position, ShotAttachment::screen, position, std::nullopt}; }

// A live run on a stage of untimed targets whose own reaction values the test sets.
class ShotIntakeTest : public LiveRunTest {
protected:
    // The base set-up runs first and these values replace what it leaves. Without timed targets
    // and par time, a run ends only by the rule a test sets up. The three targets stand in a row
    // at x 0.2, 0.5 and 0.8.
    void SetUp() override {
        LiveRunTest::SetUp();
        home._timedTargets = false;
        home._parTimeSeconds = 0;
        home._stageTargets = {targetOfType(ipscType, {0.2, 0.5}), targetOfType(ipscType, {0.5, 0.5}),
                              targetOfType(ipscType, {0.8, 0.5})};
    }
    // A reference into the home's list, so a change such as a new error limit takes effect on the
    // selected stage itself.
    StageConfiguration& stage() { return home._stages[std::size_t(home._selectedStageIndex)]; }
    // Call it before startLive: the run shows its first targets by the mode, a single one for
    // "sequence".
    void react(const std::string& mode, const std::string& missReaction) {
        home._editedReactionMode = mode;
        home._editedMissReaction = missReaction;
    }
    // A name that matches no feature changes nothing and raises no failure, so it must be spelled
    // as the home spells it.
    void setFeature(const std::string& name, bool enabled) {
        for (auto& feature : home._stageFeatures) {
            if (feature.name == name) feature.enabled = enabled;
        }
    }
    // Moves the run clock on, as the time between two shots.
    void wait(milliseconds time) { scheduler.advance(time); }
};

TEST_F(ShotIntakeTest, AShotCountsOnlyInALiveRunWithItsClockAndThePanelClosed) {
    struct Case {
        const char* name;
        void (*prepare)(TrainerHome&);
    };
    // Each case starts a proper live run and then takes away one condition, so a shot that still
    // counted would point to that condition.
    const Case cases[] = {
        {"idle", [](TrainerHome& h) { h._stopTraining(); }},
        {"panel open", [](TrainerHome& h) { h._panelOpen = true; }},
        {"repeat break", [](TrainerHome& h) { h._live = false; }},
        {"clock not started", [](TrainerHome& h) { h._clockStartedAt.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startLive();
        c.prepare(home);
        home._simulateShot(shotOn(0));
        EXPECT_TRUE(home._shots.empty());
        EXPECT_EQ(home._shotCount, 0);
        EXPECT_EQ(home._score, 0);
        // Put back by hand so that the open panel does not block the cases after it.
        home._panelOpen = false;
        home._resetTraining();
    }
}

// Hits, accuracy, errors and points follow one rule on the stage, in the stored
// session and in its summary: a no-shoot struck is a penalty and an error, not a
// hit; a hit on a scoring target counts whatever its points.
TEST_F(ShotIntakeTest, ANoShootStruckCostsPointsAndCountsAsAnErrorNotAHitEverywhere) {
    home._stageTargets = {targetOfType(ipscType, {0.2, 0.5}), targetOfType(idpaType, {0.5, 0.5}),
                          targetOfType(noShootType, {0.8, 0.5})};
    stage().maxErrors = 3;
    startLive();
    struct Case {
        const char* name;
        ShotInput shot;
        int points;
        bool hit;
    };
    // The miss costs nothing because the targets are of mixed types; on a stage of IDPA targets
    // alone it would cost 5 points.
    const Case cases[] = {
        {"IPSC centre", shotOn(0), 5, true},
        {"IDPA centre", shotOn(1), 0, true},
        {"no-shoot", shotOn(2), -10, false},
        {"beside every target", shotBeside({0.5, 0.15}), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home._simulateShot(c.shot);
        EXPECT_EQ(home._shots.front().points, c.points);
        EXPECT_EQ(countsAsHit(home._shots.front()), c.hit);
    }
    // 5 + 0 - 10 + 0.
    EXPECT_EQ(home._score, -5);
    const ShotTally tally = tallyShots(home._shots);
    EXPECT_EQ(tally.hits, 2);
    EXPECT_EQ(tally.noShootHits, 1);
    // One no-shoot struck and one shot beside every target.
    EXPECT_EQ(tally.errors(), 2);

    auto* overlay = qobject_cast<ScoreOverlay*>(screen->stage().scoreOverlay());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->hits(), 2);
    EXPECT_EQ(overlay->misses(), 2);
    // The limit is taken off in the middle of the run, and the signal makes the overlay read the
    // stage again.
    stage().maxErrors = -1;
    Q_EMIT home.changed();
    ASSERT_NE(overlay->hud(), nullptr);
    EXPECT_EQ(overlay->hud()->fields().countValue, QStringLiteral("2"));
    // Two hits out of four shots.
    EXPECT_DOUBLE_EQ(overlay->hud()->fields().accuracy, 50);

    // Stopping stores the run, so the summary below is built from the saved record and not from
    // the live values.
    home._stopTraining();
    ASSERT_FALSE(home._sessions.empty());
    const SessionSummary summary = sessionSummary(home._sessions.front());
    ASSERT_GE(summary.tiles.size(), 3u);
    EXPECT_EQ(summary.tiles[1].value, "-5");
    EXPECT_EQ(summary.tiles[2].value, "2 / 2");
}

TEST_F(ShotIntakeTest, ShotsAreTimedRecordedNewestFirstAndSavedAsTheRunningSession) {
    startLive();
    wait(milliseconds(1250));
    home._simulateShot(shotOn(1));
    EXPECT_EQ(home._statusText, "pierwszy strzał 1.25s");
    wait(milliseconds(400));
    home._simulateShot(shotBeside({0.7, 0.2}));

    ASSERT_EQ(home._shots.size(), 2u);
    // Newer shots stand in front, so the first shot has index 1. Both references point into the
    // list and hold only until another shot is added.
    const ShotRow& first = home._shots[1];
    const ShotRow& second = home._shots[0];
    EXPECT_EQ(first.number, 1);
    EXPECT_DOUBLE_EQ(first.time, 1.25);
    EXPECT_DOUBLE_EQ(first.split, 1.25);
    EXPECT_TRUE(first.isHit);
    EXPECT_GT(first.points, 0);
    EXPECT_EQ(first.stageTargetIndex, 1);
    EXPECT_EQ(second.number, 2);
    EXPECT_DOUBLE_EQ(second.time, 1.65);
    // 1.65 - 1.25 carries the rounding of the larger numbers, so the split is compared with a
    // tolerance.
    EXPECT_NEAR(second.split, 0.4, 1e-9);
    EXPECT_FALSE(second.isHit);
    EXPECT_EQ(second.zone, "MISS");
    EXPECT_DOUBLE_EQ(second.x, 0.7);
    EXPECT_DOUBLE_EQ(second.y, 0.2);
    EXPECT_EQ(second.stageTargetIndex, std::nullopt);
    EXPECT_EQ(home._shotCount, 2);
    // The miss added nothing to the score.
    EXPECT_EQ(home._score, first.points);
    EXPECT_EQ(home._statusText, "pierwszy strzał 1.25s");  // later shots leave the status

    ASSERT_FALSE(home._sessions.empty());
    // The run was never stopped, so this record was saved by the shots themselves.
    EXPECT_EQ(home._sessions.front().status, "active");
    EXPECT_EQ(home._sessions.front().shots.size(), 2u);
}

TEST_F(ShotIntakeTest, ScoringOfMovingObjectHiddenTargetsObstaclesAndShotsBesideEveryTarget) {
    home._stageTargets = {targetOfType(idpaType), targetOfType(idpaType)};
    react("sequence", "none");  // only target 0 is shown
    startLive();
    // Each target on this stage is IDPA, which makes a miss cost 5 points.
    const ShotScoreResult idpaMiss{-5, "MISS", false, false, false};
    // Scores 5 without any target index: the attachment decides before the targets are looked at.
    EXPECT_EQ(home._scoreShot({{0.5, 0.5}, ShotAttachment::movingObject, {0.5, 0.5}, std::nullopt}),
              (ShotScoreResult{5, "RUCHOMY", true, false, false}));
    EXPECT_TRUE(home._scoreShot(shotOn(0)).hit);
    // The index is valid, but the target is not shown; this gives the plain miss and not the IDPA
    // one with its penalty.
    EXPECT_EQ(home._scoreShot(shotOn(1)), ShotScoreResult::miss());  // hidden
    EXPECT_EQ(home._scoreShot(shotOn(7)), idpaMiss);                 // outside the list
    EXPECT_EQ(home._scoreShot(shotOn(-1)), idpaMiss);
    EXPECT_EQ(home._scoreShot(shotBeside()), idpaMiss);

    // A hidden obstacle still stops the shot: its type scores it.
    home._stageTargets.push_back(targetOfType(obstacleType));
    EXPECT_EQ(home._scoreShot(shotOn(2)), (ShotScoreResult{0, "PRZESZKODA", false, false, true}));
    EXPECT_EQ(home._scoreShot(shotBeside()), ShotScoreResult::miss());  // not every target is IDPA
    home._stageTargets.clear();
    // An empty stage does not count as a stage of IDPA targets, so nothing is taken off.
    EXPECT_EQ(home._scoreShot(shotBeside()), ShotScoreResult::miss());
}

TEST_F(ShotIntakeTest, ReactionRulesForEveryModeAndMissReaction) {
    const ShotScoreResult hit{5, "A", true, false, false};
    const ShotScoreResult miss = ShotScoreResult::miss();
    const ShotScoreResult obstacle{0, "PRZESZKODA", false, false, true};
    struct Case {
        const char* mode;
        const char* missReaction;
        bool advanceOnMiss;
        ShotInput shot;
        ShotScoreResult result;
        const char* status;  // "start beep" when unchanged
        // Cleared and active are separate sets. In "hideOnHit" a cleared target stays in the
        // active set, as in {1} against {0, 1, 2}, and is missing only from the visible list; in
        // "sequence" the active set moves on to the next target.
        std::set<int> cleared;
        std::set<int> active;
        int scoreChange;
        int missCount;
    };
    // The escape cases depend on position. In the sequence only target 0 is shown, so it is the
    // one that flees. With all three shown, a shot at x 0.75 is 0.05 from target 2 and 0.25 from
    // target 1, so target 2 goes.
    const Case cases[] = {
        {"standard", "none", false, shotOn(0), hit, "start beep", {}, {}, 0, 0},
        {"standard", "none", false, shotBeside(), miss, "start beep", {}, {}, 0, 0},
        {"standard", "penalty", false, shotOn(0), hit, "start beep", {}, {}, 0, 0},
        {"standard", "penalty", false, shotBeside(), miss, "pudło 1: kara", {}, {}, -1, 1},
        {"hideOnHit", "none", false, shotOn(1), hit, "trafiony - następny", {1}, {0, 1, 2}, 0, 0},
        {"sequence", "none", false, shotOn(0), hit, "trafiony - następny", {0}, {1}, 0, 0},
        {"sequence", "none", false, shotOn(0), obstacle, "start beep", {}, {0}, 0, 0},
        {"sequence", "none", true, shotBeside(), miss, "pudło - następny strzał", {0}, {1}, 0, 1},
        {"sequence", "penalty", false, shotBeside(), miss, "pudło 1: kara", {}, {0}, -1, 1},
        {"sequence", "escape", false, shotBeside({0.25, 0.5}), miss, "cel uciekł", {0}, {1}, 0, 1},
        {"hideOnHit", "escape", false, shotBeside({0.75, 0.5}), miss, "cel uciekł", {2}, {0, 1, 2}, 0, 1},
        {"stopOnNoShoot", "none", false, shotOn(0), hit, "trafiony - następny", {0}, {1}, 0, 0},
        {"sequence", "none", false, shotBeside(), hit, "start beep", {}, {0}, 0, 0},  // hit without a target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.missReaction + " " + c.result.name);
        react(c.mode, c.missReaction);
        // Set in each round, so the one case that advances on a miss does not affect the next.
        stage().advanceOnMiss = c.advanceOnMiss;
        startLive();
        // Skips the scoring, so the score holds only what the reaction adds: a hit worth 5 leaves
        // it at 0, and a miss with the penalty reaction at -1.
        home._applyReactiveShotOutcome(c.shot, c.result);
        EXPECT_EQ(home._statusText, QString::fromUtf8(c.status));
        EXPECT_EQ(home._clearedTargets, c.cleared);
        EXPECT_EQ(home._activeReactiveTargets, c.active);
        EXPECT_EQ(home._score, c.scoreChange);
        EXPECT_EQ(home._missCount, c.missCount);
        // The visible list is checked as well, since it alone tells a cleared target from a
        // standing one in "hideOnHit".
        for (int index : c.cleared) {
            EXPECT_EQ(std::count(home._visibleTargets.begin(), home._visibleTargets.end(), index), 0);
        }
        home._resetTraining();
    }
}

TEST_F(ShotIntakeTest, ANoShootHitWithPenaltiesEnabledLeavesTheTargetAndAStopOnNoShootStageEnds) {
    home._stageTargets = {targetOfType(noShootType), targetOfType(ipscType)};
    react("stopOnNoShoot", "none");
    setFeature("No-shoot / kary", true);
    startLive();
    // This result is flagged as a hit as well as a no-shoot, so the reaction must not treat it as
    // an ordinary hit and clear the target. It also leaves the run going, as the next shot shows
    // by being accepted.
    home._applyReactiveShotOutcome(shotOn(0), {-10, "NO-SHOOT", true, true, false});
    EXPECT_EQ(home._statusText, "kara no-shoot");
    EXPECT_TRUE(home._clearedTargets.empty());

    // The whole path this time: the end rule comes after the reaction, so its "no-shoot" is the
    // status that remains.
    home._simulateShot(shotOn(0));
    EXPECT_FALSE(home._running);
    EXPECT_EQ(home._statusText, "no-shoot");
    EXPECT_EQ(home._sessionStatus, "complete");
}

TEST_F(ShotIntakeTest, CustomHitRulesKeepHideOrHandTheThirdHitToTheStage) {
    struct Case {
        CustomHitAction onHit;
        std::set<int> clearedAfterThird;
        const char* statusAfterThird;
    };
    const Case cases[] = {
        {CustomHitAction::keep, {}, "start beep"},
        {CustomHitAction::hide, {0}, "start beep"},
        {CustomHitAction::inherit, {0}, "trafiony - następny"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(customHitActionName(c.onHit)));
        // A copy of the first built-in type that differs only in its rules, added at the end so
        // that the other indexes stay as they are.
        TargetTypeDefinition custom = home._targetTypes.front();
        CustomTargetRules rules;
        rules.onHit = c.onHit;
        rules.hitsToHide = 3;
        custom.customRules = rules;
        home._targetTypes.push_back(custom);
        // The last index is that of the type just added.
        home._stageTargets = {targetOfType(std::int64_t(home._targetTypes.size()) - 1), targetOfType(ipscType)};
        react("sequence", "none");
        startLive();
        const ShotScoreResult hit{5, "A", true, false, false};
        // With three hits needed, the first two change nothing under any of the three actions,
        // even in a sequence that would otherwise move on at once.
        for (int shot = 1; shot <= 2; ++shot) {
            home._applyReactiveShotOutcome(shotOn(0), hit);
            EXPECT_TRUE(home._clearedTargets.empty());
            EXPECT_EQ(home._activeReactiveTargets, std::set<int>{0});
        }
        // Only "inherit" hands the third hit to the stage, which reports the next target; "hide"
        // clears the target without a word, and "keep" leaves it standing.
        home._applyReactiveShotOutcome(shotOn(0), hit);
        EXPECT_EQ(home._clearedTargets, c.clearedAfterThird);
        EXPECT_EQ(home._statusText, QString::fromUtf8(c.statusAfterThird));
        // A target that is kept has no use for a count, so its hits are not counted.
        EXPECT_EQ(home._targetHitCounts[0], c.onHit == CustomHitAction::keep ? 0 : 3);
        home._resetTraining();
        // Taken off only after the reset, and the next round sets new targets, so no run works
        // with an index that has lost its type.
        home._targetTypes.pop_back();
    }
}

TEST_F(ShotIntakeTest, EndRulesAfterEachShot) {
    struct Case {
        const char* name;
        const char* mode;
        const char* missReaction;
        int shotLimit;
        std::int64_t maxErrors;
        bool autoRepeat;
        std::vector<ShotInput> shots;
        const char* status;  // the run still goes on when empty
    };
    // The error limit includes its own value: with 1 allowed, one miss in five shots passes and
    // two fail. A limit of -1 gives no pass mark, so five misses merely end the series. A shot
    // limit of 0 means none, so three hits on standard targets do not end the run.
    const Case cases[] = {
        {"limit with one miss of one allowed", "standard", "none", 5, 1, false,
         {shotOn(0), shotBeside(), shotOn(1), shotOn(2), shotOn(0)}, "zaliczony"},
        {"limit with two misses", "standard", "none", 5, 1, false,
         {shotOn(0), shotBeside(), shotOn(1), shotBeside(), shotOn(0)}, "niezaliczony"},
        {"limit without a pass mark", "standard", "none", 5, -1, false,
         {shotBeside(), shotBeside(), shotBeside(), shotBeside(), shotBeside()}, "seria zakończona"},
        {"below the limit", "standard", "none", 5, -1, false, {shotOn(0), shotOn(1), shotOn(2), shotOn(0)}, ""},
        {"standard targets stay up", "standard", "none", 0, -1, false, {shotOn(0), shotOn(1), shotOn(2)}, ""},
        {"every target hit away", "hideOnHit", "none", 0, -1, false, {shotOn(0), shotOn(1), shotOn(2)},
         "wszystkie cele trafione"},
        {"miss ends", "sequence", "endOnMiss", 0, -1, false, {shotOn(0), shotBeside()}, "pudło - koniec"},
        {"auto-repeat breaks below the limit", "standard", "none", 3, -1, true, {shotOn(0)}, "przerwa 1/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        react(c.mode, c.missReaction);
        home._shotLimit = c.shotLimit;
        stage().maxErrors = c.maxErrors;
        home._autoRepeat = c.autoRepeat;
        startLive();
        for (const ShotInput& shot : c.shots) {
            // Gives each shot a time of its own.
            wait(milliseconds(100));
            home._simulateShot(shot);
        }
        // An empty text stands for no end, so the run itself is looked at instead of the status.
        if (std::string(c.status).empty()) {
            EXPECT_TRUE(home._live);
        } else {
            EXPECT_EQ(home._statusText, QString::fromUtf8(c.status));
        }
        home._resetTraining();
    }
}

TEST_F(ShotIntakeTest, AShotStoppedByAnObstacleTargetIsNoMiss) {
    home._stageTargets.push_back(targetOfType(obstacleType));
    // With these reactions a miss cannot go unseen: the first would take a point off and the
    // second would end the run.
    for (const char* missReaction : {"penalty", "endOnMiss"}) {
        SCOPED_TRACE(missReaction);
        react("sequence", missReaction);
        startLive();
        // Index 3 is the obstacle added behind the three targets of the set-up.
        home._simulateShot(shotOn(3));  // hidden, yet an obstacle stops the shot
        EXPECT_TRUE(home._live);
        EXPECT_EQ(home._score, 0);
        EXPECT_EQ(home._missCount, 0);
        ASSERT_EQ(home._shots.size(), 1u);
        EXPECT_EQ(home._shots.front().zone, "PRZESZKODA");
        EXPECT_FALSE(home._shots.front().isHit);
        home._resetTraining();
    }
}

TEST_F(ShotIntakeTest, AnAutoRepeatStageBreaksAfterEachShotAndEndsAtItsLimit) {
    home._shotLimit = 3;
    home._autoRepeat = true;
    home._repeatBreakSeconds = 1;
    startLive();
    for (int shot = 1; shot <= 2; ++shot) {
        // The break starts with the shot itself; the status counts shots against the limit, first
        // 1/3, then 2/3.
        home._simulateShot(shotOn(0));
        EXPECT_EQ(home._statusText, QStringLiteral("przerwa %1/3").arg(shot));
        home._simulateShot(shotOn(0));  // dropped during the break
        EXPECT_EQ(home._shotCount, shot);
        // As long as the break set above. The run then has to go live again before the next shot
        // counts.
        scheduler.advance(std::chrono::seconds(1));
        goLive();
    }
    // The third shot reaches the limit, so the series ends and no break 3/3 begins.
    home._simulateShot(shotOn(0));
    EXPECT_FALSE(home._running);
    EXPECT_EQ(home._statusText, "seria zakończona");
    ASSERT_FALSE(home._sessions.empty());
    EXPECT_EQ(home._sessions.front().status, "complete");
    // One record holds the shots of all three repeats, without the two dropped during the breaks.
    EXPECT_EQ(home._sessions.front().shots.size(), 3u);
}

TEST_F(ShotIntakeTest, ANoShootInASequenceStandsForItsClampedExposureThenPasses) {
    struct Case {
        double exposureSeconds;
        milliseconds shown;
    };
    // The exposure is kept between 1 and 4 seconds: 2.5 stays, 0.2 is raised to 1, and 30 is cut
    // to 4.
    for (const Case& c : {Case{2.5, milliseconds(2500)}, Case{0.2, milliseconds(1000)}, Case{30, milliseconds(4000)}}) {
        SCOPED_TRACE(c.exposureSeconds);
        StageTargetInstance noShoot = targetOfType(noShootType);
        noShoot.exposureSeconds = c.exposureSeconds;
        home._stageTargets = {targetOfType(ipscType), noShoot, targetOfType(ipscType)};
        react("sequence", "none");
        startLive();
        home._simulateShot(shotOn(0));  // reveals the no-shoot
        ASSERT_EQ(home._activeReactiveTargets, std::set<int>{1});
        // Exposure runs from the moment the target was revealed and not from the start of the run.
        const double revealed = home._revealTimes.at(1);

        // The step is called with times of the test's choosing, here 10 ms before the end: for the
        // exposure of 0.2 that is 0.99 s after the reveal.
        home._advanceReactiveNoShootTargets(revealed + c.shown.count() / 1000.0 - 0.01);
        EXPECT_EQ(home._statusText, "nie strzelaj");
        EXPECT_EQ(home._activeReactiveTargets, std::set<int>{1});
        // Reaching the end exactly is enough to move on.
        home._advanceReactiveNoShootTargets(revealed + c.shown.count() / 1000.0);
        EXPECT_EQ(home._statusText, "cel pominięty");
        EXPECT_EQ(home._activeReactiveTargets, std::set<int>{2});
        home._resetTraining();
    }
}

TEST_F(ShotIntakeTest, TheTickPassesAnObstacleOfASequence) {
    StageTargetInstance obstacle = targetOfType(obstacleType);
    obstacle.exposureSeconds = 1;
    home._stageTargets = {targetOfType(ipscType), targetOfType(ipscType)};
    react("sequence", "none");
    startLive();
    home._stageTargets.push_back(obstacle);
    // Set by hand because a sequence steps over obstacles when it looks for the next target and
    // would not show this one by itself.
    home._activeReactiveTargets = {2};
    home._revealTimes = {{2, 0.0}};
    // Long enough for a tick to run, and well within the one second of exposure.
    scheduler.advance(milliseconds(80));
    EXPECT_EQ(home._statusText, "przeszkoda");
    // Brings the clock to 1.08 s, past the exposure that began at 0.
    scheduler.advance(milliseconds(1000));
    EXPECT_EQ(home._statusText, "cel pominięty");
    // The obstacle was the last of three, so the search goes on from the start of the list.
    EXPECT_EQ(home._activeReactiveTargets, std::set<int>{0});
}

TEST_F(ShotIntakeTest, NextAndNearestTargets) {
    home._stageTargets = {targetOfType(ipscType)};
    EXPECT_EQ(home._nextReactiveTargetIndex(0, true), 0);
    home._activeReactiveTargets = {0};
    // The only target is already shown here: it is returned again with true, but not with false.
    EXPECT_EQ(home._nextReactiveTargetIndex(0, false), std::nullopt);
    EXPECT_EQ(home._nextReactiveTargetIndex(0, true), 0);

    home._stageTargets = {targetOfType(ipscType), targetOfType(obstacleType), targetOfType(ipscType),
                          targetOfType(ipscType)};
    home._clearedTargets = {2};
    home._activeReactiveTargets = {0};
    EXPECT_EQ(home._nextReactiveTargetIndex(0, false), 3);  // passes the obstacle and the cleared target
    EXPECT_EQ(home._nextReactiveTargetIndex(-1, false), 3);  // an index before the list wraps
    home._clearedTargets = {2, 3};
    // Only target 0 is left, and it is the one already shown.
    EXPECT_EQ(home._nextReactiveTargetIndex(0, false), std::nullopt);

    home._visibleTargets = {};
    EXPECT_EQ(home._nearestVisibleTargetIndex({0.3, 0.5}), std::nullopt);
    home._visibleTargets = {9};
    // Index 9 lies outside the stage's four targets, so a single visible target must be returned
    // without looking up its position.
    EXPECT_EQ(home._nearestVisibleTargetIndex({0.3, 0.5}), 9);
    home._stageTargets = {targetOfType(ipscType, {0.25, 0.5}), targetOfType(ipscType, {0.75, 0.5})};
    home._visibleTargets = {1, 0};
    EXPECT_EQ(home._nearestVisibleTargetIndex({0.5, 0.5}), 1);  // equal distances: the first shown
    // Both targets are 0.4 away in height, so the width decides: 0.15 to target 0 against 0.35 to
    // target 1.
    EXPECT_EQ(home._nearestVisibleTargetIndex({0.4, 0.9}), 0);
}

TEST_F(ShotIntakeTest, AShotWhenEveryTargetIsClearedFindsNoTarget) {
    // Obstacles are passed over in the search for the next target, so a stage with nothing else
    // has none to reveal.
    home._stageTargets = {targetOfType(obstacleType)};
    react("sequence", "none");
    startLive();
    home._revealNextReactiveTarget(0, 1.0);
    EXPECT_EQ(home._statusText, "brak celu");
}

TEST_F(ShotIntakeTest, TheStagesTrainingAreaTapShoots) {
    startLive();
    // The stage gets its actions as callbacks in this input. The test calls them as the stage
    // would, and each must act on this same home.
    ProjectionStageInput input = home._projectionStageInput();
    ASSERT_TRUE(input.simulateShot);
    wait(milliseconds(500));
    input.simulateShot(shotOn(1));
    ASSERT_EQ(home._shots.size(), 1u);
    input.stopTraining();
    EXPECT_FALSE(home._running);
    input.startTraining();
    // Stopping shows at once, while starting is waited for through the event loop.
    EXPECT_TRUE(pumpEventsUntil([&] { return home._running; }));
}

}  // namespace
}  // namespace tarvona
