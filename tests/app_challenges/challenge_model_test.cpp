/*
 * Feeds ChallengeModel hand-picked time steps and shots and checks the run it builds from them:
 * stages, deadlines, scores, records and snapshots. A run starts with reset and then
 * beginOnSignal; after that advance moves the clock, and shoot is judged against the targets as
 * they stand at that clock. A null result from shoot can mean a recorded miss or a refused shot
 * that leaves no trace, so tests also look at the shots list. The expected times add up over the
 * steps of a test, so changing one advance shifts the later figures.
 */
#include "app/challenges/challenge_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "app/stage/core/target_geometry.h"

namespace tarvona {
namespace {

const Size scene{1000, 800};
constexpr double frame = 1.0 / 60;

// A run of the kind begun on the signal, so shots count at once; random off
// unless the settings say otherwise.
struct Started {
    // The default argument is replaced as a whole, and a plain ChallengeSettings has random on, so
    // a test that passes its own settings must write .random = false again to get a fixed order.
    explicit Started(ChallengeKind kind, ChallengeSettings settings = {.random = false}, std::uint64_t seed = 3)
        : model(kind, settings, seed) {
        // reset leaves the run waiting, and beginOnSignal then sets its start at the present
        // clock. Time advanced between the two moves the clock without using up the limit.
        model.reset({.awaitSignal = true, .demonstration = false});
        model.beginOnSignal();
    }
    std::optional<int> shootAt(int index) { return model.shoot(model.center(index, scene), scene); }
    // A point given in 0..1 of the target's IPSC paper.
    std::optional<int> shootPaper(int index, Point onPaper) {
        const Rect paper = model.paperRect(index, scene);
        return model.shoot({paper.left + onPaper.x * paper.width(), paper.top + onPaper.y * paper.height()}, scene);
    }
    ChallengeModel model;
};

TEST(ChallengeModel, KindsNameTheirSceneGoalAndSize) {
    const struct {
        ChallengeKind kind;
        const char* name;
        int goal;
    } cases[] = {
        {ChallengeKind::field, "Tor terenowy", 9},
        {ChallengeKind::cascade, "Kaskada stalowa", 6},
        {ChallengeKind::memory, "Refleks i pamięć", 4},
    };
    // The goal is nine targets on the field and six plates in the cascade; only the memory goal
    // follows the length, here 4. The size and the target scale multiply: 1.5 × 0.9 = 1.35 gives
    // the 135 % of the label and a radius of 39.96.
    for (const auto& c : cases) {
        ChallengeModel model(c.kind, {.size = 1.5, .length = 4});
        model.changeTargetScale(0.9);
        EXPECT_EQ(model.sceneName(), c.name);
        EXPECT_EQ(model.goalCount(), c.goal) << c.name;
        EXPECT_EQ(model.scoringMode(), "challenge");
        EXPECT_EQ(model.modeLabel(), std::string(c.name) + " / rozmiar 135%");
        EXPECT_DOUBLE_EQ(model.radius(scene), 800 * 0.037 * 1.5 * 0.9);
        EXPECT_EQ(model.snapshot().modeLabel(), model.modeLabel()) << "the size is named once";
    }
    EXPECT_EQ(ChallengeInfo::of(ChallengeKind::cascade).asset, "assets/images/challenge-cascade-v1.png");
    EXPECT_EQ(compactJson(ChallengeSettings{}.toJson()),
              R"({"limit":30.0,"size":1.0,"speed":1.0,"transition":3.0,"release":0.6,"cue":0.8,"length":6,"random":true})");
}

TEST(ChallengeModel, WithoutShufflingTheCascadeRunsLeftToRightAndTheSequenceIsTheFirstPanels) {
    for (const int length : {3, 5, 6}) {
        Started memory(ChallengeKind::memory, {.length = length, .random = false});
        std::vector<int> expected(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) expected[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(memory.model.order, expected) << "length " << length;
    }
    Started cascade(ChallengeKind::cascade);
    for (int plate = 0; plate < 6; ++plate) {
        // A hit holds the next plate back for 0.45 + 0.6 = 1.05 s and its rise takes 0.4 s, 1.45 s
        // in all, so a step of 1.5 s finds it ready.
        cascade.model.advance(scene, 1.5);  // past any release delay, the plate fully up
        EXPECT_EQ(cascade.model.stageLabel(), "AKTYWNY CEL " + std::to_string(plate + 1));
        for (int other = 0; other < 6; ++other) EXPECT_EQ(cascade.model.available(other), other == plate);
        ASSERT_EQ(cascade.shootAt(plate), plate);
    }
    EXPECT_EQ(cascade.model.outcome, "targets_cleared");
    EXPECT_EQ(cascade.model.stageLabel(), "KASKADA UKOŃCZONA");
}

TEST(ChallengeModel, ShuffledOrdersArePermutationsThatFollowTheSeed) {
    std::vector<std::vector<int>> seen;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        Started cascade(ChallengeKind::cascade, {.random = true}, seed);
        std::vector<int> sorted = cascade.model.order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(Started(ChallengeKind::cascade, {.random = true}, seed).model.order, cascade.model.order);
        seen.push_back(cascade.model.order);

        Started memory(ChallengeKind::memory, {.length = 4, .random = true}, seed);
        ASSERT_EQ(memory.model.order.size(), 4u);
        EXPECT_EQ(std::set<int>(memory.model.order.begin(), memory.model.order.end()).size(), 4u) << "no panel twice";
    }
    std::sort(seen.begin(), seen.end());
    // unique counts the distinct orders only because the list was sorted first. Two distinct ones
    // among the six are enough, as separate seeds may by chance give the same order.
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1) << "different seeds, different orders";
}

TEST(ChallengeModel, AFieldStationClearedInFourSecondsEndsThenAndTheTravelStarts) {
    Started run(ChallengeKind::field);
    ChallengeModel& model = run.model;
    EXPECT_EQ(model.stageLabel(), "STANOWISKO 1/3 • STAL");
    model.advance(scene, 1.0);
    ASSERT_EQ(run.shootAt(0), 0);
    model.advance(scene, 1.5);
    // Aiming at a target of another station is a recorded miss, not a refusal, which is why the
    // record below has four shots but three hits.
    EXPECT_EQ(run.shootAt(3), std::nullopt) << "a target of the next station";
    ASSERT_EQ(run.shootAt(2), 2);
    model.advance(scene, 1.5);
    ASSERT_EQ(run.shootAt(1), 1);

    ASSERT_EQ(model.stages.size(), 1u);
    const ChallengeStationRecord& record = model.stages[0];
    EXPECT_EQ(record.name, "Stanowisko 1 — Stal");
    // The station lasts until its last target falls, 1.0 + 1.5 + 1.5 = 4.0 s, not until the 30 s
    // limit. Three steel hits at 5 points make 15, and the miss takes nothing away.
    EXPECT_DOUBLE_EQ(record.duration, 4.0);
    EXPECT_EQ(record.shots, 4);
    EXPECT_EQ(record.hits, 3);
    EXPECT_EQ(record.points, 15);
    ASSERT_TRUE(model.travelStart);
    EXPECT_DOUBLE_EQ(*model.travelStart, 4.0);
    EXPECT_EQ(model.stageLabel(), "PRZEJŚCIE DO STANOWISKA 2");

    // Shots are refused while the view travels, and the next station opens after it.
    model.advance(scene, 1.0);
    EXPECT_EQ(run.shootAt(3), std::nullopt);
    EXPECT_EQ(model.shots.size(), 4u) << "nothing recorded while travelling";
    EXPECT_DOUBLE_EQ(model.cameraStation(), smooth(1.0 / 3));
    model.advance(scene, 2.0);
    EXPECT_EQ(model.station, 1);
    EXPECT_FALSE(model.travelling());
    // The new station's time starts at the end of the travel, 4.0 + 3.0, so its limit is not used
    // up on the way. Its shots are counted from index 4, which keeps the first station's four out
    // of its record.
    EXPECT_DOUBLE_EQ(model.stationStart, 7.0);
    EXPECT_EQ(model.stationShotStart, 4u);
    EXPECT_EQ(model.stageLabel(), "STANOWISKO 2/3 • TARCZE IPSC");
}

// A step may cross several deadlines, and each must take effect at its own time and not at the end
// of the step; otherwise a slow frame would lengthen a station or skip its record.
TEST(ChallengeModel, OneLongFrameWalksThroughEveryDeadlineItPasses) {
    const ChallengeSettings settings{.limit = 10, .transition = 2, .random = false};
    {
        Started run(ChallengeKind::field, settings);
        run.model.advance(scene, 13.5);  // station 1 times out at 10, travel to 12, station 2 from 12
        ASSERT_EQ(run.model.stages.size(), 1u);
        EXPECT_DOUBLE_EQ(run.model.stages[0].duration, 10.0);
        EXPECT_EQ(run.model.station, 1);
        EXPECT_FALSE(run.model.travelling());
        EXPECT_DOUBLE_EQ(run.model.stationStart, 12.0);
        EXPECT_DOUBLE_EQ(run.model.elapsed(), 13.5);
    }
    {
        Started run(ChallengeKind::field, settings);
        run.model.advance(scene, 100);
        ASSERT_TRUE(run.model.finishedAt);
        EXPECT_EQ(run.model.outcome, "time_limit");
        // The stations run from 0 to 10, 12 to 22 and 24 to 34 s, so the elapsed time stops at 34
        // although the step was 100 s long.
        EXPECT_DOUBLE_EQ(run.model.elapsed(), 3 * 10 + 2 * 2) << "the travels count, nothing beyond the last station";
        ASSERT_EQ(run.model.stages.size(), 3u);
        const char* names[] = {"Stanowisko 1 — Stal", "Stanowisko 2 — IPSC", "Stanowisko 3 — Ruchome"};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(run.model.stages[i].name, names[i]);
            EXPECT_DOUBLE_EQ(run.model.stages[i].duration, 10.0) << names[i];
        }
    }
}

