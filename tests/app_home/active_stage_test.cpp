/*
 * Pins down how the home screen assembles the stage that is actually run. The tests write straight
 * into the fields of a TrainerHome, call _activeScenario() and compare the result with the
 * selected list entry, the editor's pending values and the builder's own choices. Nothing is
 * cached between calls as far as the tests can tell: a field changed after one call shows in the
 * next. The target scale also depends on a zoom kept in a store, which is saved asynchronously, so
 * those tests must pump events before they read it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/stage/core/target_scale.h"
#include "app/training/target_zoom.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

class ActiveStageTest : public testing::HomeTest {
protected:
    // Gives a position in the home's own type list, because _targetTypeIndex selects by position.
    // Looking it up by kind keeps the tests independent of the catalogue's order.
    static std::int64_t firstTypeOfKind(const TrainerHome& home, TargetKind kind) {
        const auto found = std::find_if(home._targetTypes.begin(), home._targetTypes.end(),
                                        [kind](const TargetTypeDefinition& type) { return type.kind == kind; });
        EXPECT_NE(found, home._targetTypes.end());
        return found - home._targetTypes.begin();
    }
    // The store reports through a callback, so the helper pumps events until the outcome arrives.
    // A failed assertion leaves just this helper, and the calling test continues.
    static void saveZoom(TrainerHome& home, const std::string& sceneKey, double zoom) {
        std::optional<WriteOutcome> saved;
        home.zoomStore().save(sceneKey, zoom, [&](WriteOutcome outcome) { saved = outcome; });
        ASSERT_TRUE(pumpEventsUntil([&] { return saved.has_value(); }));
        ASSERT_TRUE(*saved);
    }
};

TEST_F(ActiveStageTest, TakesIdentityTextsAndReactionsFromTheStageAndEverythingElseFromTheBuilder) {
    TrainerHome home(scheduler);
    // Starting from a copy of a real entry leaves the fields not set below with usable values, and
    // the entry itself stays untouched.
    StageConfiguration stored = home._stages[1];
    stored.builtIn = false;  // a stored stage of the user's
    stored.name = "Moja scena";
    stored.description = "opis";
    stored.category = "WŁASNE";
    stored.favorite = true;
    stored.engine = "parking";
    stored.reactionMode = "standard";
    stored.missReaction = "penalty";
    stored.instructions = "strzelaj";
    stored.lowLight = true;
    stored.maxErrors = 2;
    stored.advanceOnMiss = true;
    stored.backgroundDimOpacity = 0.3;
    stored.targetBoardVisible = false;
    // The par time and the empty target list are decoys: they differ from the builder's 12.5
    // seconds and targets, so a value wrongly taken from the stage would show.
    stored.parTimeSeconds = 99.0;
    stored.targets.clear();
    home._stages.push_back(stored);
    home._selectedStageIndex = std::int64_t(home._stages.size()) - 1;
    home._backgroundIndex = 4;
    home._distanceIndex = 2;
    home._parTimeSeconds = 12.5;
    home._shotLimit = 6;
    home._motionPathIndex = 2;
    home._editedReactionMode = "sequence";

    const StageConfiguration active = home._activeScenario();
    // The stage's "parking" engine is dropped, since the active stage is run by the builder.
    EXPECT_EQ(active.engine, "builder");
    EXPECT_FALSE(active.builtIn);
    EXPECT_EQ(active.name, "Moja scena");
    EXPECT_EQ(active.description, "opis");
    EXPECT_EQ(active.category, "WŁASNE");
    EXPECT_TRUE(active.favorite);
    EXPECT_EQ(active.reactionMode, "sequence");  // the editor's pending mode
    EXPECT_EQ(active.missReaction, "penalty");
    // No edited instructions or miss reaction are set yet, so the stage's own texts come through.
    EXPECT_EQ(active.instructions, "strzelaj");
    EXPECT_TRUE(active.lowLight);
    EXPECT_EQ(active.maxErrors, 2);
    EXPECT_TRUE(active.advanceOnMiss);
    EXPECT_EQ(active.backgroundDimOpacity, 0.3);
    EXPECT_FALSE(active.targetBoardVisible);
    EXPECT_EQ(active.backgroundIndex, 4);
    EXPECT_EQ(active.distanceIndex, 2);
    EXPECT_EQ(active.parTimeSeconds, 12.5);
    EXPECT_EQ(active.shotLimit, 6);
    EXPECT_EQ(active.motionPathIndex, 2);
    EXPECT_EQ(active.motionPathName, "Ósemka");
    // The object and target type selections were left at their initial values, hence entry 0 in
    // both catalogues.
    EXPECT_EQ(active.movingObjectName, home._movingObjects[0].name);
    EXPECT_EQ(active.targets, home._stageTargets);
    EXPECT_EQ(active.targetHitboxes, home._targetTypes[0].hitboxes);
    EXPECT_EQ(active.targetScale, home._targetScaleForPanel());
    // The stored stage itself keeps its own values.
    EXPECT_EQ(home._stages.back().reactionMode, "standard");
    EXPECT_EQ(home._stages.back().engine, "parking");

    // Once the editor holds a pending value, it wins over the stage's, just as the reaction mode
    // did above.
    home._editedInstructions = "inaczej";
    home._editedMissReaction = "escape";
    EXPECT_EQ(home._activeScenario().instructions, "inaczej");
    EXPECT_EQ(home._activeScenario().missReaction, "escape");
}

TEST_F(ActiveStageTest, ASelectionPastTheEndUsesTheLastStage) {
    TrainerHome home(scheduler);
    // The index is clamped at both ends: 500 gives the last stage and -3 the first. The zoom key
    // has to follow the same clamping, or the zoom would be looked up for a different stage than
    // the one shown.
    home._selectedStageIndex = 500;
    EXPECT_EQ(home._activeScenario().name, home._stages.back().name);
    EXPECT_EQ(home._zoomSceneKey(), "legacy:" + home._stages.back().name);
    home._selectedStageIndex = -3;
    EXPECT_EQ(home._activeScenario().name, home._stages.front().name);
}

// A built-in stage stays marked as one, so that its name and description are shown translated.
TEST_F(ActiveStageTest, TheActiveStageKeepsTheBuiltInMarkOfItsEntry) {
    TrainerHome home(scheduler);
    for (std::size_t i = 0; i < home._stages.size(); ++i) {
        home._selectedStageIndex = std::int64_t(i);
        EXPECT_EQ(home._activeScenario().builtIn, home._stages[i].builtIn) << home._stages[i].name;
    }
    EXPECT_TRUE(home._stages.front().builtIn);
}

TEST_F(ActiveStageTest, MovingTargetsNeedTheSwitchAndTheEnabledFeature) {
    const struct {
        bool movingTargets;
        std::optional<bool> featureEnabled;  // none: the feature is absent
        bool expected;
    } cases[] = {
        {true, true, true}, {true, false, false}, {true, std::nullopt, false}, {false, true, false},
    };
    for (const auto& c : cases) {
        TrainerHome home(scheduler);
        home._movingTargets = c.movingTargets;
        // The unrelated enabled feature shows that the lookup goes by name; without it, an absent
        // feature would just mean an empty list.
        home._stageFeatures = {{"Zapis sesji", true}};
        if (c.featureEnabled) home._stageFeatures.push_back({"Cele ruchome", *c.featureEnabled});
        // This reports the feature alone, so it is true in the last case although the switch keeps
        // the targets still.
        EXPECT_EQ(home._featureEnabled(), c.featureEnabled.value_or(false));
        EXPECT_EQ(home._activeScenario().movingTargets, c.expected)
            << c.movingTargets << " " << c.featureEnabled.value_or(false);
        EXPECT_EQ(home._activeScenario().stageFeatures, home._stageFeatures);
    }
}

TEST_F(ActiveStageTest, OnlyASteelTargetTakesItsGongSound) {
    TrainerHome home(scheduler);
    const std::int64_t steel = firstTypeOfKind(home, TargetKind::steel);
    const std::int64_t plate = firstTypeOfKind(home, TargetKind::steelPlate);
    // Gong index 2 is used for the plate and for type 0 as well, so their "suchy hit" proves that
    // the gong choice is ignored there, not that it happened to be 0.
    const struct {
        std::int64_t targetTypeIndex;
        std::int64_t gongIndex;
        const char* expected;
    } cases[] = {
        {steel, 0, "metaliczny ping"}, {steel, 1, "głęboki gong"}, {steel, 2, "mocny steel hit"},
        {steel, 9, "mocny steel hit"},  // the gong index is clamped into the catalogue
        {plate, 2, "suchy hit"},        {0, 2, "suchy hit"},
    };
    for (const auto& c : cases) {
        home._targetTypeIndex = c.targetTypeIndex;
        home._gongIndex = c.gongIndex;
        EXPECT_EQ(home._activeScenario().hitSound, c.expected) << c.targetTypeIndex << " " << c.gongIndex;
    }
}

TEST_F(ActiveStageTest, TargetScalesUseTheGeometryTheBuilderDistanceAndTheStagesZoom) {
    TrainerHome home(scheduler);
    home._screenDiagonalInches = 100.0;
    home._shooterDistanceMeters = 5.0;
    home._distanceIndex = 10;  // 15 m
    EXPECT_EQ(home._targetZoom(), 1.0);
    // With no stored zoom the factor is 1.0, so these two numbers are the bare geometry. The
    // constants carry ten decimals, which the tolerance of 1e-9 allows for.
    EXPECT_NEAR(home._targetScaleForPanel(), 0.7576294005, 1e-9);
    EXPECT_NEAR(home._targetScaleForDistance(900.0, 10.0), 0.9470367506, 1e-9);

    // A zoom stored for another stage changes nothing here; the stage's own multiplies both.
    saveZoom(home, "legacy:" + home._stages[1].name, 0.5);
    EXPECT_EQ(home._targetZoom(), 1.0);
    // The key is asked from the home, so the zoom lands on the selected stage. The panel scale
    // then becomes 0.7576 × 1.25, about 0.9470, and the other one 0.9470 × 1.25, about 1.1838.
    saveZoom(home, home._zoomSceneKey(), 1.25);
    EXPECT_EQ(home._targetZoom(), 1.25);
    EXPECT_NEAR(home._targetScaleForPanel(), 0.7576294005 * 1.25, 1e-9);
    EXPECT_NEAR(home._targetScaleForDistance(900.0, 10.0), 0.9470367506 * 1.25, 1e-9);
    EXPECT_NEAR(home._activeScenario().targetScale, 0.7576294005 * 1.25, 1e-9);
}

}  // namespace
}  // namespace tarvona
