/*
 * Checks the report's facts and wording without any widgets. Sessions are either built by hand
 * around a chosen course map or taken from a short model run, then read by
 * `QualificationReportFacts::of`, whose result feeds the verdict and stage texts. Shot rows are
 * formatted straight from a shot and its stage's round count. Damaged course maps are included
 * because a stored run must still give a readable report.
 */
#include "app/qualification/core/qualification_report_texts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/qualification/core/qualification_model.h"

namespace tarvona {
namespace {

// A stored run of `points`, two a shot (one for the last of an odd total), with the course map given.
ArenaSession storedRun(const std::string& status, int points, Json course) {
    // The shot count rounds up, so 89 points give 45 shots: 44 worth two, and a last one worth 89
    // - 88 = 1. The first shot has no split, as nothing came before it.
    std::vector<ArenaShot> shots;
    for (int i = 0; i < (points + 1) / 2; ++i) {
        shots.push_back({.points = std::min(2, points - 2 * i),
                         .number = i + 1,
                         .time = i * 0.5,
                         .split = i ? std::optional<double>(0.5) : std::nullopt,
                         .target = 0,
                         .source = "laser"});
    }
    return ArenaSession({.course = std::move(course),
                         .id = "1_fbi",
                         .sceneName = "FBI Qualification — 2019",
                         .scoringMode = "rings",
                         .goalCount = 50,
                         .status = status,
                         .duration = 100,
                         .shots = std::move(shots)});
}

// Starts from a valid standard course and overwrites the keys given. It can set a key to null but
// can't leave one out; a test that needs a missing key must erase it afterwards.
Json courseWith(std::initializer_list<std::pair<const char*, Json>> values) {
    Json course = {{"version", 1}, {"practice", false}, {"targetScale", 1.0}, {"stages", Json::array()},
                   {"maximumPoints", 100}};
    for (const auto& [key, value] : values) course[key] = value;
    return course;
}

// Several cases break more than one rule to pin down which wins. An interrupted run with 100
// points and scale 0.9 is reported as unfinished, excess shots beat a perfect score, and a
// 16-point practice isn't called below 80%. A null scale counts as changed but has no percentage
// to show, while a missing one counts as the standard scale.
TEST(QualificationReportTexts, TheVerdictFollowsItsRulesInOrder) {
    const Json extraStage = {{"extra", 1}};
    struct Case {
        const char* what;
        std::string status;
        int points;
        Json course;
        QualificationReportVerdict verdict;
    } cases[] = {
        {"92 points", "complete", 92, courseWith({}), {"PRÓG 90% OSIĄGNIĘTY", {}}},
        {"90 points", "complete", 90, courseWith({}), {"PRÓG 90% OSIĄGNIĘTY", {}}},
        {"89 points", "complete", 89, courseWith({}), {"PRÓG 80% OSIĄGNIĘTY", {}}},
        {"80 points", "complete", 80, courseWith({}), {"PRÓG 80% OSIĄGNIĘTY", {}}},
        {"79 points", "complete", 79, courseWith({}), {"PONIŻEJ PROGU 80%", {}}},
        {"an extra shot", "complete", 100, courseWith({{"stages", Json::array({extraStage})}}),
         {"POZA STANDARDEM — NADMIAR STRZAŁÓW", {}}},
        {"a practice", "complete", 16, courseWith({{"practice", true}}), {"TRENING WYBRANEJ SERII", {}}},
        {"scale 1.1", "complete", 100, courseWith({{"targetScale", 1.1}}), {"TRENING ZE ZMIENIONĄ SKALĄ", 110}},
        {"scale stored as null", "complete", 100, courseWith({{"targetScale", nullptr}}),
         {"TRENING ZE ZMIENIONĄ SKALĄ", {}}},
        {"no scale stored", "complete", 100, [] {
             Json course = courseWith({});
             course.erase("targetScale");
             return course;
         }(),
         {"PRÓG 90% OSIĄGNIĘTY", {}}},
        {"interrupted", "interrupted", 100, courseWith({{"targetScale", 0.9}}), {"PRZEBIEG NIEUKOŃCZONY", {}}},
        {"still active", "active", 10, courseWith({}), {"PRZEBIEG NIEUKOŃCZONY", {}}},
    };
    for (const Case& c : cases) {
        const auto facts = QualificationReportFacts::of(storedRun(c.status, c.points, c.course));
        EXPECT_EQ(qualificationReportVerdict(facts), c.verdict) << c.what;
    }
}

TEST(QualificationReportTexts, AModelsRunReadsWhole) {
    TrainingTimerSettings settings;
    settings.shooterDistanceMeters = 3.0;
    QualificationModel model(settings, 1);
    model.setProceduresConfirmed(true);
    model.beginOnSignal();
    model.advanceTo(0.8);
    model.shoot({0.5, 0.5}, "laser");
    model.advanceTo(1.3);
    // This point is off the scoring zone, so the shot counts but scores nothing. The stage then
    // reads 2 of 12 points, with 2 of 6 shots fired and 4 missing.
    model.shoot({0.05, 0.95}, "laser");
    model.interrupt();
    // The trip through JSON makes the facts come from stored data and not from the model's live
    // state.
    const auto facts = QualificationReportFacts::of(ArenaSession::fromJson(model.snapshot().toJson()));
    EXPECT_FALSE(facts.complete);
    EXPECT_TRUE(facts.proceduresConfirmed);
    EXPECT_EQ(facts.total, 2);
    EXPECT_EQ(facts.maximumPoints, 100);
    EXPECT_EQ(facts.shooterDistanceMeters, 3.0);
    ASSERT_EQ(facts.stages.size(), 1u);
    const QualificationReportStage& stage = facts.stages[0];
    EXPECT_EQ(qualificationStageTitle(stage), "Seria 1 • 3 yd • 2/12 pkt");
    EXPECT_EQ(qualificationStageSubtitle(stage),
              "2/6 strzałów • limit 6 s • brak: 4 • nadmiar: 0 • przerwana");
    EXPECT_EQ(stage.instruction, qualificationCourse()[0].instruction);
    ASSERT_EQ(stage.shots.size(), 2u);
    EXPECT_DOUBLE_EQ(stage.shots[1].time, 1.3) << "the stage's own clock";
}

// Excess is decided by the shot's number against the rounds: number 7 of 6 is extra, while number
// 3 of 6 with no score is an ordinary miss. A shot without points reads as 0. The two roundings
// differ because 2.345 is held slightly above its decimal value and 0.605 slightly below, giving
// 2.35 and 0.60.
TEST(QualificationReportTexts, ShotRowsTellFirstShotsSplitsAndExtraShots) {
    struct Case {
        ArenaShot shot;
        int rounds;
        const char* title;
        const char* trailing;
    } cases[] = {
        {{.points = 2, .number = 1, .time = 0.8, .target = 0}, 6, "0.80 s   •   pierwszy strzał", "2 pkt"},
        {{.points = 0, .number = 3, .time = 2.345, .split = 0.605}, 6, "2.35 s   •   +0.60 s", "0 pkt"},
        {{.points = 0, .number = 7, .time = 5.5, .split = 1.0}, 6, "5.50 s   •   +1.00 s", "NADMIAR • 0 pkt"},
        {{.number = 4, .time = 3, .split = 0.5}, 3, "3.00 s   •   +0.50 s", "NADMIAR • 0 pkt"},
    };
    for (const Case& c : cases) {
        const QualificationShotRow row = qualificationShotRow(c.shot, c.rounds);
        EXPECT_EQ(row.leading, "#" + std::to_string(c.shot.number));
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.trailing, c.trailing);
    }
}

TEST(QualificationReportTexts, ACourseMapOutOfFormReadsWhatItCanWithoutThrowing) {
    const Json goodShot = ArenaShot{.points = 2, .x = 0.5, .y = 0.5, .number = 1, .time = 1, .target = 0,
                                    .source = "mouse"}
                              .toJson();
    // Three entries go in and two come out, because the one that isn't a record is dropped. Index
    // 0 in the checks below is therefore the second entry here.
    const Json stages = Json::array({
        "not a record",
        {{"index", "one"}, {"rounds", 3.7}, {"points", nullptr}, {"shots", Json::array({goodShot, {{"number", "x"}}})}},
        {{"index", 1e300}, {"interrupted", "yes"}, {"shots", "none"}},
    });
    const auto facts = QualificationReportFacts::of(storedRun(
        "complete", 4,
        courseWith({{"stages", stages}, {"maximumPoints", "many"}, {"shooterDistanceMeters", "far"},
                    {"proceduresConfirmed", 1}})));
    ASSERT_EQ(facts.stages.size(), 2u);
    // Text in place of a number reads as 0, and 3.7 rounds is cut to 3.
    EXPECT_EQ(facts.stages[0].index, 0);
    EXPECT_EQ(facts.stages[0].rounds, 3);
    EXPECT_EQ(facts.stages[0].shots.size(), 1u) << "the unreadable shot is left out";
    // Only a real boolean counts as true: the text "yes" here and the number 1 for the confirmed
    // procedures both read as false.
    EXPECT_FALSE(facts.stages[1].interrupted);
    EXPECT_TRUE(facts.stages[1].shots.empty());
    EXPECT_EQ(facts.maximumPoints, 0);
    EXPECT_FALSE(facts.shooterDistanceMeters);
    EXPECT_FALSE(facts.proceduresConfirmed);
    // The index 1e300 is held at the largest int, 2147483647. The title adds one to it, so that
    // sum must be made in a wider type or it would overflow.
    EXPECT_EQ(qualificationStageTitle(facts.stages[1]), "Seria 2147483648 • 0 yd • 0/0 pkt");

    // A run whose course is null still gives facts, just with no stages.
    const auto noCourse = QualificationReportFacts::of(storedRun("complete", 2, Json()));
    EXPECT_TRUE(noCourse.stages.empty());
}

TEST(QualificationReportTexts, TheStartIsShownToWholeSeconds) {
    // The 987654 microseconds are dropped, not rounded up to second 10, and single digits are
    // padded with a zero.
    EXPECT_EQ(qualificationStartText({2026, 12, 18, 7, 5, 9, 987654}), "2026-12-18 07:05:09");
}

}  // namespace
}  // namespace tarvona