TEST(ChallengeModel, TheIpscStationScoresByZoneAndThePaperOutsideThemIsAMiss) {
    Started run(ChallengeKind::field, {.limit = 10, .transition = 2, .random = false});
    ChallengeModel& model = run.model;
    model.advance(scene, 12.0);
    ASSERT_EQ(model.station, 1);
    const double inset = 2.0 / 570;  // on the paper's octagon, inside its unscored rim
    const struct {
        int target;
        Point onPaper;
        std::optional<int> hit;
        int points;
    } cases[] = {
        {3, {0.5, inset}, std::nullopt, 0},
        {3, {100.0 / 450, 300.0 / 570}, 3, 3},
        {4, {0.5, 0.3}, 4, 5},
        {5, {0.02, 0.02}, std::nullopt, 0},  // the paper's corner, off the octagon
    };
    for (const auto& c : cases) {
        // A miss leaves the paper standing, so target 3 can be missed near its top edge and then
        // hit for 3 points. Each miss is still added to shots, with no target and 0 points, so
        // back() is the shot just fired.
        EXPECT_EQ(run.shootPaper(c.target, c.onPaper), c.hit) << c.onPaper.x << ", " << c.onPaper.y;
        EXPECT_EQ(model.shots.back().target, c.hit);
        EXPECT_EQ(model.shots.back().points, c.points);
    }
    EXPECT_FALSE(model.targetHitTimes[5]) << "a missed paper still stands";
}

