/*
 * Checks the rules of a qualification run without any screen: the stage table, the scoring, the
 * stage clock, the verdicts, the records and the saved sessions. A run is driven by hand in a
 * fixed order: beginOnSignal() starts a stage, advanceTo() sets its clock, shoot() adds shots and
 * nextStage() leads from review to the next briefing. Reaching the limit ends the stage and adds
 * its record. Snapshots turn the run into a session at any phase, and the tests compare their
 * totals, times and JSON keys with values worked out from the course.
 */
#include "app/qualification/core/qualification_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "tests/app_qualification/qualification_runs.h"

namespace tarvona {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
// A hit at the first point earns 2 points while the stage has rounds left; the second earns none.
constexpr Point inside = testing::zoneCentre;
constexpr Point outside = testing::offZone;
using testing::shootCourse;
using testing::shootStage;

// The scale of 1 is the unchanged target size; any other value alters the verdict.
QualificationModel fullCourse(double scale = 1) { return QualificationModel(TrainingTimerSettings{}, scale); }

TEST(QualificationCourse, TheTableHoldsTenStagesOfFiftyRounds) {
    const auto& course = qualificationCourse();
    // The rounds are added up over the table, so a change to one stage that is not balanced by
    // another fails here. At 2 points a round they give the 100 of the full course.
    int rounds = 0;
    for (const QualificationStage& stage : course) rounds += stage.rounds;
    EXPECT_EQ(rounds, 50);
    EXPECT_EQ(course[0].distanceLabel(), "3 yd / 2.74 m");
    EXPECT_EQ(course[9].distanceLabel(), "25 yd / 22.86 m");
    EXPECT_EQ(course[5].instruction, "Z gotowości: 4 strzały, przeładowanie pustej broni, kolejne 4 strzały.");
    EXPECT_EQ(course[9].limit, 20);
}

TEST(QualificationModel, ShotsBeyondTheRoundsAreKeptWithoutPoints) {
    QualificationModel model = fullCourse();
    model.beginOnSignal();
    // The first stage has 6 rounds, so the seventh shot is one too many. It is accepted all the
    // same, because extra shots have to show up in the result.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(model.shoot(inside, "laser"));
    const ArenaShot& seventh = model.shots().back();
    EXPECT_EQ(seventh.number, 7);
    EXPECT_EQ(seventh.points, 0);
    // An extra shot has no target even when it hits the zone, while a scoring shot has target 0. A
    // missing value and zero therefore mean different things.
    EXPECT_FALSE(seventh.target);
    EXPECT_EQ(model.shots().front().target, 0);
    // Six scoring hits of 2 points; the seventh adds nothing.
    EXPECT_EQ(model.totalPoints(), 12);
    // The stage's record is written when its time runs out, so the clock must reach the limit of 6
    // s before the record is read.
    model.advanceTo(6);
    EXPECT_EQ(model.stageRecords().back()["extra"], 1);
    EXPECT_EQ(model.stageRecords().back()["points"], 12);
    EXPECT_EQ(model.extras(), 1);

    QualificationModel course = fullCourse();
    course.setProceduresConfirmed(true);
    // Full points with one shot over the quota. The run is confirmed and reaches 100, yet the
    // extra shot outranks the score in the verdict.
    shootCourse(course, 100, 1);
    EXPECT_EQ(course.phase(), QualificationPhase::complete);
    EXPECT_EQ(course.totalPoints(), 100);
    EXPECT_EQ(course.outcome(), "POZA STANDARDEM — NADMIAR STRZAŁÓW");
}

TEST(QualificationModel, PointsOutsideTheBoardAreKeptAsShot) {
    QualificationModel model = fullCourse();
    model.beginOnSignal();
    // A point off the board is a valid miss: its coordinates are kept unclamped and it counts as a
    // shot.
    ASSERT_TRUE(model.shoot({-0.2, 1.4}, "mouse"));
    EXPECT_EQ(model.shots().back().x, -0.2);
    EXPECT_EQ(model.shots().back().y, 1.4);
    EXPECT_EQ(model.shots().back().points, 0);
    // Coordinates that are not finite are refused outright and leave no shot behind, so the count
    // below stays at one.
    EXPECT_FALSE(model.shoot({nan, 0.5}, "mouse"));
    EXPECT_FALSE(model.shoot({0.5, infinity}, "mouse"));
    EXPECT_EQ(model.shots().size(), 1u);
}

TEST(QualificationModel, TheStageEndsExactlyAtItsLimitAndNoShotCountsThere) {
    for (const double t : {6.0, 6.5, 1e9}) {
        QualificationModel model = fullCourse();
        model.beginOnSignal();
        model.advanceTo(t);
        EXPECT_EQ(model.phase(), QualificationPhase::review) << t;
        // The recorded duration is cut to the limit, however late the clock call comes: 6.5 and
        // 1e9 both give 6.0.
        EXPECT_EQ(model.stageRecords().back()["duration"].get<double>(), 6.0) << t;
        EXPECT_FALSE(model.shoot(inside, "mouse")) << t;
    }
    // A shot arriving while the clock stands at the limit, before the stage was ended.
    QualificationModel model = fullCourse();
    model.beginOnSignal();
    // The last moment before the limit still takes a shot. At exactly 6 the stage is over and the
    // next one is refused, so the record holds just one.
    model.advanceTo(5.999);
    EXPECT_TRUE(model.shoot(inside, "mouse"));
    model.advanceTo(6);
    EXPECT_FALSE(model.shoot(inside, "mouse"));
    EXPECT_EQ(model.stageRecords().back()["shots"].size(), 1u);
}

TEST(QualificationModel, TheClockNeverGoesBackAndIgnoresTimesThatAreNotFinite) {
    QualificationModel model = fullCourse();
    // Before the signal the clock does not move, so this call must leave it at 0.
    model.advanceTo(2);
    EXPECT_EQ(model.clock(), 0) << "no clock before the signal";
    model.beginOnSignal();
    model.advanceTo(2);
    // A smaller time is ignored and so are NaN and both infinities. Positive infinity in
    // particular must not count as past the limit and end the stage.
    for (const double t : {1.0, -3.0, infinity, -infinity, nan}) {
        model.advanceTo(t);
        EXPECT_EQ(model.clock(), 2) << t;
        EXPECT_EQ(model.phase(), QualificationPhase::running) << t;
    }
}

TEST(QualificationModel, AStageWithoutShotsRecordsItsRoundsAsMissing) {
    QualificationModel model = fullCourse();
    // The second argument is the number of hits, so the stage runs out without a shot and all 6
    // rounds count as missing.
    shootStage(model, 0);
    const Json& record = model.stageRecords().back();
    std::vector<std::string> keys;
    // The keys are compared as a list, so their order is fixed along with their names.
    for (const auto& [key, value] : record.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"index", "yards", "rounds", "limit", "instruction", "duration",
                                              "points", "missing", "extra", "interrupted", "shots"}));
    EXPECT_EQ(record["points"], 0);
    EXPECT_EQ(record["missing"], 6);
    EXPECT_EQ(record["extra"], 0);
    EXPECT_EQ(record["interrupted"], false);
    EXPECT_EQ(record["shots"], Json::array());
}

