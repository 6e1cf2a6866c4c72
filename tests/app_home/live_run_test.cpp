/*
 * Takes the home through whole runs on the test clock: start, par time, rounds, repeat breaks,
 * failing sound, reset and the choice of a stage. Tests write the home's fields directly, start a
 * run, move the scheduler and read the fields back. Run time passes only when the scheduler is
 * advanced, while file loads and host answers need the event loop, so a start is followed by
 * goLive or a pumped wait before its outcome is checked. The timer settings file is read again at
 * a start, so it has to be written before the start it is meant for.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <chrono>
#include <climits>
#include <memory>

#include "app/l10n/translated_literals.h"
#include "app/main/projection_stage.h"
#include "app/training/start_signal_flash.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/notification_bar.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home_screen.h"
#include "app/training/distance_calibration.h"
#include "app/training/native_command_audio.h"
#include "app/training/timer_settings.h"
#include "app/training/timer_start.h"
#include "tests/app_home/live_run_fixture.h"

namespace tarvona {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::FakeHost;
using testing::LiveRunTest;
using testing::pumpEventsUntil;

// The default target is added by the start itself, after the list was emptied here.
TEST_F(LiveRunTest, AStageWithoutTargetsRunsTheDefaultTargetAndAParOfZeroNeverEndsIt) {
    home._stageTargets.clear();
    home._parTimeSeconds = 0;
    home._timedTargets = false;
    home._randomizeTargets = true;  // the empty list stays empty when moved
    startLive();
    ASSERT_EQ(home._stageTargets.size(), 1u);
    EXPECT_EQ(home._stageTargets.front(), StageTargetInstance{});
    EXPECT_EQ(home._statusText, "start beep");
    // A par of zero arms no timer; a timer of zero length would end the run at once.
    EXPECT_FALSE(home._parTimer.has_value());
    // A run under way already carries this status and keeps it unless it is completed.
    EXPECT_EQ(home._sessionStatus, "interrupted");

    scheduler.advance(seconds(60));
    EXPECT_TRUE(home._live);
    EXPECT_DOUBLE_EQ(home._elapsed(), 60.0);
    EXPECT_EQ(home._visibleTargets, std::vector<int>{0});
}

TEST_F(LiveRunTest, TheStationIsMeasuredOnlyForPhysicalTargetsOfAnUnmeasuredStation) {
    StageTargetInstance physical;
    physical.physicalDiameterMeters = 0.3;
    // One target with a physical diameter among several is enough to require the measurement.
    home._stageTargets = {StageTargetInstance{}, physical};

    // Measured already: no dialog.
    storeTimerSettings(R"("distanceCalibrated": true, "shooterDistanceMeters": 5, "imageWidthMeters": 2)");
    startLive();
    EXPECT_EQ(root->dialogs()->count(), 0);
    home._stopTraining();

    // Unmeasured and dismissed: no run.
    storeTimerSettings(R"("distanceCalibrated": false)");
    // Uses _startTraining rather than startLive, because the start stops at the dialog and waiting
    // for a live run would fail.
    home._startTraining();
    ASSERT_TRUE(pumpEventsUntil([&] { return distanceDialog() != nullptr; }));
    distanceDialog()->cancelButton()->click();
    expectRefusedWith("Wymagany pomiar stanowiska");

    // Unmeasured and measured now: stored, kept, and the run goes on.
    home._startTraining();
    ASSERT_TRUE(pumpEventsUntil([&] { return distanceDialog() != nullptr; }));
    distanceDialog()->distanceField()->setText("7");
    distanceDialog()->widthField()->setText("2.5");
    distanceDialog()->applyButton()->click();
    // Applying the dialog resumes the waiting start, so no second _startTraining is needed.
    goLive();
    EXPECT_TRUE(home._timerSettings.distanceCalibrated);
    EXPECT_EQ(home._timerSettings.shooterDistanceMeters, 7);
    std::optional<TrainingTimerSettings> stored;
    // Reads the values back through the store to show that they were written, not merely kept in
    // the home's memory.
    home.timerStore().load([&](TimerSettingsStore::LoadResult result) { stored = result.settings; });
    ASSERT_TRUE(pumpEventsUntil([&] { return stored.has_value(); }));
    EXPECT_TRUE(stored->distanceCalibrated);
    EXPECT_EQ(stored->imageWidthMeters, 2.5);
}

// Covers two failures that end a start before its sequence begins: a settings file that can't be
// parsed, which is not replaced by defaults, and a picture that can't be loaded.
TEST_F(LiveRunTest, UnreadableSettingsOrATargetPictureThatIsNoMaskRefuseTheStart) {
    home._stageTargets = {StageTargetInstance{}};
    store("training_timer_settings.json", "{not json");
    home._startTraining();
    expectRefusedWith(TrainerHome::timerSettingsFailureText);

    // Replaces the broken file, so the next refusal can come only from the picture. The helper
    // ends its own text with a comma, so some member has to be passed.
    storeTimerSettings(R"("hud": "overlay")");
    TargetTypeDefinition picture;
    picture.name = "Z pliku";
    // Nothing in the test creates this file, so loading it fails.
    picture.imageSource = (std::filesystem::path(storage_paths::storageRoot()) / "missing.png").string();
    home._targetTypes.push_back(picture);
    StageTargetInstance pictured;
    pictured.targetTypeIndex = std::int64_t(home._targetTypes.size()) - 1;
    // The first target is usable; a single target without its picture refuses the whole start.
    home._stageTargets = {StageTargetInstance{}, pictured};
    home._startTraining();
    expectRefusedWith("Nie udało się wczytać grafiki celu");
}

// Follows a series in which only the first round is started by hand. Each round lasts its par of 5
// s, then a break of 45 s leads to the next start.
TEST_F(LiveRunTest, ThreeCompleteRoundsStoreThreeRecordsWithTheComingRoundInTheBreak) {
    home._roundCount = 3;
    home._parTimeSeconds = 5;
    home._repeatBreakSeconds = 45;  // a round break takes the stage's value as it stands
    std::vector<QString> breaks;
    std::vector<std::string> ids;
    for (int round = 1; round <= 3; ++round) {
        if (round == 1) home._startTraining();
        // The break's end only begins the next start sequence; the event loop has to run before
        // that round is live.
        goLive();
        EXPECT_EQ(home._roundNumber, round);
        ids.push_back(home._sessionId);
        takeShot();
        scheduler.advance(seconds(5));  // the par time ends the round
        EXPECT_FALSE(home._running);
        if (round < 3) {
            breaks.push_back(home._statusText);
            // After 44 of the 45 s nothing runs yet, so the round break is not cut to the 30 s
            // that limit a repeat break.
            scheduler.advance(seconds(44));
            EXPECT_FALSE(home._running) << round;
            scheduler.advance(seconds(1));
        }
    }
    EXPECT_EQ(breaks, (std::vector<QString>{"runda 2/3 • przerwa", "runda 3/3 • przerwa"}));
    EXPECT_EQ(home._statusText, "koniec czasu");
    EXPECT_FALSE(home._roundBreakTimer.has_value());
    ASSERT_EQ(home._sessions.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Sessions are kept newest first: the first round's id is at index 2 and the third round's
        // at index 0.
        EXPECT_EQ(home._sessions[std::size_t(2 - i)].id, ids[std::size_t(i)]);
        EXPECT_EQ(home._sessions[std::size_t(i)].status, "complete");
        EXPECT_DOUBLE_EQ(home._sessions[std::size_t(i)].totalTime, 5.0);
    }
}

TEST_F(LiveRunTest, AnInterruptedRoundEndsTheSeries) {
    // The second text is arbitrary, which shows that the series ends because of the flag passed to
    // _stopTraining and not because of the wording.
    for (const QString status : {QStringLiteral("stop"), QStringLiteral("cokolwiek")}) {
        home._roundCount = 3;
        startLive();
        takeShot();
        home._stopTraining(status, true);
        EXPECT_EQ(home._statusText, status);
        EXPECT_FALSE(home._roundBreakTimer.has_value());
        EXPECT_EQ(home._sessions.front().status, "interrupted");
        // A minute passes without a second round starting.
        scheduler.advance(seconds(60));
        EXPECT_FALSE(home._running);
        EXPECT_EQ(home._roundNumber, 1);
    }
}

// The timeline is 8 s of running, a break cut from 45 to 30 s, then 10 s more. Run time continues
// from 8 to 18 s, while the par starts again from zero when the run resumes.
TEST_F(LiveRunTest, ARepeatBreakStopsTheClockForAtMostThirtySecondsAndTheParCountsAgainInFull) {
    home._autoRepeat = true;
    home._shotLimit = 5;
    home._repeatBreakSeconds = 45;
    home._parTimeSeconds = 10;
    startLive();
    scheduler.advance(seconds(8));
    takeShot();
    // Called directly with one repeat done; the shot limit supplies the 5 in the status text.
    home._scheduleScenarioRepeat(1);
    EXPECT_EQ(home._statusText, "przerwa 1/5");
    EXPECT_TRUE(home._visibleTargets.empty());
    // During a repeat break the run counts as running but not as live, unlike a round break, where
    // it is not running at all.
    EXPECT_TRUE(home._running);
    EXPECT_FALSE(home._live);

    scheduler.advance(milliseconds(29'999));
    EXPECT_DOUBLE_EQ(home._elapsed(), 8.0);  // the clock stands
    EXPECT_TRUE(home._visibleTargets.empty());
    EXPECT_FALSE(home._live);
    scheduler.advance(milliseconds(1));
    goLive();
    // Had the par gone on from the 8 s already used, the run would have ended 2 s after the break.
    scheduler.advance(seconds(9));
    EXPECT_DOUBLE_EQ(home._elapsed(), 17.0);  // on from the stopped run time
    EXPECT_TRUE(home._live);                  // 17 s of run time, yet 10 s of par from the resumption
    scheduler.advance(seconds(1));
    EXPECT_FALSE(home._running);
    EXPECT_EQ(home._statusText, "koniec czasu");
}

// Feeds the timers a negative break, a par far beyond any integer and the largest int. Such values
// have to be limited before conversion, because converting an out-of-range double to an integer is
// undefined and INT_MAX seconds don't fit an int as milliseconds.
TEST_F(LiveRunTest, BreaksAndParTimesOutsideEveryTimersRangeArmWithoutFault) {
    home._roundCount = 2;
    home._repeatBreakSeconds = -5;  // fires at once
    home._parTimeSeconds = 1;
    startLive();
    // One advance fires both the par timer and the break timer it arms, so round 2 is already set
    // before goLive runs.
    scheduler.advance(seconds(1));  // the par time, then at once the next round's start
    EXPECT_EQ(home._roundNumber, 2);
    goLive();

    home._parTimeSeconds = 1e300;  // waits the longest
    home._repeatBreakSeconds = INT_MAX;
    home._autoRepeat = true;
    // A start by hand begins the series again at round 1, which is why the break further down
    // announces round 2 of 2.
    startLive();
    // Unlike a par of zero, a huge one does arm a timer.
    ASSERT_TRUE(home._parTimer.has_value());
    home._scheduleScenarioRepeat(1);
    scheduler.advance(seconds(30));  // a repeat break lasts 30 s at most
    goLive();
    scheduler.advance(seconds(60));
    EXPECT_TRUE(home._live);

    // Without the second argument, this status lets the series go on to a round break, in contrast
    // to an interrupted round.
    home._stopTraining(QStringLiteral("zaliczony"));
    EXPECT_EQ(home._statusText, "runda 2/2 • przerwa");
    scheduler.advance(std::chrono::hours(2));
    EXPECT_FALSE(home._running);  // the round break waits its longest
    EXPECT_TRUE(home._roundBreakTimer.has_value());
}

TEST_F(LiveRunTest, RandomisedTargetsStayInTheSafeAreaAndDriftBetweenRuns) {
    std::uint64_t seed = 0;
    // A counter in place of the home's own seed makes the sequence the same in each execution of
    // the test.
    home._randomizationSeed = [&] { return ++seed; };
    std::vector<StageTargetInstance> targets(3);
    // The first two targets begin at opposite corners of the allowed area, where a move outwards
    // would leave it at once.
    targets[0].position = {0.1, 0.2};
    targets[1].position = {0.9, 0.82};
    targets[2].instruction = "lewy";
    int drifted = 0;
    for (int run = 0; run < 1000; ++run) {
        const auto moved = home._randomizedTargets(targets);
        ASSERT_EQ(moved.size(), targets.size());
        for (std::size_t i = 0; i < moved.size(); ++i) {
            EXPECT_GE(moved[i].position.x, 0.1);
            EXPECT_LE(moved[i].position.x, 0.9);
            EXPECT_GE(moved[i].position.y, 0.2);
            EXPECT_LE(moved[i].position.y, 0.82);
            if (moved[i].position.x != targets[i].position.x) ++drifted;
            // Putting the old position back into a copy lets one comparison cover all the other
            // fields.
            StageTargetInstance unmoved = moved[i];
            unmoved.position = targets[i].position;
            EXPECT_EQ(unmoved, targets[i]);  // everything but the position is kept
        }
        targets = moved;  // the next run starts where this one left
    }
    // 1000 runs of 3 targets give 3000 chances to move, of which more than 2000 must change x.
    EXPECT_GT(drifted, 2000);  // a target at an edge may stay where it is

    // A run of a randomising stage starts from the positions of the one before.
    home._stageTargets = {StageTargetInstance{}};
    home._randomizeTargets = true;
    startLive();
    // A copy, because the second start replaces the position it is compared with.
    const Point first = home._stageTargets.front().position;
    startLive();
    EXPECT_NE(home._stageTargets.front().position.x, first.x);
}

// Both starts are made before the event loop runs, so the first is given up before it asks the
// timer host to prepare; hence a single call.
TEST_F(LiveRunTest, ASecondStartAbandonsTheFirst) {
    home._startTraining();
    home._startTraining();
    goLive();
    EXPECT_EQ(timerHost.callsOf("prepare").size(), 1u);
}

// A machine whose sound server is down: the host refuses to play, yet the run
// starts on a signal shown on the stage, the shooter is told once why, and the
// shots count.
TEST_F(LiveRunTest, WithTheSoundFailingTheRunStartsOnAShownSignalWithOneNoticeAndScoresItsShots) {
    // The failure stays in force for both runs, so the second also starts without sound.
    timerHost.answer("prepare", MethodResponse{MethodError{"timerAudio", "PulseAudio niedostępny", {}}});
    home._stageTargets = {StageTargetInstance{}};
    home._parTimeSeconds = 0;
    NotificationBar* notices = root->notifications();
    // Translated in the same way as the bar's own text, so the comparison doesn't depend on the
    // language in use.
    const QString notice = localizedLiteral(notices, QString::fromUtf8(TimerStartController::soundOffText));
    ProjectionStage& stage = screen->stage();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        startLive();
        EXPECT_TRUE(home._running);
        // Once prepare has failed, the host is not asked to beep; the signal on the stage takes
        // its place.
        EXPECT_TRUE(timerHost.callsOf("beep").empty());
        EXPECT_TRUE(stage.startSignal()->isVisible());
        EXPECT_EQ(notices->text(), run == 0 ? notice : QString());  // said once only
        // Empties the bar, so an empty text in the second run means that no new notice was raised.
        notices->dismiss();

        // Aims at the target's stored position, converted for the stage's current size, so the
        // shot has to hit and score.
        home._simulateShot(stage.shotAt({home._stageTargets[0].position.x, home._stageTargets[0].position.y},
                                        {double(stage.width()), double(stage.height())}));
        // Also 1 in the second run, because a start clears the shots of the run before.
        EXPECT_EQ(home._shotCount, 1);
        EXPECT_TRUE(home._shots.front().isHit);
        EXPECT_GT(home._score, 0);

        scheduler.advance(std::chrono::milliseconds(500));  // the beep's length
        EXPECT_FALSE(stage.startSignal()->isVisible());
        EXPECT_TRUE(home._live);
        home._stopTraining();
    }
}

TEST_F(LiveRunTest, TheParTimeSoundsTheEndWhenTheStageAsksAndBeepsWhenTheHostCannot) {
    struct Case {
        bool endBeep;
        bool hostPlays;
        std::size_t calls;
        int beeps;
    };
    // With the end beep on, the host is asked once, and the system alert sounds only if the host
    // fails. With it off, neither happens.
    for (const Case& c : {Case{true, true, 1, 0}, Case{true, false, 1, 1}, Case{false, false, 0, 0}}) {
        SCOPED_TRACE(c.endBeep);
        // The fake host keeps the calls of earlier cases, so only the increase is compared.
        const std::size_t before = host.callsOf("playTrainingSound").size();
        systemBeeps = 0;
        if (c.hostPlays) {
            host.answer("playTrainingSound", ChannelValue{});
        } else {
            host.answer("playTrainingSound", MethodResponse{MethodError{"sound", "Brak", {}}});
        }
        // The feature is found by its name, so the test doesn't depend on its place in the list.
        for (auto& feature : home._stageFeatures) {
            if (feature.name == "Koniec czasu beep") feature.enabled = c.endBeep;
        }
        // This index is what the host receives as the shot profile "tłumiony".
        home._shotSoundIndex = 2;
        home._parTimeSeconds = 2;
        startLive();
        scheduler.advance(seconds(2));
        EXPECT_EQ(home._statusText, "koniec czasu");
        ASSERT_TRUE(pumpEventsUntil([&] {
            return host.callsOf("playTrainingSound").size() - before == c.calls && systemBeeps == c.beeps;
        }));
        // The wait ends as soon as the counts match, at once in the silent case, so the remaining
        // events are run to bring out a surplus call.
        testing::drainEvents();
        const auto calls = host.callsOf("playTrainingSound");
        EXPECT_EQ(calls.size() - before, c.calls);
        if (c.calls) {
            EXPECT_EQ(calls.back().arguments, ChannelValue::map({{"sound", "end"}, {"shotProfile", "tłumiony"}}));
        }
        EXPECT_EQ(systemBeeps, c.beeps);
    }
}

TEST_F(LiveRunTest, TheTickFollowsTimedTargetsAndResetReturnsToReady) {
    home._timedTargets = true;
    StageTargetInstance late;
    // Visible from 3 to 5 s of run time, while the plain target beside it stays visible
    // throughout.
    late.appearAtSeconds = 3;
    late.exposureSeconds = 2;
    home._stageTargets = {StageTargetInstance{}, late};
    home._parTimeSeconds = 0;
    startLive();
    EXPECT_EQ(home._visibleTargets, std::vector<int>{0});
    // The 40 ms past the edge give the periodic tick time to notice it; the same margin applies at
    // 5.04 s, when the target is gone.
    scheduler.advance(milliseconds(3040));
    EXPECT_EQ(home._visibleTargets, (std::vector<int>{0, 1}));
    scheduler.advance(seconds(2));
    EXPECT_EQ(home._visibleTargets, std::vector<int>{0});

    // Gives the reset a shot to clear and a session to record.
    takeShot();
    home._resetTraining();
    EXPECT_EQ(home._statusText, "gotowy");
    EXPECT_FALSE(home._running);
    EXPECT_EQ(home._elapsed(), 0);
    EXPECT_TRUE(home._shots.empty());
    EXPECT_EQ(home._sessions.front().status, "interrupted");
    // No tick remains that could change the visible targets after the reset.
    EXPECT_FALSE(home._tickTimer.has_value());
}

TEST_F(LiveRunTest, ANewInstructionIsVoicedOnceInPolishAndAFailedRecordingLetsTheRunStart) {
    FakeHost commands{NativeCommandAudio::channelName};
    // The recording fails on purpose: the start waits for an answer of either kind and then goes
    // on.
    commands.answer("play", MethodResponse{MethodError{"busy", "Odtwarzacz zajęty", {}}});
    // The helper has already written voice as false, so the file holds that key twice and the test
    // relies on the later value.
    storeTimerSettings(R"("voice": true, "voiceVolume": 0.5)");
    StageConfiguration stage;
    stage.name = "Komendy";
    stage.speakTargetInstructions = true;
    stage.reactionMode = "sequence";
    home._stages.push_back(stage);
    // Selects the new stage by index without applying it, so the targets set below are not
    // replaced by the stage's own.
    home._selectedStageIndex = std::int64_t(home._stages.size()) - 1;
    StageTargetInstance target;
    // The surrounding spaces are trimmed before the text is remembered, as the check on
    // _lastSpokenInstruction shows.
    target.instruction = "  Niebieski  ";
    target.instructionAudio = "blue";
    home._stageTargets = {target};

    startLive();  // the start waits for the recording, whose failure changes nothing
    const auto plays = commands.callsOf("play");
    ASSERT_EQ(plays.size(), 1u);
    const ChannelValue* volume = plays[0].arguments.find("volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(*volume, ChannelValue{0.5});
    EXPECT_EQ(home._lastSpokenInstruction, "Niebieski");

    bool done = false;
    // An instruction equal to the last one calls back immediately without a second recording;
    // otherwise done would still be false on the next line.
    home._speakCurrentStepInstruction([&] { done = true; });  // said already
    EXPECT_TRUE(done);
    home._stageTargets[0].instruction = "Czerwony";
    AppLanguage::choose("en");
    done = false;
    // Outside Polish, a new instruction is remembered and the callback runs, but the host isn't
    // asked to play it.
    home._speakCurrentStepInstruction([&] { done = true; });  // noted, not played
    EXPECT_TRUE(done);
    EXPECT_EQ(home._lastSpokenInstruction, "Czerwony");
    // Lets a late request arrive, so the count below would reveal it.
    testing::drainEvents();
    EXPECT_EQ(commands.callsOf("play").size(), 1u);
}

// The values are chosen on both sides of their limits: marker 100 becomes 80, rounds 99 become 30,
// shot limit -3 becomes 0 and gong 7 becomes 2, while the par of 120 is kept.
TEST_F(LiveRunTest, ApplyingAStageClampsItsValuesAndGivesAnEmptyStageItsDefaultTarget) {
    StageConfiguration stage;
    stage.name = "Własny";
    stage.hitMarkerDiameter = 100;
    stage.parTimeSeconds = 120;
    stage.roundCount = 99;
    stage.shotLimit = -3;
    stage.targetTypeIndex = 3;
    stage.gongIndex = 7;
    stage.distanceIndex = 4;
    stage.targets.clear();
    home._stages.push_back(stage);
    // Text edited for the previous stage must not carry over; applying a stage drops it.
    home._editedInstructions = "stare";
    // Applying a stage has to stop a live run, so one is started first.
    startLive();

    home._applyStageConfiguration(std::int64_t(home._stages.size()) + 5);  // clamped to the last
    EXPECT_FALSE(home._running);
    EXPECT_EQ(home._statusText, "gotowy");
    EXPECT_EQ(home._selectedStageIndex, std::int64_t(home._stages.size()) - 1);
    EXPECT_FALSE(home._editedInstructions.has_value());
    EXPECT_EQ(home._hitMarkerDiameter, 80);
    EXPECT_EQ(home._parTimeSeconds, 120);
    EXPECT_EQ(home._roundCount, 30);
    EXPECT_EQ(home._shotLimit, 0);
    // The default target takes its type, gong and distance from the stage, the gong after
    // clamping.
    ASSERT_EQ(home._stageTargets.size(), 1u);
    const StageTargetInstance& target = home._stageTargets.front();
    EXPECT_EQ(target.targetTypeIndex, 3);
    EXPECT_EQ(target.gongIndex, 2);
    EXPECT_EQ(target.distanceIndex, 4);
    EXPECT_EQ(target.position, (Point{0.29, 0.55}));
    // The key is built from the stage's name and has the same form as the keys under sceneRounds
    // in the settings file.
    EXPECT_EQ(home._zoomSceneKey(), "legacy:Własny");
}

TEST_F(LiveRunTest, OpeningFromTheCentreLeavesCarParkScenesAloneAndTakesTheSceneRounds) {
    home._trainingCenterVisible = true;
    storeTimerSettings(R"("sceneRounds": {"legacy:Bill Drill": 4})");
    // Looks stages up by name, so a changed order doesn't matter. An unknown name is reported as a
    // failure, and 0 is returned because a lambda with a result can't use a fatal assertion.
    const auto indexOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < home._stages.size(); ++i) {
            if (home._stages[i].name == name) return std::int64_t(i);
        }
        ADD_FAILURE() << name;
        return std::int64_t(0);
    };
    const std::int64_t selected = home._selectedStageIndex;
    home._openScenarioFromCenter(indexOf("Vehicle Escape"));
    EXPECT_TRUE(home._trainingCenterVisible);
    EXPECT_EQ(home._selectedStageIndex, selected);
    // The index just past the end is ignored here, whereas _applyStageConfiguration clamps such an
    // index to the last stage.
    home._openScenarioFromCenter(std::int64_t(home._stages.size()));  // no such stage
    EXPECT_TRUE(home._trainingCenterVisible);

    home._panelOpen = true;
    home._startStageConfiguration(indexOf("Bill Drill"));
    EXPECT_FALSE(home._trainingCenterVisible);
    EXPECT_FALSE(home._panelOpen);
    EXPECT_EQ(home._parTimeSeconds, 12.0);
    // The par time is set at once, but the stored round count comes from the settings file and
    // arrives only after its load, so it has to be waited for.
    ASSERT_TRUE(pumpEventsUntil([&] { return home._roundCount == 4; }));
}

}  // namespace
}  // namespace tarvona