TEST(ChallengeModel, TheThirdStationSwaysAndEndsTheRunWithItsLastTarget) {
    Started run(ChallengeKind::field, {.limit = 10, .speed = 2, .transition = 2, .random = false});
    ChallengeModel& model = run.model;
    model.advance(scene, 24.0);  // two stations timed out, two travels
    ASSERT_EQ(model.station, 2);
    const Point start = model.center(6, scene);
    // The sway is sin(time at the station × speed × 1.5 + the target's place in the station), 0.06
    // of the width to either side. Target 6 has place 0 and starts at x = 270; after 0.5 s at
    // speed 2 target 7 is at 500 + 60 × sin(2.5), about 536.
    EXPECT_DOUBLE_EQ(start.x, 0.27 * 1000 + 0.06 * 1000 * std::sin(0.0));
    model.advance(scene, 0.5);
    EXPECT_DOUBLE_EQ(model.center(7, scene).x, 0.5 * 1000 + 0.06 * 1000 * std::sin(0.5 * 2 * 1.5 + 1));
    for (const int target : {6, 7, 8}) ASSERT_EQ(run.shootAt(target), target);
    ASSERT_TRUE(model.finishedAt);
    EXPECT_EQ(model.outcome, "time_limit") << "six targets of the earlier stations still stand";
    EXPECT_EQ(model.stages.size(), 3u);
    EXPECT_EQ(model.stages.back().hits, 3);
}

