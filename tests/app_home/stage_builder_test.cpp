/*
 * Calls the home's stage builder methods directly, without widgets, and checks the limits, the
 * rebuild signals and the copying of choices into placed targets. The first fixture owns a freshly
 * created home and counts its changed signals. The second uses the settled home, whose projection
 * geometry is also written to disk and whose failures appear in the notification bar. In both,
 * tests set fields directly to choose a starting point, then call the method under test.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <climits>
#include <functional>
#include <string>

#include "app/training/core/projection_geometry_settings.h"
#include "app/ui/notification_bar.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

// A home as it is created: the builder's defaults and one placed target.
class StageBuilderTest : public testing::HomeTest {
protected:
    TrainerHome home{scheduler};
    // Must stay declared after home: members are constructed in order, and the spy connects to a
    // home that already exists. Signals sent during the home's construction are therefore not
    // counted.
    QSignalSpy rebuilds{&home, &TrainerHome::changed};
};

TEST_F(StageBuilderTest, EachStepperStopsAtBothEndsOfItsRangeWithOneRebuild) {
    // Each row pairs a step call with a reader and its inclusive range. The readers return double,
    // so whole-number and fractional fields share one table.
    const struct {
        const char* name;
        std::function<void(int)> step;
        std::function<double()> value;
        double low;
        double high;
    } steppers[] = {
        {"motion delay", [&](int s) { home._changeMotionDelay(s); }, [&] { return home._motionDelaySeconds; }, 0, 10},
        {"motion repeats", [&](int s) { home._changeMotionRepeatCount(s); }, [&] { return home._motionRepeatCount; },
         1, 20},
        {"shot limit", [&](int s) { home._changeShotLimit(s); }, [&] { return home._shotLimit; }, 0, 200},
        {"rounds", [&](int s) { home._changeRoundCount(s); }, [&] { return home._roundCount; }, 1, 30},
        {"repeat break", [&](int s) { home._changeScenarioRepeatBreak(s); },
         [&] { return home._repeatBreakSeconds; }, 0, 30},
        {"preparation", [&](int s) { home._changePreparationTime(s); }, [&] { return home._preparationSeconds; }, 0,
         30},
        {"par time", [&](int s) { home._changeParTime(s); }, [&] { return home._parTimeSeconds; }, 3, 60},
        {"hit marker", [&](int s) { home._changeHitMarkerDiameter(s); }, [&] { return home._hitMarkerDiameter; }, 18,
         80},
        {"exposure", [&](int s) { home._changeTargetExposure(s); },
         [&] { return home._selectedStageTarget().exposureSeconds; }, 1, 120},
    };
    for (const auto& stepper : steppers) {
        // The spy is shared by all rows, so it starts from zero for each stepper.
        rebuilds.clear();
        // The largest steps must not overflow on their way to the clamp.
        stepper.step(INT_MAX);
        EXPECT_EQ(stepper.value(), stepper.high) << stepper.name;
        stepper.step(1);
        EXPECT_EQ(stepper.value(), stepper.high) << stepper.name;
        stepper.step(INT_MIN);
        EXPECT_EQ(stepper.value(), stepper.low) << stepper.name;
        stepper.step(-1);
        EXPECT_EQ(stepper.value(), stepper.low) << stepper.name;
        // Four calls give four signals, including the two that leave the value at its limit. A
        // rebuild is announced per call, not per changed value.
        EXPECT_EQ(rebuilds.count(), 4) << stepper.name;
    }
}

TEST_F(StageBuilderTest, TheHitMarkerMovesTwoPerStepUpToEightyAndDownToEighteen) {
    std::vector<double> seen;
    for (int i = 0; i < 30; ++i) {
        home._changeHitMarkerDiameter(1);
        seen.push_back(home._hitMarkerDiameter);
    }
    // The marker starts at 30, so press n gives 30 + 2n: the first gives 32 and the 25th, at index
    // 24, gives 80. The remaining five presses stay there.
    EXPECT_EQ(seen.front(), 32);
    EXPECT_EQ(seen[1], 34);
    EXPECT_EQ(seen[24], 80);
    EXPECT_EQ(seen.back(), 80);
    // An odd start shows that the lower limit is a clamp and not a refused step: 19 - 2 = 17 is
    // raised to 18.
    home._hitMarkerDiameter = 19;
    home._changeHitMarkerDiameter(-1);
    EXPECT_EQ(home._hitMarkerDiameter, 18);
}

TEST_F(StageBuilderTest, AutomaticRepeatGivesAShotLimitOfTenOnlyWhenSwitchedOnAtOneOrLess) {
    const struct {
        int limit;
        bool enabled;
        int expected;
    } cases[] = {{0, true, 10}, {1, true, 10}, {5, true, 5}, {0, false, 0}, {1, false, 1}};
    for (const auto& c : cases) {
        home._shotLimit = c.limit;
        // Starts from the opposite state, so each call is a real switch. The argument is the
        // wanted state, and a limit of 0 or 1 is replaced when repeat goes on but kept when it
        // goes off.
        home._autoRepeat = !c.enabled;
        home._toggleAutoRepeatScenario(c.enabled);
        EXPECT_EQ(home._autoRepeat, c.enabled) << c.limit;
        EXPECT_EQ(home._shotLimit, c.expected) << c.limit << " " << c.enabled;
    }
}

TEST_F(StageBuilderTest, ChoicesAreClampedIntoTheirListsAndThreeOfThemReachTheSelectedTarget) {
    // A second target is placed and selected, so that a write to the wrong index would show up in
    // the first one.
    home._stageTargets.push_back(StageTargetInstance{});
    home._selectedStageTargetIndex = 1;
    // Converts to signed before subtracting, because the home's indexes are signed and an unsigned
    // subtraction would wrap for an empty list.
    const auto last = [](std::size_t size) { return std::int64_t(size) - 1; };

    home._selectDistanceIndex(40);
    EXPECT_EQ(home._distanceIndex, 26);
    EXPECT_EQ(home._distances[26], 3.0);
    home._selectTargetTypeIndex(-5);
    EXPECT_EQ(home._targetTypeIndex, 0);
    home._selectTargetTypeIndex(1000);
    EXPECT_EQ(home._targetTypeIndex, last(home._targetTypes.size()));
    home._selectGongIndex(9);
    EXPECT_EQ(home._gongIndex, 2);
    // The clamped index is what reaches the target, not the one asked for: 40 arrives as 26 and 9
    // as 2.
    EXPECT_EQ(home._stageTargets[1].distanceIndex, 26);
    EXPECT_EQ(home._stageTargets[1].targetTypeIndex, last(home._targetTypes.size()));
    EXPECT_EQ(home._stageTargets[1].gongIndex, 2);
    EXPECT_EQ(home._stageTargets[0], StageTargetInstance{});  // the other target is left alone

    home._selectBackground(INT64_MAX);
    EXPECT_EQ(home._backgroundIndex, last(home._backgrounds.size()));
    home._selectBackground(INT64_MIN);
    EXPECT_EQ(home._backgroundIndex, 0);
    const struct {
        const char* name;
        std::function<void(std::int64_t)> select;
        std::function<std::int64_t()> value;
        std::int64_t high;
    } choices[] = {
        {"moving object", [&](std::int64_t i) { home._selectMovingObjectIndex(i); },
         [&] { return home._movingObjectIndex; }, 2},
        {"motion path", [&](std::int64_t i) { home._selectMotionPathIndex(i); }, [&] { return home._motionPathIndex; },
         2},
        {"motion speed", [&](std::int64_t i) { home._selectMotionSpeedIndex(i); },
         [&] { return home._motionSpeedIndex; }, 2},
        {"voice", [&](std::int64_t i) { home._selectVoiceProfile(i); }, [&] { return home._voiceProfileIndex; }, 1},
        {"shot sound", [&](std::int64_t i) { home._selectShotSoundProfile(i); }, [&] { return home._shotSoundIndex; },
         2},
    };
    for (const auto& choice : choices) {
        // Above the list gives the last entry, below it gives the first, and 1 is valid in all
        // five lists, so it must pass through unchanged.
        choice.select(INT64_MAX);
        EXPECT_EQ(choice.value(), choice.high) << choice.name;
        choice.select(-1);
        EXPECT_EQ(choice.value(), 0) << choice.name;
        choice.select(1);
        EXPECT_EQ(choice.value(), 1) << choice.name;
    }
}

TEST_F(StageBuilderTest, WithNoTargetPlacedAnEditPlacesTheDefaultTargetChanged) {
    home._stageTargets.clear();
    // Index 4 points past the empty list. Reading then yields a default target without placing
    // one, while the edit places it, raises its exposure from 30 to 31 and brings the index back
    // to 0.
    home._selectedStageTargetIndex = 4;
    EXPECT_EQ(home._selectedStageTarget(), StageTargetInstance{});
    home._changeTargetExposure(1);
    ASSERT_EQ(home._stageTargets.size(), 1u);
    EXPECT_EQ(home._stageTargets[0].exposureSeconds, 31);
    EXPECT_EQ(home._selectedStageTargetIndex, 0);

    home._stageTargets.clear();
    StageTargetInstance given;
    given.targetTypeIndex = 5;
    home._replaceSelectedStageTarget(given);
    EXPECT_EQ(home._stageTargets, std::vector<StageTargetInstance>{given});
}

TEST_F(StageBuilderTest, AddedTargetsFillRowsOfSixEachRowLowerAndTheNewOneIsSelected) {
    home._selectTargetTypeIndex(2);
    home._selectGongIndex(1);
    home._selectDistanceIndex(4);
    // Clearing comes after the three selections, so the first added target takes place 0. The
    // chosen indexes live on in the home itself, and new targets are built from them.
    home._stageTargets.clear();
    for (int i = 0; i < 13; ++i) home._addStageTarget();
    ASSERT_EQ(home._stageTargets.size(), 13u);
    // Place i has column i % 6 and row i / 6. The sixth column is at 0.635, which is 0.26 plus
    // five steps of 0.075, and each row adds 0.1 to y. Place 12 opens the third row: 0.55 + 2 *
    // 0.1 = 0.75.
    const struct {
        std::size_t index;
        double x;
        double y;
    } places[] = {{0, 0.26, 0.55}, {5, 0.635, 0.55}, {6, 0.26, 0.65}, {12, 0.26, 0.75}};
    for (const auto& place : places) {
        EXPECT_DOUBLE_EQ(home._stageTargets[place.index].position.x, place.x) << place.index;
        EXPECT_DOUBLE_EQ(home._stageTargets[place.index].position.y, place.y) << place.index;
    }
    EXPECT_EQ(home._selectedStageTargetIndex, 12);
    const StageTargetInstance& added = home._stageTargets.back();
    EXPECT_EQ(added.targetTypeIndex, 2);
    EXPECT_EQ(added.gongIndex, 1);
    EXPECT_EQ(added.distanceIndex, 4);
    EXPECT_EQ(added.exposureSeconds, 30);
    EXPECT_FALSE(added.motion);

    // Far rows stay on the stage.
    home._stageTargets.resize(60);
    // The new target has index 60, which is row 10. Uncapped, y would be 0.55 + 10 * 0.1 = 1.55;
    // it stops at 0.82.
    home._addStageTarget();
    EXPECT_DOUBLE_EQ(home._stageTargets.back().position.y, 0.82);
}

TEST_F(StageBuilderTest, SwitchingMovingTargetsFollowsTheFeatureOtherFeaturesLeaveItAlone) {
    home._toggleStageFeature("Cele ruchome");
    EXPECT_FALSE(home._movingTargets);
    EXPECT_FALSE(home._activeScenario().hasFeature("Cele ruchome"));
    home._toggleStageFeature("Zapis sesji");
    EXPECT_FALSE(home._movingTargets);
    EXPECT_TRUE(home._activeScenario().hasFeature("Zapis sesji"));
    home._toggleStageFeature("Cele ruchome");
    EXPECT_TRUE(home._movingTargets);
    // A name that matches no feature still counts as the fourth rebuild, and the home's feature
    // list must go on matching that of the active scenario.
    home._toggleStageFeature("Nie ma takiej");
    EXPECT_EQ(home._stageFeatures, home._activeScenario().stageFeatures);
    EXPECT_EQ(rebuilds.count(), 4);
}

// The geometry is written at once; the notices need the root's notification bar.
class ProjectionGeometryTest : public testing::SettledHomeTest {
protected:
    static std::string geometryFile() { return storedFile("projection_geometry.json").string(); }
};

TEST_F(ProjectionGeometryTest, StepsStopAtTheEndsAndTheStoredFileFollows) {
    // The distance rows overshoot before the clamp: 1.2 - 0.5 = 0.7 becomes 1, and 24.8 + 0.5 =
    // 25.3 becomes 25. The last row passes NaN, which an ordinary clamp would let through because
    // its comparisons are all false; the diagonal must still end at 100.
    const struct {
        double diagonal;
        double distance;
        std::function<void(TrainerHome&)> step;
        double expectedDiagonal;
        double expectedDistance;
    } cases[] = {
        {198, 5, [](TrainerHome& h) { h._changeScreenDiagonal(1); }, 200, 5},
        {40, 5, [](TrainerHome& h) { h._changeScreenDiagonal(-1); }, 40, 5},
        {100, 1.2, [](TrainerHome& h) { h._changeShooterDistance(-0.5); }, 100, 1},
        {100, 24.8, [](TrainerHome& h) { h._changeShooterDistance(0.5); }, 100, 25},
        {100, 7, [](TrainerHome& h) { h._saveProjectionGeometry(std::nan(""), 1e9); }, 100, 25},
    };
    for (const auto& c : cases) {
        home._screenDiagonalInches = c.diagonal;
        home._shooterDistanceMeters = c.distance;
        c.step(home);
        EXPECT_EQ(home._screenDiagonalInches, c.expectedDiagonal) << c.diagonal << " " << c.distance;
        EXPECT_EQ(home._shooterDistanceMeters, c.expectedDistance) << c.diagonal << " " << c.distance;
        // Reads through a separate store object, so the comparison is with what is on disk and not
        // with values held by the home.
        const ProjectionGeometrySettings stored = ProjectionGeometryStore(geometryFile()).loadSync();
        EXPECT_EQ(stored, (ProjectionGeometrySettings{c.expectedDiagonal, c.expectedDistance}));
    }
}

TEST_F(ProjectionGeometryTest, AFailedWriteIsToldAndBothValuesStay) {
    // A file where the storage folder should be: nothing can be written into it.
    const std::filesystem::path storageRoot = storage_paths::storageRoot();
    std::filesystem::remove_all(storageRoot);
    std::filesystem::create_directories(storageRoot.parent_path());
    ASSERT_TRUE(writeFileInPlace(storageRoot, "not a folder"));
    // Both values sit well inside their ranges, so a clamp cannot explain why they stay put; the
    // failed write does. Neither a new value nor a rebuild may appear when saving fails.
    home._screenDiagonalInches = 120;
    home._shooterDistanceMeters = 7;
    QSignalSpy rebuilds(&home, &TrainerHome::changed);
    home._changeScreenDiagonal(1);
    home._changeShooterDistance(0.5);
    EXPECT_EQ(home._screenDiagonalInches, 120);
    EXPECT_EQ(home._shooterDistanceMeters, 7);
    EXPECT_EQ(rebuilds.count(), 0);
    EXPECT_EQ(root->notifications()->text(), QString::fromUtf8("Nie udało się zapisać projekcji i skali."));

    AppLanguage::choose("en");
    testing::drainEvents();
    // The language has changed since the first notice, so another failure is needed to show that
    // the text is chosen when the notice is raised.
    home._changeScreenDiagonal(-1);
    EXPECT_EQ(root->notifications()->text(), QStringLiteral("Could not save projection and scale."));
    // Removes the blocking file, so that a folder can be created at this path again.
    std::filesystem::remove(storageRoot);
}

}  // namespace
}  // namespace tarvona