TEST(QualificationModel, InterruptionStopsOnlyAStartedRunAndKeepsARunningStage) {
    QualificationModel untouched = fullCourse();
    // No signal has been given, so there is nothing to interrupt and the run stays in its
    // briefing.
    untouched.interrupt();
    EXPECT_EQ(untouched.phase(), QualificationPhase::briefing);

    QualificationModel inReview = fullCourse();
    shootStage(inReview, 6);
    // The finished stage already has its record. Interrupting in review changes the phase but adds
    // no second one.
    inReview.interrupt();
    EXPECT_EQ(inReview.phase(), QualificationPhase::interrupted);
    EXPECT_EQ(inReview.stageRecords().size(), 1u);
    EXPECT_EQ(inReview.outcome(), "PRZERWANO");

    QualificationModel running = fullCourse();
    shootStage(running, 6);
    running.nextStage();
    running.beginOnSignal();
    running.advanceTo(1.5);
    running.shoot(inside, "laser");
    // A stage under way is closed with a record of its own, marked as interrupted and lasting
    // until the current clock of 1.5 s.
    running.interrupt();
    ASSERT_EQ(running.stageRecords().size(), 2u);
    EXPECT_EQ(running.stageRecords().back()["interrupted"], true);
    EXPECT_EQ(running.stageRecords().back()["duration"], 1.5);
    EXPECT_EQ(running.snapshot().status(), "interrupted");
    // A second call on an ended run does nothing; otherwise the running stage would be recorded
    // twice.
    running.interrupt();
    EXPECT_EQ(running.stageRecords().size(), 2u) << "an ended run stays as it is";
}