TEST(ChallengeModel, MemoryIgnoresShotsDuringTheShowAndAWrongPanelIsAMiss) {
    Started run(ChallengeKind::memory, {.cue = 0.8, .length = 3, .random = false});
    ChallengeModel& model = run.model;
    // The show is 0.6 s of dark lead-in and then 0.8 s of light and 0.25 s of dark for each panel:
    // 0.6 + 3 × 1.05 = 3.75 s. The steps below reach 1.0 s, within the first light, and 4.0 s,
    // after the show.
    EXPECT_DOUBLE_EQ(model.cueDuration(), 3.75);
    model.advance(scene, 1.0);
    EXPECT_TRUE(model.observing());
    EXPECT_EQ(model.highlighted(), 0);
    EXPECT_EQ(run.shootAt(0), std::nullopt);
    EXPECT_TRUE(model.shots.empty()) << "a shot during the show is not recorded";
    EXPECT_EQ(model.stageLabel(), "OBSERWUJ • ZAPAMIĘTAJ KOLEJNOŚĆ");

    model.advance(scene, 3.0);
    ASSERT_FALSE(model.observing());
    EXPECT_EQ(run.shootAt(1), std::nullopt);
    ASSERT_EQ(model.shots.size(), 1u);
    EXPECT_EQ(model.shots[0].target, std::nullopt);
    EXPECT_EQ(model.shots[0].points, 0);
    EXPECT_EQ(run.shootAt(0), 0) << "the first panel is still expected";
    EXPECT_EQ(model.stageLabel(), "ODTWÓRZ SEKWENCJĘ • 1/3");
    EXPECT_EQ(run.shootAt(1), 1);
    EXPECT_EQ(run.shootAt(2), 2);
    EXPECT_EQ(model.outcome, "targets_cleared");
    EXPECT_EQ(model.shots.back().points, 5);
}

TEST(ChallengeModel, MemoryLightsEachPanelForTheCueWithDarkGaps) {
    Started run(ChallengeKind::memory, {.cue = 0.8, .length = 3, .random = false});
    ChallengeModel& model = run.model;
    const struct {
        double at;
        std::optional<int> lit;
    } cases[] = {
        {0.5, std::nullopt}, {0.7, 0}, {1.5, std::nullopt}, {1.7, 1}, {2.3, 1}, {2.6, std::nullopt}, {2.75, 2}, {3.6, std::nullopt},
    };
    for (const auto& c : cases) {
        // The lit panel follows from the clock and runStart, so the clock can be set straight to
        // each moment without advancing. The lights span 0.6 to 1.4, 1.65 to 2.45 and 2.7 to 3.5
        // s.
        model.clock = model.runStart + c.at;
        EXPECT_EQ(model.highlighted(), c.lit) << "at " << c.at;
    }
}

