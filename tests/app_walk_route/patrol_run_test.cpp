/*
 * Plays patrol walks on a fixed stage of covers and checks spawns, arrivals, hits, run limits, the
 * session record, the shell's texts and the demonstration. StagedWalk stands in for the generated
 * world: the model reads its covers from a list the test fills, and spawn attempts and arrivals
 * are logged before the model acts on them. A typical test builds settings, fills the stage,
 * starts the walk and steps it with runUntil, then shoots or plays one chosen frame. The stage has
 * to be filled before the first spawn at 2 s, since an attempt without a hideout is lost. Expected
 * times are active seconds and follow from that first spawn, the gap and the reaction time.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/arena_history.h"
#include "app/walk_route/patrol_model.h"
#include "engine/core/json.h"
#include "tests/app_walk_route/patrol_fixtures.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using namespace patrol_fixtures;

// The middle of this scene, (640, 360), is also what center() is expected to give for a slot
// without an opponent.
constexpr Size scene{1280, 720};
// The default step of runUntil, and the tolerance for how late the demonstration may shoot.
constexpr double frame = 1.0 / 30;

// Bounds 10 × 10, opaque but for a window at fractions 0.3..0.7 both ways.
QImage windowSprite() {
    QImage image(12, 12, QImage::Format_RGBA8888);
    // QImage leaves new pixels uninitialised, so the border and the window have to be cleared
    // before the opaque part is drawn.
    image.fill(Qt::transparent);
    // The opaque part spans pixels 1 to 10 and the gap pixels 4 to 7. Measured from the bounds
    // this is (4 - 1) / 10 = 0.3 to (8 - 1) / 10 = 0.7.
    for (int y = 1; y < 11; ++y)
        for (int x = 1; x < 11; ++x)
            if (x < 4 || x > 7 || y < 4 || y > 7) image.setPixelColor(x, y, QColor(40, 70, 30, 255));
    return image;
}

// Sprite 0 an opaque tree, 1 a tree with a window, 2 a half-transparent shrub;
// both walkers opaque over their whole frame.
std::shared_ptr<const PatrolAssets> runAssets() {
    auto assets = std::make_shared<PatrolAssets>();
    assets->sprites = {spriteOf(blockSprite()), spriteOf(windowSprite()), spriteOf(halfSprite())};
    // Both actors share one solid sheet, so the actor drawn at random cannot change whether a shot
    // at the figure hits.
    const auto sheet = walkAtlas(solidSheet());
    assets->actors = {sheet, sheet};
    return assets;
}

// The hideout flag is what lets an opponent spawn here; covers without it only block the view. The
// offset x = 3 puts the cover right of the path, and the test of stepping out counts on that
// value.
PatrolCover hideout(int id, double z) { return {.id = id, .sprite = 2, .x = 3, .z = z, .height = 1.6, .hideout = true}; }

// An entry of the trace; the time is active time as elapsed() gives it, not the model's clock.
struct Event {
    std::string what;
    double at;
};

// The size check guards the indexing below. A failed ASSERT leaves only this helper, so the
// calling test still runs on.
void expectTrace(const std::vector<Event>& actual, const std::vector<Event>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].what, expected[i].what) << i;
        EXPECT_NEAR(actual[i].at, expected[i].at, 1e-9) << i;
    }
}

// A walk on a fixed stage of covers that records when its events happen. With
// arrivalsEnd off an arriving opponent only leaves, as a journey's may.
class StagedWalk : public PatrolModel {
public:
    StagedWalk(PatrolSettings settings, std::uint64_t seed = 7) : PatrolModel(runAssets(), settings, seed) {}

    // Copied out anew on each call of worldObjects, so a test may add covers in the middle of a
    // walk.
    std::vector<PatrolCover> stage;
    std::vector<Event> trace;
    bool arrivalsEnd = true;

    std::vector<PatrolCover> worldObjects() const override { return stage; }
    // Logs the attempt, not its success: a spawn lost for want of a slot or a hideout is traced
    // too, and so is a direct call from a test.
    void spawnEncounter() override {
        trace.push_back({"spawn", elapsed()});
        PatrolModel::spawnEncounter();
    }
    void handleArrival() override {
        trace.push_back({"arrival", elapsed()});
        // The base model ends the run here with the outcome reached_player.
        if (arrivalsEnd) return PatrolModel::handleArrival();
        for (const int slot : activeEnemies()) {
            // This reference points into the slot, so nothing may read it once the slot has been
            // reset.
            const PatrolEncounter& e = *encounterSlots[slot];
            // An arrival is due at birth plus reaction, for example 2 + 4 = 6 s. The tolerance
            // catches an elapsed time that summed frames leave a hair short of that. Only the slot
            // is emptied; the entry in encounters stays.
            if (e.born + e.reaction <= elapsed() + 1e-9) encounterSlots[slot].reset();
        }
    }
};

// A staged walk with hideouts every metre from 10 to 40 m, started with no ready delay.
PatrolSettings runSettings(PatrolLimit mode = PatrolLimit::time) {
    // At 1 m/s the distance walked in metres equals the active time in seconds, which keeps the
    // expected values easy to work out.
    PatrolSettings settings = walkSettings(1.0);
    settings.mode = mode;
    settings.reaction = 4;
    settings.minutes = 10;
    // Equal bounds take chance out of the gap: after the first spawn at 2 s the attempts fall at
    // 4.5 s, 7 s and so on, whatever the seed.
    settings.gapMin = settings.gapMax = 2.5;
    return settings;
}

// One opponent at a time, a spawn attempt every gap seconds.
PatrolSettings oneAtATime(double gap) {
    PatrolSettings settings = runSettings();
    settings.opponents = 1;
    settings.gapMin = settings.gapMax = gap;
    return settings;
}

// The id equals the distance along the path, so each cover has its own id.
void stageHideouts(StagedWalk& walk) {
    for (int z = 10; z <= 40; ++z) walk.stage.push_back(hideout(z, z));
}

// The last step is cut short so that the walk lands on activeTime instead of passing it. The loop
// ends early when the run finishes, but a paused walk, whose time stands still, would keep it
// going for ever.
void runUntil(PatrolModel& model, double activeTime, double step = frame) {
    while (!model.finishedAt && model.elapsed() < activeTime - 1e-9) model.advance(scene, std::min(step, activeTime - model.elapsed()));
}

// An opponent spawned at active time 2 in slot 0 and the run advanced to activeTime.
void spawnAndRun(StagedWalk& walk, double activeTime) {
    // The walk first waits for the signal and is then given it at once, so active time starts at
    // zero without a ready delay.
    walk.reset({.awaitSignal = true, .demonstration = false});
    walk.beginOnSignal();
    runUntil(walk, activeTime);
    // Under runSettings activeTime has to lie between 2 and 6 s: before that nobody has spawned,
    // and from 6 s on the first opponent has arrived. A failed check returns from this helper
    // only, not from the test.
    ASSERT_TRUE(walk.encounterSlots[0]);
    ASSERT_DOUBLE_EQ(walk.encounterSlots[0]->born, 2.0);
}

Point figureCentre(const PatrolModel& model, int slot = 0) { return model.enemyPose(slot, scene).rect.centre(); }

TEST(PatrolRun, AStallFrameHandlesEveryEventAtItsOwnInstantInTimeOrder) {
    PatrolSettings settings = runSettings();
    settings.minutes = 0.125;  // 7.5 s
    StagedWalk walk(settings);
    walk.arrivalsEnd = false;
    stageHideouts(walk);
    spawnAndRun(walk, 3);
    // Drops the spawn at 2 s, so the trace holds just what the stall frame does.
    walk.trace.clear();

    // One frame from 3 s to 8 s crosses the spawn at 4.5, the arrival at 6, the spawn at 7 and the
    // limit at 7.5. The second opponent takes slot 1, so the third can get slot 0 only if the
    // arrival was handled before the spawn at 7 s.
    walk.advance(scene, 5);
    expectTrace(walk.trace, {{"spawn", 4.5}, {"arrival", 6}, {"spawn", 7}});
    EXPECT_EQ(walk.outcome, "time_limit");
    EXPECT_NEAR(walk.elapsed(), 7.5, 1e-9) << "the run ends at the limit, not at the frame's end";
    // The opponent that left at 6 s still counts here, because encounters keeps those whose slots
    // are free again.
    ASSERT_EQ(walk.encounters.size(), 3u);
    EXPECT_NEAR(walk.encounters[1].born, 4.5, 1e-9);
    EXPECT_NEAR(walk.encounters[2].born, 7, 1e-9);
    EXPECT_EQ(walk.encounterSlots[0]->number, 3) << "the arrival's slot was free again at 7 s";
}

TEST(PatrolRun, ADeadlineOnTheTimeLimitLosesToItAndOneJustBeforeWins) {
    struct Case {
        double firstSpawn;
        const char* outcome;
        double end;
    };
    for (const Case& c : {Case{2.0, "time_limit", 6.0}, Case{1.9, "reached_player", 5.9}}) {
        SCOPED_TRACE(c.outcome);
        PatrolSettings settings = runSettings();
        settings.minutes = 0.1;  // 6 s; the opponent born at firstSpawn is due 4 s later
        // A second attempt would come 12 s after the first, far beyond the limit, so just one
        // opponent takes part.
        settings.gapMin = settings.gapMax = 12;
        // With steps of 0.7 s the eighth frame ends at 5.6 s and the ninth would end at 6.3 s, so
        // the deadline at 5.9 and the limit at 6 fall inside one frame. The result must not depend
        // on the frame length.
        for (const double step : {frame, 0.7}) {
            StagedWalk walk(settings);
            stageHideouts(walk);
            walk.reset({.awaitSignal = true, .demonstration = false});
            // Set between the reset and the signal, so the walk starts with this time in place of
            // its usual first spawn at 2 s.
            walk.nextSpawn = c.firstSpawn;
            walk.beginOnSignal();
            runUntil(walk, 10, step);
            EXPECT_EQ(walk.outcome, c.outcome) << step;
            EXPECT_NEAR(walk.elapsed(), c.end, 1e-9) << step;
            ASSERT_EQ(walk.encounters.size(), 1u);
            EXPECT_FALSE(walk.encounters[0].hitAt) << "the arriving opponent is not marked";
        }
    }
}

TEST(PatrolRun, AnArrivalComesBeforeASpawnAtTheSameInstant) {
    PatrolSettings settings = runSettings();
    settings.gapMin = settings.gapMax = 4;  // the next attempt falls on the first deadline
    for (const bool arrivalsEnd : {false, true}) {
        SCOPED_TRACE(arrivalsEnd);
        StagedWalk walk(settings);
        walk.arrivalsEnd = arrivalsEnd;
        stageHideouts(walk);
        spawnAndRun(walk, 5.5);
        // The frame runs from 5.5 s to 6.5 s, and both the deadline and the second spawn attempt
        // fall at 2 + 4 = 6 s.
        walk.advance(scene, 1);
        std::vector<Event> expected{{"spawn", 2}, {"arrival", 6}};
        // An arrival that ends the run also cancels the spawn due at the same instant; one that
        // only leaves lets it go ahead.
        if (!arrivalsEnd) expected.push_back({"spawn", 6});
        expectTrace(walk.trace, expected);
        EXPECT_EQ(walk.encounters.size(), arrivalsEnd ? 1u : 2u);
        EXPECT_EQ(walk.outcome, arrivalsEnd ? std::optional<std::string>("reached_player") : std::nullopt);
    }
}

TEST(PatrolRun, TheShotLimitEndsTheRunOnTheLastShotHitOrMiss) {
    for (const bool lastHits : {true, false}) {
        SCOPED_TRACE(lastHits);
        PatrolSettings settings = runSettings(PatrolLimit::shots);
        settings.shots = 3;
        StagedWalk walk(settings);
        stageHideouts(walk);
        spawnAndRun(walk, 3);
        // A point outside the scene is a sure miss, yet it still uses up one of the three shots.
        const Point sky{-50, -50};
        EXPECT_FALSE(walk.shoot(sky, scene));
        EXPECT_FALSE(walk.shoot(sky, scene));
        EXPECT_FALSE(walk.outcome);
        EXPECT_EQ(walk.shoot(lastHits ? figureCentre(walk) : sky, scene), lastHits ? std::optional(0) : std::nullopt);
        EXPECT_EQ(walk.outcome, "shot_limit");
        EXPECT_TRUE(walk.finishedAt);

        int notifications = 0;
        // Connected only after the run has ended, so the count covers nothing but the refused
        // fourth shot.
        QObject::connect(&walk, &ArenaModel::changed, [&notifications] { ++notifications; });
        EXPECT_FALSE(walk.shoot(sky, scene));
        EXPECT_EQ(notifications, 0);
        EXPECT_EQ(walk.shots.size(), 3u);
        EXPECT_EQ(walk.effects.size(), 3u);
        // The refused shot adds nothing to progress, which stays at 3 / 3.
        EXPECT_DOUBLE_EQ(walk.progressFraction(), 1.0);
    }
}

TEST(PatrolRun, ATreeInFrontStopsTheShotOnItsOpaquePixelsAndNotInItsWindow) {
    StagedWalk walk(runSettings());
    walk.stage = {hideout(1, 14)};
    spawnAndRun(walk, 3);
    const PatrolPose figure = walk.enemyPose(0, scene);
    // A tree with a window, 2 m in front of the figure and 4 m tall, over the figure's centre.
    const double depth = figure.depth - 2;
    // Undoes the projection: the offset from the middle of the screen times depth over focal
    // length gives metres from the camera. The nearer tree thus gets the x that puts it on the
    // same screen column as the figure.
    const double x = walk.cameraX() + (figure.rect.centre().x - 0.5 * scene.width) * depth / walk.focal(scene);
    // Depth is measured from the walker while z runs along the path, so the distance already
    // walked is added.
    const PatrolCover tree{.id = 900, .sprite = 1, .x = x, .z = walk.distance() + depth, .height = 4};
    walk.stage.push_back(tree);
    const PatrolPose treePose = walk.coverPose(tree, scene);

    std::optional<Point> blocked, open;
    // Above the shrub's opaque bottom row, which the figure may still stand behind.
    for (double u = 0.05; u < 1; u += 0.1) {
        // Samples the figure on a grid, u from 0.05 to 0.95 and v from 0.05 to 0.85. At each point
        // the hit test has to agree with the tree's own opaque pixels, and the last point of
        // either kind is kept for the shots below.
        for (double v = 0.05; v < 0.86; v += 0.1) {
            const Point p = pointOn(figure, u, v);
            const bool behind = walk.contains(treePose, p);
            EXPECT_EQ(walk.targetAt(p, scene), behind ? std::nullopt : std::optional(0)) << u << " " << v;
            (behind ? blocked : open) = p;
        }
    }
    ASSERT_TRUE(blocked && open) << "the figure must show both behind the tree and through its window";
    EXPECT_FALSE(walk.shoot(*blocked, scene));
    EXPECT_FALSE(walk.shots.back().target);
    EXPECT_EQ(walk.shots.back().points, 0);
    EXPECT_FALSE(walk.encounterSlots[0]->hitAt);
    EXPECT_EQ(walk.shoot(*open, scene), 0);
    EXPECT_EQ(walk.shots.back().points, 5);
}

TEST(PatrolRun, AHitFigureFallsForSixTenthsAndFreesItsSlotAfterSixtyFiveHundredths) {
    // With a gap of 12 s the second attempt is planned for 14 s, so no other opponent gets in the
    // way.
    StagedWalk walk(oneAtATime(12));
    stageHideouts(walk);
    spawnAndRun(walk, 3);
    const Point centre = figureCentre(walk);
    ASSERT_EQ(walk.shoot(centre, scene), 0);
    const double hitAt = walk.elapsed();
    EXPECT_EQ(walk.encounters[0].hitAt, hitAt);

    // A falling figure is still drawn but its pose names no slot, so neither the hit test nor the
    // list of active enemies includes it.
    EXPECT_FALSE(walk.enemyPose(0, scene).slot);
    EXPECT_FALSE(walk.targetAt(centre, scene));
    EXPECT_FALSE(walk.shoot(centre, scene)) << "not hit again";
    EXPECT_TRUE(walk.activeEnemies().empty());

    const auto figuresAt = [&](double t) {
        startAt(walk, t);
        int figures = 0;
        // Kinds from 3 upwards are walkers, 3 plus the actor's number; lower kinds are left out of
        // the count.
        for (const PatrolPose& pose : walk.poses(scene)) figures += pose.kind >= 3;
        return figures;
    };
    EXPECT_EQ(figuresAt(hitAt + 0.3), 1);
    // Halfway through the fall, 0.3 of 0.6 s, the figure has lost half of 65% of its height: 1.78
    // × 0.675 = 1.2015 m before projection.
    EXPECT_NEAR(walk.enemyPose(0, scene).rect.height(),
                walk.focal(scene) * 1.78 * (1 - 0.65 * 0.5) / walk.enemyPose(0, scene).depth, 1e-6);
    EXPECT_EQ(figuresAt(hitAt + 0.59), 1);
    EXPECT_EQ(figuresAt(hitAt + 0.61), 0);

    // The figure stops being drawn at 0.6 s but keeps its slot until 0.65 s, so an attempt at 0.64
    // s finds no place while one at 0.66 s does.
    startAt(walk, hitAt + 0.64);
    walk.spawnEncounter();
    EXPECT_EQ(walk.encounters.size(), 1u) << "the falling figure still holds its slot";
    startAt(walk, hitAt + 0.66);
    walk.spawnEncounter();
    ASSERT_EQ(walk.encounters.size(), 2u);
    EXPECT_EQ(walk.encounterSlots[0]->number, 2);
    EXPECT_EQ(walk.encounters[0].hitAt, hitAt) << "the fallen encounter stays in the record";

    // Past the first opponent's deadline nothing arrives.
    startAt(walk, hitAt);
    // Puts the hit opponent, due at 2 + 4 = 6 s, back in its slot and runs past that time. Its hit
    // mark alone must keep it from arriving.
    walk.encounterSlots[0] = walk.encounters[0];
    runUntil(walk, 8);
    EXPECT_FALSE(walk.outcome);
}

TEST(PatrolRun, TwoActiveOpponentsNeverShareACoverAndAHitOneReleasesIt) {
    // The cover is drawn at random, so several seeds are tried to keep a clash from being missed
    // by luck.
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        StagedWalk walk(runSettings(), seed);
        // The tree between the two hideouts is not one itself, so the two opponents have exactly
        // two places to choose from.
        walk.stage = {hideout(1, 12), hideout(2, 14), {.id = 3, .sprite = 0, .x = 3, .z = 13, .height = 9}};
        walk.reset({.demonstration = false});
        startAt(walk, 2);
        walk.spawnEncounter();
        walk.spawnEncounter();
        ASSERT_TRUE(walk.encounterSlots[0] && walk.encounterSlots[1]);
        EXPECT_NE(walk.encounterSlots[0]->cover.id, walk.encounterSlots[1]->cover.id) << seed;
    }

    StagedWalk walk(runSettings());
    walk.stage = {hideout(1, 12)};
    walk.reset({.demonstration = false});
    startAt(walk, 2);
    walk.spawnEncounter();
    walk.spawnEncounter();
    EXPECT_EQ(walk.encounters.size(), 1u) << "the one hideout is taken";
    startAt(walk, 3);
    ASSERT_EQ(walk.shoot(figureCentre(walk), scene), 0);
    // The hit figure still holds slot 0 while it falls, but its cover is free at once. The new
    // opponent therefore gets slot 1 with the same hideout.
    walk.spawnEncounter();
    ASSERT_TRUE(walk.encounterSlots[1]);
    EXPECT_EQ(walk.encounterSlots[1]->cover.id, 1);
}

TEST(PatrolRun, ALostSpawnStillPlansTheNextAttempt) {
    struct Case {
        const char* what;
        bool slotHeld;
        bool hideouts;
    };
    for (const Case& c : {Case{"no free slot", true, true}, Case{"no candidate", false, false}}) {
        SCOPED_TRACE(c.what);
        PatrolSettings settings = runSettings();
        settings.opponents = 1;
        settings.gapMin = 2;
        settings.gapMax = 9;
        StagedWalk walk(settings, 99);
        if (c.hideouts) stageHideouts(walk);
        walk.stage.push_back({.id = 500, .sprite = 0, .x = 2, .z = 12, .height = 9});  // never a hideout
        walk.reset({.demonstration = false});
        startAt(walk, 2);
        // Fills the single slot by hand without an entry in encounters, so the record stays empty
        // unless the attempt wrongly succeeds.
        if (c.slotHeld) walk.encounterSlots[0] = PatrolEncounter{.number = 1, .born = 1.5, .reaction = 4, .startDepth = 12, .cover = {}, .hitAt = {}};
        const double before = walk.nextSpawn;
        walk.spawnEncounter();
        EXPECT_TRUE(walk.encounters.empty());
        // Replays the model's random stream: after one draw for the walk's start, a lost attempt
        // must take a single further number for the gap. That number gives 2 + r × (9 - 2)
        // seconds, so an extra draw before it would change the result.
        SeededRandom replica(99);
        replica.nextBelow(1000000);
        EXPECT_DOUBLE_EQ(walk.nextSpawn, before + 2 + replica.nextDouble() * 7);
    }
}

TEST(PatrolRun, AnOpponentStepsOutWalksInAndStandsAtItsDeadline) {
    PatrolSettings settings = runSettings();
    settings.speed = 1.5;
    StagedWalk walk(settings);
    walk.stage = {hideout(1, 16)};
    walk.reset({.demonstration = false});
    walk.changeTargetScale(1.25);
    startAt(walk, 2);
    walk.spawnEncounter();
    const PatrolEncounter e = *walk.encounterSlots[0];
    // The figure stands 0.2 m behind its cover, and in the 2 s before its birth the walker covers
    // 2 × 1.5 = 3 m, so it starts at a depth of 13.2 m.
    EXPECT_DOUBLE_EQ(e.startDepth, 16 + 0.2 - 3);
    struct Case {
        double age;
        double depth;
        double opacity;
        int frame;
    };
    // The speed the figure needs to stand 2.8 m away at its deadline. The walker closes 6 m of the
    // 13.2 in 4 s; the remaining 13.2 - 6 - 2.8 = 4.4 m are spread over the 3.15 s left after
    // stepping out, about 1.4 m/s.
    const double rate = (e.startDepth - 1.5 * 4 - 2.8) / (4 - 0.85);
    // Up to 0.85 s depth shrinks only by the walker's own motion. At age 4 this gives 16.2 - 9 -
    // 4.4 = 2.8, and past the deadline the model has to hold that depth, as the row for age 5
    // checks.
    const auto depthAt = [&](double age) { return 16.2 - (2 + age) * 1.5 - std::max(age - 0.85, 0.0) * rate; };
    // Frames are checked away from the cycle's boundaries.
    for (const Case& c : {Case{0.0, 13.2, 0, 0}, Case{0.06, 13.2 - 0.09, 0.5, 0}, Case{0.85, depthAt(0.85), 1, 13},
                          Case{2.03125, depthAt(2.03125), 1, 0}, Case{4.0, 2.8, 1, -1}, Case{5.0, 2.8, 1, -1}}) {
        SCOPED_TRACE(c.age);
        startAt(walk, 2 + c.age);
        const PatrolPose pose = walk.enemyPose(0, scene);
        EXPECT_NEAR(pose.depth, c.depth, 1e-9);
        EXPECT_NEAR(pose.opacity, c.opacity, 1e-9);
        // A frame of -1 in the table marks a row whose frame is not compared.
        if (c.frame >= 0) {
            EXPECT_EQ(pose.frame, c.frame);
        }
        EXPECT_NEAR(pose.rect.height(), walk.focal(scene) * 1.78 * 1.25 / c.depth, 1e-6);
        EXPECT_NEAR(pose.rect.width(), pose.rect.height(), 1e-6) << "the sheet's frames are square";
        EXPECT_EQ(pose.kind, 3 + e.actor);
        EXPECT_EQ(pose.slot, 0);
    }
    // The cover stands right of the path: the figure steps 1.25 m towards it, then drifts 0.5 m.
    const auto groundX = [&](double age) {
        startAt(walk, 2 + age);
        const PatrolPose pose = walk.enemyPose(0, scene);
        // Turns the screen position back into metres across the path. The camera's own sideways
        // offset is added, otherwise its sway would show up as movement of the figure.
        return walk.cameraX() + (pose.rect.centre().x - 0.5 * scene.width) * pose.depth / walk.focal(scene);
    };
    EXPECT_NEAR(groundX(0), 3, 1e-9);
    // Half of the 0.85 s step gives half of the 1.25 m, and the further 0.5 m are complete at the
    // deadline.
    EXPECT_NEAR(groundX(0.425), 3 - 0.625, 1e-9);
    EXPECT_NEAR(groundX(0.85), 3 - 1.25, 1e-9);
    EXPECT_NEAR(groundX(4), 3 - 1.75, 1e-9);
    EXPECT_DOUBLE_EQ(walk.center(0, scene).x, walk.enemyPose(0, scene).rect.centre().x);
    EXPECT_EQ(walk.center(1, scene), (Point{640, 360}));
}

TEST(PatrolRun, ShotRecordsCarrySplitsReactionsAndPoints) {
    StagedWalk walk(runSettings());
    stageHideouts(walk);
    spawnAndRun(walk, 3);
    ASSERT_FALSE(walk.shoot({-5, -5}, scene));
    startAt(walk, 3.5);
    ASSERT_EQ(walk.shoot(figureCentre(walk), scene, {.source = "laser"}), 0);
    ASSERT_EQ(walk.shots.size(), 2u);
    const ArenaShot& miss = walk.shots[0];
    const ArenaShot& hit = walk.shots[1];
    EXPECT_FALSE(miss.split);
    EXPECT_FALSE(miss.reactionTime);
    EXPECT_EQ(miss.points, 0);
    EXPECT_FALSE(miss.target);
    // The split runs from the previous shot, 3.5 - 3 = 0.5 s, and the reaction from the opponent's
    // birth, 3.5 - 2 = 1.5 s. A first shot has no split, and a miss has no reaction.
    EXPECT_NEAR(*hit.split, 0.5, 1e-9);
    EXPECT_NEAR(*hit.reactionTime, 1.5, 1e-9);
    EXPECT_EQ(hit.points, 5);
    EXPECT_EQ(hit.target, 0);
    EXPECT_EQ(hit.source, "laser");
    EXPECT_FALSE(hit.x || hit.y);
    EXPECT_EQ(walk.effects.size(), 2u);
    EXPECT_TRUE(walk.effects[1].hit);
    EXPECT_EQ(walk.cleared(), 1);
    EXPECT_EQ(walk.hudResult(), "1");
    EXPECT_EQ(walk.checkpointVersion(), 3);
}

TEST(PatrolRun, ShotsAreRefusedWhenTheyDoNotCount) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void(StagedWalk&)> set;
        Point point;
        ArenaShotOptions options;
        bool hitTestAnswers = false;  // the hit test does not ask who shoots
    };
    // An empty point means the figure's centre, so in those rows a shot would hit if the state or
    // the options did not rule it out.
    const std::vector<Case> cases{
        {"awaiting the signal", [](StagedWalk& w) { w.awaitSignal = true; }, {}, {}},
        {"within the ready delay", [](StagedWalk& w) { w.readyDelay = 100; }, {}, {}},
        {"paused", [](StagedWalk& w) { w.paused = true; }, {}, {}},
        {"finished", [](StagedWalk& w) { w.finishedAt = w.clock; }, {}, {}},
        {"automatic outside the demonstration", [](StagedWalk&) {}, {}, {.automatic = true}, true},
        {"manual in the demonstration", [](StagedWalk& w) { w.demonstration = true; }, {}, {}, true},
        {"x not a number", [](StagedWalk&) {}, {nan, 0}, {}},
        {"y infinite", [](StagedWalk&) {}, {0, inf}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StagedWalk walk(runSettings());
        stageHideouts(walk);
        spawnAndRun(walk, 3);
        // The aim is taken before the state is changed, while the figure is certainly open to a
        // shot.
        const Point aim = c.point == Point{} ? figureCentre(walk) : c.point;
        c.set(walk);
        EXPECT_EQ(walk.targetAt(aim, scene).has_value(), c.hitTestAnswers);
        EXPECT_FALSE(walk.shoot(aim, scene, c.options));
        EXPECT_TRUE(walk.shots.empty());
        EXPECT_TRUE(walk.effects.empty());
        EXPECT_FALSE(walk.encounterSlots[0]->hitAt);
    }
}

TEST(PatrolRun, FrameTimesThatAreNotPositiveAndFiniteLeaveEverythingAlone) {
    StagedWalk walk(runSettings());
    stageHideouts(walk);
    spawnAndRun(walk, 3);
    // Leaves one effect behind, so the checks below would notice if a rejected frame time aged or
    // removed it.
    walk.shoot({-5, -5}, scene);
    int notifications = 0;
    QObject::connect(&walk, &ArenaModel::changed, [&] { ++notifications; });
    const double clock = walk.clock, nextSpawn = walk.nextSpawn;
    for (const double dt : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0, -1.0}) {
        walk.advance(scene, dt);
        EXPECT_EQ(walk.clock, clock) << dt;
        EXPECT_EQ(walk.nextSpawn, nextSpawn) << dt;
        EXPECT_EQ(walk.encounters.size(), 1u) << dt;
        EXPECT_EQ(walk.effects.size(), 1u) << dt;
        EXPECT_FALSE(walk.finishedAt) << dt;
    }
    EXPECT_EQ(notifications, 0);
    walk.togglePause();
    walk.advance(scene, 0.5);
    EXPECT_EQ(walk.clock, clock) << "paused";
    EXPECT_EQ(notifications, 1) << "only the pause itself";
}

TEST(PatrolRun, TheRecordListsSettingsDistanceDetailsAndEncountersInOrder) {
    // A walk that adds details of its own and counts its first encounter as expired.
    class Journey : public StagedWalk {
    public:
        using StagedWalk::StagedWalk;
        Json extraSessionDetails() const override { return Json{{"route", "hala"}, {"distance", 99.5}}; }
        bool isExpired(const PatrolEncounter& e) const override { return e.number == 1; }
    };
    for (const bool journey : {false, true}) {
        SCOPED_TRACE(journey);
        PatrolSettings settings = runSettings();
        settings.opponents = 2;
        std::unique_ptr<StagedWalk> walk = journey ? std::make_unique<Journey>(settings) : std::make_unique<StagedWalk>(settings);
        stageHideouts(*walk);
        // At 4.6 s the second opponent, born at 4.5 s, has just appeared and the first is not yet
        // due.
        spawnAndRun(*walk, 4.6);
        ASSERT_EQ(walk->encounters.size(), 2u);
        ASSERT_EQ(walk->shoot(figureCentre(*walk), scene), 0);  // the first opponent

        const ArenaSession session = walk->snapshot();
        EXPECT_EQ(session.scoringMode(), "patrol");
        EXPECT_TRUE(session.moving());
        EXPECT_EQ(session.status(), "active");
        EXPECT_EQ(session.sceneName(), "Leśny patrol");
        const Json& record = *session.sessionSettings();
        std::vector<std::string> keys;
        // The order of the keys is part of the check: a distance given by the journey replaces the
        // value in its old place, while a new key such as route goes in just before the
        // encounters.
        for (const auto& [key, value] : record.items()) keys.push_back(key);
        std::vector<std::string> expected{"mode",     "minutes",   "shots",       "speed",    "gapMin",
                                          "gapMax",   "reaction",  "opponents",   "sway",     "targetScale",
                                          "distance"};
        if (journey) expected.push_back("route");
        expected.push_back("encounters");
        EXPECT_EQ(keys, expected);
        EXPECT_NEAR(record["distance"].get<double>(), journey ? 99.5 : 4.6, 1e-9);

        const Json& first = record["encounters"][0];
        const std::vector<std::string> entryKeys{"number", "actor", "cover", "born", "deadline", "hitAt", "reaction"};
        std::vector<std::string> firstKeys;
        for (const auto& [key, value] : first.items()) firstKeys.push_back(key);
        EXPECT_EQ(firstKeys, entryKeys);
        EXPECT_EQ(first["number"], 1);
        EXPECT_EQ(first["cover"], "krzak");
        EXPECT_EQ(first["actor"], walk->encounters[0].actor == 0 ? "mężczyzna" : "kobieta");
        EXPECT_NEAR(first["born"].get<double>(), 2, 1e-9);
        EXPECT_NEAR(first["deadline"].get<double>(), 6, 1e-9);
        EXPECT_EQ(first["hitAt"].is_null(), journey) << "an expired encounter keeps no hit";
        EXPECT_EQ(first["reaction"].is_null(), journey);
        if (!journey) {
            // Shot at 4.6 s and born at 2 s.
            EXPECT_NEAR(first["reaction"].get<double>(), 2.6, 1e-9);
        }

        const Json& second = record["encounters"][1];
        EXPECT_EQ(second["number"], 2);
        EXPECT_NEAR(second["born"].get<double>(), 4.5, 1e-9);
        EXPECT_NEAR(second["deadline"].get<double>(), 8.5, 1e-9);
        EXPECT_TRUE(second["hitAt"].is_null());
        EXPECT_TRUE(second["reaction"].is_null());
    }
}

TEST(PatrolRun, ARunWithEncountersAndNoShotsIsSavedAndReadBack) {
    StagedWalk walk(runSettings());
    stageHideouts(walk);
    spawnAndRun(walk, 3);
    walk.changeTargetScale(0.875);
    const ArenaSession session = walk.snapshot({.interrupted = true});
    EXPECT_EQ(session.modeLabel(), "Spacer / 88% / 10.0 min") << "the size is already in the label";
    ASSERT_TRUE(session.hasResults());

    // Declared before the history, so the folder is deleted only after this test has let go of the
    // history that writes into it.
    QTemporaryDir folder;
    const auto history = std::make_shared<ArenaHistory>(std::filesystem::path(folder.path().toStdString()));
    bool saved = false;
    history->save(session, [&] { saved = true; });
    // Saving finishes through the event loop, so events are pumped until the callback has run and
    // the history reports no write in progress. The file may be read only after that.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return saved && !history->saving(); }));
    ASSERT_EQ(history->sessions().size(), 1u);
    std::ifstream in(std::filesystem::path(folder.path().toStdString()) / (session.id() + ".json"));
    const std::optional<Json> stored = parseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(stored);
    EXPECT_EQ(ArenaSession::fromJson(*stored), session);
}

TEST(PatrolRun, TheShellsTextsFollowTheMode) {
    EXPECT_EQ(PatrolModel::clockText(150), "2:30");
    // A started second counts as a whole one, so the clock shows 0:00 only at zero. Minutes are
    // not carried over into hours.
    EXPECT_EQ(PatrolModel::clockText(0.2), "0:01");
    EXPECT_EQ(PatrolModel::clockText(0), "0:00");
    EXPECT_EQ(PatrolModel::clockText(3600), "60:00");

    struct Case {
        double minutes;
        double scale;
        const char* label;
    };
    for (const Case& c : {Case{2.0, 1.0, "Spacer / 100% / 2.0 min"}, Case{2.5, 0.875, "Spacer / 88% / 2.5 min"},
                          Case{0.1, 1.5, "Spacer / 150% / 0.1 min"}}) {
        PatrolSettings settings = runSettings();
        settings.minutes = c.minutes;
        StagedWalk walk(settings);
        walk.changeTargetScale(c.scale);
        EXPECT_EQ(walk.modeLabel(), c.label);
    }

    PatrolSettings timed = runSettings();
    timed.minutes = 2.5;
    StagedWalk walk(timed);
    walk.reset({.demonstration = false});
    startAt(walk, 0.001);
    EXPECT_EQ(walk.goalCount(), 150);
    EXPECT_EQ(walk.progressLabel(), "CZAS SESJI");
    EXPECT_EQ(walk.progressValueLabel(), "0:01");
    EXPECT_EQ(walk.progressGoalLabel(), "/ 2:30");
    EXPECT_EQ(walk.hudLabel(), "Strzały / trafienia");
    EXPECT_TRUE(walk.continuousProgress());
    startAt(walk, 180.4);
    EXPECT_EQ(walk.progress(), 180);
    // At 180.4 s of 150 s the fraction is about 1.2, so whoever draws the progress has to limit
    // it.
    EXPECT_NEAR(walk.progressFraction(), 180.4 / 150, 1e-9) << "not clamped";

    PatrolSettings counted = runSettings(PatrolLimit::shots);
    counted.shots = 40;
    StagedWalk shots(counted);
    shots.reset({.demonstration = false});
    startAt(shots, 1);
    shots.shoot({-5, -5}, scene);
    EXPECT_EQ(shots.modeLabel(), "Spacer / 100% / 40 strzałów");
    EXPECT_EQ(shots.goalCount(), 40);
    EXPECT_EQ(shots.progress(), 1);
    EXPECT_EQ(shots.progressLabel(), "STRZAŁY");
    EXPECT_EQ(shots.progressValueLabel(), "1");
    EXPECT_EQ(shots.progressGoalLabel(), "/ 40");
    EXPECT_DOUBLE_EQ(shots.progressFraction(), 1.0 / 40);
}

TEST(PatrolRun, TheDemonstrationShootsOnlyWhatShowsAndRestartsAfterTheEnd) {
    PatrolSettings settings = oneAtATime(3);

    StagedWalk open(settings);
    stageHideouts(open);
    open.reset({.demonstration = true});
    runUntil(open, 10);
    ASSERT_FALSE(open.shots.empty());
    for (const ArenaShot& shot : open.shots) {
        EXPECT_EQ(shot.source, "demo");
        EXPECT_EQ(shot.points, 5);
        // The demonstration may shoot an opponent 1.3 s after its birth at the earliest. Frames
        // rarely end exactly then, so the shot may come up to one frame later.
        EXPECT_GE(*shot.reactionTime, 1.3);
        EXPECT_LT(*shot.reactionTime, 1.3 + frame + 1e-9) << "shot in the first frame it may be";
    }
    EXPECT_FALSE(open.outcome);

    // A wall of an opaque tree between the walker and every opponent.
    settings.speed = 0.5;
    StagedWalk hidden(settings);
    stageHideouts(hidden);
    hidden.stage.push_back({.id = 800, .sprite = 0, .x = 1, .z = 4.5, .height = 20});
    hidden.reset({.demonstration = true});
    const int seed = hidden.worldSeed;
    runUntil(hidden, 20);
    EXPECT_TRUE(hidden.shots.empty());
    EXPECT_EQ(hidden.outcome, "reached_player");
    const double end = *hidden.finishedAt;
    // The clock runs on after the end and has to keep running through the restart. If it were set
    // back, the loop would go round again and the check inside would fail. Until 3 s have passed
    // the finished run stays as it is.
    while (hidden.clock - end <= 3) {
        EXPECT_TRUE(hidden.finishedAt);
        hidden.advance(scene, frame);
    }
    EXPECT_FALSE(hidden.finishedAt);
    EXPECT_FALSE(hidden.outcome);
    EXPECT_TRUE(hidden.demonstration);
    EXPECT_TRUE(hidden.encounters.empty());
    // The restart draws a new world instead of repeating the old one.
    EXPECT_NE(hidden.worldSeed, seed);
}

}  // namespace
}  // namespace tarvona