TEST(QualificationModel, TheVerdictFollowsItsRulesInOrder) {
    // Points come in steps of 2, so 88 and 78 are the highest scores below the two thresholds. The
    // later rows show which rule comes first: a missing confirmation hides a score of 90, and a
    // changed scale hides even a confirmed 100. A scale of NaN counts as changed.
    struct Case {
        int points;
        bool confirmed;
        double scale;
        const char* verdict;
    } cases[] = {
        {90, true, 1, "PRÓG 90% OSIĄGNIĘTY"},
        {88, true, 1, "PRÓG 80% OSIĄGNIĘTY"},
        {80, true, 1, "PRÓG 80% OSIĄGNIĘTY"},
        {78, true, 1, "PONIŻEJ PROGU 80%"},
        {90, false, 1, "WYNIK STRZELECKI • PROCEDURY NIEPOTWIERDZONE"},
        {100, true, 0.9, "TRENING ZE ZMIENIONĄ SKALĄ"},
        {100, true, nan, "TRENING ZE ZMIENIONĄ SKALĄ"},
    };
    for (const Case& c : cases) {
        QualificationModel model = fullCourse(c.scale);
        model.setProceduresConfirmed(c.confirmed);
        // Here the second argument is the total of points for the course, not a number of hits;
        // the next line checks that it was reached.
        shootCourse(model, c.points);
        EXPECT_EQ(model.totalPoints(), c.points);
        EXPECT_EQ(model.outcome(), c.verdict) << c.points << " " << c.scale;
    }
    QualificationModel unfinished = fullCourse();
    shootStage(unfinished, 6);
    EXPECT_EQ(unfinished.outcome(), "NIEUKOŃCZONY");
}

TEST(QualificationModel, APracticeRunIsOneStageWithItsOwnMaximum) {
    // Stage indexes start at 0, so 9 is the last stage, shown to the user as series 10. Its 8
    // rounds give a maximum of 8 × 2 = 16.
    QualificationModel model(TrainingTimerSettings{}, 1, 9);
    EXPECT_EQ(model.maximumPoints(), 16);
    EXPECT_EQ(model.stage().yards, 25);
    shootStage(model, 8);
    // A practice run is complete after its single stage and does not go to review.
    EXPECT_EQ(model.phase(), QualificationPhase::complete);
    EXPECT_EQ(model.outcome(), "TRENING SERII");
    const ArenaSession session = model.snapshot();
    EXPECT_EQ(session.goalCount(), 8);
    EXPECT_EQ(session.modeLabel(), "Trening serii 10");
    EXPECT_EQ(session.status(), "complete");
    EXPECT_EQ((*session.course())["practice"], true);
    EXPECT_EQ((*session.course())["maximumPoints"], 16);

    // An index beyond the table is brought back to the last stage, so 14 becomes 9.
    QualificationModel wrongIndex(TrainingTimerSettings{}, 1, 14);
    EXPECT_EQ(wrongIndex.practiceStage(), 9);
}