TEST(ChallengeModel, MemoryAnswersWithinTheLimitAfterTheShow) {
    Started run(ChallengeKind::memory, {.limit = 30, .cue = 0.8, .length = 3, .random = false});
    run.model.advance(scene, 100);
    ASSERT_TRUE(run.model.finishedAt);
    EXPECT_EQ(run.model.outcome, "time_limit");
    // The 30 s of answering begin when the 3.75 s show ends, so watching uses up none of the
    // limit.
    EXPECT_DOUBLE_EQ(run.model.elapsed(), 33.75);
}

TEST(ChallengeModel, CascadeRefusesShotsDuringTheReleaseAndMissesAPlateBarelyUp) {
    Started run(ChallengeKind::cascade, {.release = 0.6, .random = false});
    ChallengeModel& model = run.model;
    model.advance(scene, 0.05);  // the first plate 12 % up
    EXPECT_EQ(run.shootAt(0), std::nullopt);
    EXPECT_EQ(model.shots.size(), 1u) << "a shot at a plate still rising is a miss";
    model.advance(scene, 0.95);
    ASSERT_EQ(run.shootAt(0), 0);
    // The next plate waits 0.45 s after the hit plus the release setting. Shots in that time are
    // dropped without a record, unlike the shot at the rising plate above.
    EXPECT_DOUBLE_EQ(model.releaseAt, 1.0 + 0.45 + 0.6);
    EXPECT_EQ(model.stageLabel(), "ZWALNIANIE MECHANIZMU");

    model.advance(scene, 0.5);
    EXPECT_EQ(run.shootAt(1), std::nullopt);
    EXPECT_EQ(model.shots.size(), 2u) << "a shot during the release delay is not recorded";

    model.advance(scene, 0.55 + 0.04);  // 10 % up: the plate's lower edge is there, but not yet hittable
    // The hinge is one radius below the centre. At 10 % the plate is 0.2 radii high, so a point
    // 0.05 radii above the hinge lies on it, and the miss must come from the plate's low rise and
    // not from the aim.
    const Point hinge = model.center(1, scene) + Point{0, model.radius(scene)};
    const Point lowOnPlate = hinge - Point{0, 0.05 * model.radius(scene)};
    ASSERT_TRUE(TargetGeometry::contains(model.path(1, scene), lowOnPlate));
    EXPECT_EQ(model.shoot(lowOnPlate, scene), std::nullopt);
    ASSERT_EQ(model.shots.size(), 3u);
    EXPECT_EQ(model.shots.back().target, std::nullopt);

    model.advance(scene, 0.1);
    EXPECT_EQ(model.shoot(lowOnPlate, scene), 1);
}

TEST(ChallengeModel, CascadePlatesRiseFromTheirHinges) {
    Started run(ChallengeKind::cascade);
    ChallengeModel& model = run.model;
    const double r = model.radius(scene);
    model.advance(scene, 0.2);  // the first plate half up
    const struct {
        int plate;
        double height;
    } cases[] = {{0, 2 * r * 0.5}, {1, 2 * r * 0.08}, {5, 2 * r * 0.08}};
    // The height is measured up from the hinge, so the probes at 98 and 102 % of it pin the upper
    // edge. With r = 29.6 the first plate is 29.6 high and a waiting one, which keeps 8 % of its
    // height, about 4.7.
    for (const auto& c : cases) {
        const Point p = model.center(c.plate, scene);
        EXPECT_TRUE(TargetGeometry::contains(model.path(c.plate, scene), p + Point{0, r - 0.98 * c.height}));
        EXPECT_FALSE(TargetGeometry::contains(model.path(c.plate, scene), p + Point{0, r - 1.02 * c.height}));
    }
}