TEST(QualificationModel, TheSessionTimesShotsOverTheWholeRun) {
    QualificationModel model = fullCourse();
    model.beginOnSignal();
    model.advanceTo(1);
    model.shoot(inside, "laser");
    model.advanceTo(4.5);
    model.shoot(outside, "laser");
    model.advanceTo(6);
    model.nextStage();
    // The second stage's clock starts again at 0. The session adds the 6 s of the first stage, so
    // a shot at 1.2 is timed 7.2 there.
    model.beginOnSignal();
    model.advanceTo(1.2);
    model.shoot(inside, "mouse");
    const ArenaSession session = model.snapshot();
    ASSERT_EQ(session.shots().size(), 3u);
    const ArenaShot& first = session.shots()[2];
    EXPECT_EQ(first.number, 3);
    EXPECT_DOUBLE_EQ(first.time, 7.2);
    ASSERT_TRUE(first.split);
    // The split runs across the stage boundary, from the shot at 4.5 to the one at 7.2, or 2.7 s.
    // The first shot of the run has no predecessor and so no split.
    EXPECT_DOUBLE_EQ(*first.split, 7.2 - 4.5);
    EXPECT_FALSE(session.shots()[0].split);
    EXPECT_EQ(session.shots()[1].target, std::nullopt);
    EXPECT_EQ(session.shots()[0].target, 0);
    EXPECT_EQ(session.shots()[2].source, "mouse");
    for (const ArenaShot& shot : session.shots()) EXPECT_FALSE(shot.reactionTime);
    EXPECT_DOUBLE_EQ(session.duration(), 7.2);
    EXPECT_EQ((*session.course())["stages"][1]["shots"][0]["time"], 1.2) << "stage records keep stage times";
}

TEST(QualificationModel, ARunningSnapshotEndsWithTheProvisionalRecord) {
    QualificationModel model = fullCourse();
    // Six hits, worth 12 points, fill the first stage; the one hit in the second brings the total
    // to 14.
    shootStage(model, 6);
    model.nextStage();
    model.beginOnSignal();
    model.advanceTo(2.25);
    model.shoot(inside, "laser");
    const ArenaSession session = model.snapshot();
    EXPECT_EQ(session.status(), "active");
    const Json& stages = (*session.course())["stages"];
    ASSERT_EQ(stages.size(), 2u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : stages[1].items()) keys.push_back(key);
    // Unlike a finished record, the provisional one has "active" after the duration and no
    // "interrupted" key.
    EXPECT_EQ(keys, (std::vector<std::string>{"index", "yards", "rounds", "limit", "instruction", "duration",
                                              "active", "points", "missing", "extra", "shots"}));
    EXPECT_EQ(stages[1]["duration"], 2.25);
    EXPECT_EQ(stages[1]["index"], 1);
    // The snapshot shows two stages while the model still holds one record, so taking a snapshot
    // does not change the run.
    EXPECT_EQ(model.stageRecords().size(), 1u) << "the provisional record is never kept";
    EXPECT_EQ(model.totalPoints(), 14);
    EXPECT_EQ((*session.course())["outcome"], "NIEUKOŃCZONY");
}