TEST(ChallengeModel, ARunEndsAtItsLimitWhenRoundingLandsOneStepShort) {
    // The first clock at the start signal from which frames of 0.7 s cut at the
    // limit land one ulp short of it in plain arithmetic.
    const auto clockLandingShort = [](double limit) -> std::optional<double> {
        for (int k = 1; k < 4000; ++k) {
            const double start = 0.1 * k;
            double clock = start;
            // Each frame is cut to what is left of the limit. Once the rest is too small to change
            // the clock, further frames add nothing, and a run that waits for the plain difference
            // to reach the limit would not end.
            for (int frames = 0; frames < 40; ++frames) clock += std::min(0.7, std::max(0.0, limit - (clock - start)));
            if (clock - start < limit) return start;
        }
        return std::nullopt;
    };
    const struct {
        ChallengeKind kind;
        ChallengeSettings settings;
        double limit;
    } cases[] = {
        {ChallengeKind::cascade, {.limit = 10, .random = false}, 10},
        {ChallengeKind::memory, {.limit = 10, .cue = 0.4, .length = 3, .random = false}, 10 + 3 * 0.65 + 0.6},
    };
    for (const auto& c : cases) {
        const std::optional<double> start = clockLandingShort(c.limit);
        ASSERT_TRUE(start) << "no start clock lands short of " << c.limit;
        ChallengeModel model(c.kind, c.settings, 1);
        model.reset({.awaitSignal = true, .demonstration = false});
        // Moves the waiting model's clock to the found start, so that the signal fixes runStart
        // there and the frames repeat the sums of the search.
        model.advance(scene, *start);
        model.beginOnSignal();
        for (int i = 0; i < 60 && !model.finishedAt; ++i) model.advance(scene, 0.7);
        ASSERT_TRUE(model.finishedAt) << "limit " << c.limit;
        EXPECT_EQ(model.outcome, "time_limit");
        // The first check allows no tolerance, so one ulp short fails; the second keeps the end
        // from landing noticeably past the limit.
        EXPECT_GE(model.elapsed(), c.limit);
        EXPECT_DOUBLE_EQ(model.elapsed(), c.limit);
        model.clock += 1;  // past the end a target's centre is no shot
        EXPECT_EQ(model.shoot(model.center(model.order[0], scene), scene), std::nullopt);
    }
}

TEST(ChallengeModel, RefusesBadPointsAndStepsAndShotsOutsideTheRun) {
    Started run(ChallengeKind::memory, {.length = 3, .random = false});
    ChallengeModel& model = run.model;
    const double clock = model.clock;
    for (const double dt : {0.0, -1.0, double(NAN), double(INFINITY)}) model.advance(scene, dt);
    EXPECT_EQ(model.clock, clock);
    // This goes past the 3.75 s show, so that the refusals below come from the points, the pause
    // and the automatic flag, not from the show.
    model.advance(scene, 5);
    for (const Point p : {Point{NAN, 300}, Point{400, INFINITY}}) EXPECT_EQ(model.shoot(p, scene), std::nullopt);
    EXPECT_TRUE(model.shots.empty());
    model.togglePause();
    EXPECT_EQ(run.shootAt(0), std::nullopt);
    model.togglePause();
    EXPECT_EQ(model.shoot(model.center(0, scene), scene, {.automatic = true}), std::nullopt) << "no demo shot in a live run";
    EXPECT_TRUE(model.shots.empty());
}