TEST(QualificationModel, EverySnapshotReadsBackThroughTheSessionReader) {
    TrainingTimerSettings settings;
    settings.shooterDistanceMeters = 4.5;
    settings.imageWidthMeters = 2;
    QualificationModel model(settings, 1.1);
    // The snapshots cover a run before its signal, during a stage, in review and after an
    // interruption, so each of these states has to survive saving and reading.
    std::vector<ArenaSession> snapshots{model.snapshot()};
    model.beginOnSignal();
    model.advanceTo(0.4);
    model.shoot(inside, "laser");
    model.shoot({1.3, -0.1}, "mouse");
    snapshots.push_back(model.snapshot());
    // Two shots of the six-round stage are used, one of them a miss. Four of these six hits score
    // and the last two are extra, which makes 8 shots in all.
    for (int i = 0; i < 6; ++i) model.shoot(inside, "laser");
    model.advanceTo(9);
    snapshots.push_back(model.snapshot());
    model.nextStage();
    model.beginOnSignal();
    model.interrupt();
    snapshots.push_back(model.snapshot());
    for (const ArenaSession& session : snapshots) {
        // Goes through text and back, so a value that JSON cannot carry would be lost here as it
        // would be in a file.
        const Json stored = Json::parse(session.toJson().dump());
        const ArenaSession read = ArenaSession::fromJson(stored);
        EXPECT_EQ(read.id(), model.id());
        EXPECT_EQ(read.scoringMode(), "rings");
        EXPECT_EQ(read.sceneName(), "FBI Qualification — 2019");
        EXPECT_EQ(read.modeLabel(), "Pełny przebieg 2019");
        EXPECT_EQ(read.goalCount(), 50);
        EXPECT_FALSE(read.outcome());
        EXPECT_FALSE(read.sessionSettings());
        EXPECT_TRUE(read.hasResults());
        for (const ArenaShot& shot : read.shots()) {
            EXPECT_TRUE(shot.points == 2 || shot.points == 0);
            // A shot has a target exactly when it scored. Misses and extra shots both come back
            // with 0 points and no target.
            EXPECT_EQ(shot.target.has_value(), shot.points == 2);
            EXPECT_EQ(shot.target.value_or(0), 0);
        }
        std::vector<std::string> keys;
        for (const auto& [key, value] : read.course()->items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"version", "program", "practice", "targetScale", "stages",
                                                  "maximumPoints", "outcome", "proceduresConfirmed",
                                                  "shooterDistanceMeters", "imageWidthMeters", "distanceCalibrated",
                                                  "scoringPolicy"}));
        EXPECT_EQ((*read.course())["scoringPolicy"],
                  "2 points inside solid outline; first quota only; extra shots invalidate standard; no overtime "
                  "grace");
        EXPECT_EQ((*read.course())["shooterDistanceMeters"], 4.5);
        EXPECT_EQ((*read.course())["targetScale"], 1.1);
    }
    EXPECT_EQ(snapshots.back().status(), "interrupted");
    // The second stage was interrupted without a shot, so the 8 shots of the first are still the
    // whole list.
    EXPECT_EQ(snapshots.back().shots().size(), 8u);
}

TEST(QualificationModel, IdsNeverRepeatWithinTheProcess) {
    // A fixed time rules out the clock as the source of different ids: the first two runs start at
    // the same instant, and the third an hour earlier.
    const auto frozen = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    const QualificationModel first(TrainingTimerSettings{}, 1, std::nullopt, frozen);
    const QualificationModel second(TrainingTimerSettings{}, 1, std::nullopt, frozen);
    const QualificationModel earlier(TrainingTimerSettings{}, 1, std::nullopt, frozen - std::chrono::hours(1));
    for (const QualificationModel* model : {&first, &second, &earlier}) {
        const std::string& id = model->id();
        ASSERT_GT(id.size(), 4u);
        // The last four characters are the suffix; what comes before them may hold digits only.
        EXPECT_EQ(id.substr(id.size() - 4), "_fbi");
        EXPECT_TRUE(std::all_of(id.begin(), id.end() - 4, [](char c) { return c >= '0' && c <= '9'; })) << id;
        EXPECT_TRUE(isValidArenaSessionId(model->id()));
    }
    EXPECT_NE(first.id(), second.id());
    EXPECT_NE(second.id(), earlier.id());
    EXPECT_EQ(first.snapshot().id(), first.id());
    // Only the ids are kept apart. The start time is stored as given, so two runs can share it.
    EXPECT_EQ(first.startedAt(), second.startedAt());
}

}  // namespace
}  // namespace tarvona