TEST(ChallengeModel, SnapshotsCarryTheSettingsOrderAndStations) {
    Started run(ChallengeKind::field, {.limit = 10, .transition = 2, .random = false});
    ChallengeModel& model = run.model;
    model.advance(scene, 1);
    ASSERT_EQ(run.shootAt(1), 1);
    {
        // A snapshot adds a record for the station still in progress: after 1 s, one shot and one
        // hit for 5 points. The model's own stages list gets a record only when a station ends.
        const Json settings = *model.snapshot().sessionSettings();
        EXPECT_EQ(compactJson(settings),
                  R"({"limit":10.0,"size":1.0,"speed":1.0,"transition":2.0,"release":0.6,"cue":0.8,"length":6,)"
                  R"("random":false,"challenge":"field","order":[0,1,2,3,4,5],)"
                  R"("stages":[{"name":"Stanowisko 1 — w toku","duration":1.0,"shots":1,"hits":1,"points":5}],)"
                  R"("station":0,"cueDuration":0,"targetScale":1.0})");
    }
    model.advance(scene, 10);  // timed out at 10, travelling
    ASSERT_TRUE(model.travelling());
    const ArenaSession session = model.snapshot({.interrupted = true});
    const Json stages = (*session.sessionSettings())["stages"];
    ASSERT_EQ(stages.size(), 1u) << "no record for a station in progress while travelling";
    EXPECT_EQ(stages[0]["name"], "Stanowisko 1 — Stal");
    EXPECT_EQ(session.status(), "interrupted");
    EXPECT_TRUE(session.moving());
    EXPECT_EQ(session.goalCount(), 9);
    EXPECT_DOUBLE_EQ(session.duration(), 11.0);
}

TEST(ChallengeModel, MemorySnapshotsWriteUnansweredTimesAsTheIntegerZero) {
    Started run(ChallengeKind::memory, {.cue = 0.8, .length = 3, .random = false});
    ChallengeModel& model = run.model;
    model.advance(scene, 1.0);
    Json settings = *model.snapshot().sessionSettings();
    // The equality below also holds for 0.0, so the type needs a check of its own. Before the
    // first answer firstAnswer is left out, not written as 0.
    EXPECT_TRUE(settings["answerDuration"].is_number_integer());
    EXPECT_EQ(settings["answerDuration"], 0);
    EXPECT_FALSE(settings.contains("firstAnswer"));
    EXPECT_DOUBLE_EQ(settings["cueDuration"].get<double>(), 3.75);

    model.advance(scene, 4.25);  // 1.5 s into the answer
    ASSERT_EQ(run.shootAt(0), 0);
    model.advance(scene, 1.0);
    settings = *model.snapshot().sessionSettings();
    // Both answer times count from the end of the show at 3.75 s: the hit at 5.25 gives 1.5 and
    // the snapshot at 6.25 gives 2.5.
    EXPECT_DOUBLE_EQ(settings["answerDuration"].get<double>(), 2.5);
    EXPECT_DOUBLE_EQ(settings["firstAnswer"].get<double>(), 1.5);
    EXPECT_EQ(settings["order"], Json::parse("[0,1,2]"));
}

TEST(ChallengeModel, DemonstrationsClearEveryKindAndStartAgain) {
    for (const ChallengeKind kind : {ChallengeKind::field, ChallengeKind::cascade, ChallengeKind::memory}) {
        ChallengeModel model(kind, {}, 5);
        model.reset({.awaitSignal = true, .demonstration = true});
        model.beginOnSignal();
        // At most 3600 frames, 60 s of run, so that a demonstration that gets stuck fails the test
        // and does not hang it.
        for (int i = 0; i < 60 * 60 && !model.finishedAt; ++i) model.advance(scene, frame);
        const std::string name(challengeKindNames[static_cast<std::size_t>(kind)]);
        ASSERT_TRUE(model.finishedAt) << name;
        EXPECT_EQ(model.outcome, "targets_cleared") << name;
        EXPECT_EQ(model.cleared(), model.goalCount()) << name;
        for (std::size_t i = 1; i < model.shots.size(); ++i) {
            // The split is the time since the shot before, so the check starts from the second
            // shot; the small allowance covers rounding from adding up 1/60 s frames.
            EXPECT_GE(*model.shots[i].split, 0.75 - 1e-9) << name << " shot " << i + 1;
            EXPECT_EQ(model.shots[i].source, "demo");
        }
        const std::string session = model.sessionId;
        for (int i = 0; i < 200 && model.finishedAt; ++i) model.advance(scene, frame);
        EXPECT_FALSE(model.finishedAt) << name << " starts again";
        EXPECT_NE(model.sessionId, session);
        EXPECT_TRUE(model.demonstration);
    }
}

}  // namespace
}  // namespace tarvona
