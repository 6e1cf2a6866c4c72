/*
 * Checks the timer settings as plain values, without files: how they are read from JSON, changed
 * by copy, written back and used to pick a delay. Reading forgives missing, null and out-of-range
 * values but throws when a number or a switch has the wrong JSON type. The HUD and the scene
 * rounds are looser and drop what they cannot use.
 */
#include <gtest/gtest.h>

#include "app/training/core/timer_settings.h"

namespace tarvona {
namespace {

// The text must be valid JSON, because parsing comes first; a TimerSettingsFormatError in these
// tests then comes from fromJson.
TrainingTimerSettings read(const char* text) { return TrainingTimerSettings::fromJson(Json::parse(text)); }

TEST(TrainingTimerSettings, MissingKeysGiveDefaults) {
    EXPECT_EQ(read("{}"), TrainingTimerSettings{});
    EXPECT_FALSE(read("{}").distanceCalibrated);
}

TEST(TrainingTimerSettings, NumbersAreClampedIntoTheirRanges) {
    struct Case {
        const char* json;
        // A pointer to member lets one table check a different field in each row.
        double TrainingTimerSettings::*field;
        double expected;
    };
    // Out-of-range numbers move to the nearest limit, and null counts as missing, so volume gives
    // its default 0.7. The two rows with a minimum of 6 show that a missing maximum stays at its
    // default 4: a reversed pair is kept as read, and later code has to cope with it.
    const std::vector<Case> cases = {
        {R"({"frequency": 5000})", &TrainingTimerSettings::frequency, 4000},
        {R"({"frequency": 100})", &TrainingTimerSettings::frequency, 2000},
        {R"({"beepDuration": 0.05})", &TrainingTimerSettings::beepDuration, 0.2},
        {R"({"volume": 1.5})", &TrainingTimerSettings::volume, 1},
        {R"({"voiceVolume": -1})", &TrainingTimerSettings::voiceVolume, 0},
        {R"({"shotVolume": 2})", &TrainingTimerSettings::shotVolume, 1},
        {R"({"fixedDelay": 99})", &TrainingTimerSettings::fixedDelay, 15},
        {R"({"imageWidthMeters": 0.1})", &TrainingTimerSettings::imageWidthMeters, 0.3},
        {R"({"shooterDistanceMeters": 40})", &TrainingTimerSettings::shooterDistanceMeters, 30},
        {R"({"minimumDelay": 6})", &TrainingTimerSettings::minimumDelay, 6},
        {R"({"minimumDelay": 6})", &TrainingTimerSettings::maximumDelay, 4},
        {R"({"minimumDelay": 2, "maximumDelay": 1})", &TrainingTimerSettings::maximumDelay, 2},
        {R"({"volume": null})", &TrainingTimerSettings::volume, 0.7},
        {R"({"frequency": 2500})", &TrainingTimerSettings::frequency, 2500},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.json).*c.field, c.expected) << c.json;
}

TEST(TrainingTimerSettings, DistanceCalibratedOnlyWhenBothStoredValuesWereInRange) {
    EXPECT_TRUE(read(R"({"shooterDistanceMeters": 5, "imageWidthMeters": 2, "distanceCalibrated": true})").distanceCalibrated);
    // The distance 40 is cut to 30, which is no longer the stored measurement, so the calibrated
    // flag is dropped. A missing distance drops it as well, as the last check shows.
    const auto far = read(R"({"shooterDistanceMeters": 40, "imageWidthMeters": 2, "distanceCalibrated": true})");
    EXPECT_EQ(far.shooterDistanceMeters, 30);
    EXPECT_FALSE(far.distanceCalibrated);
    EXPECT_FALSE(read(R"({"imageWidthMeters": 2, "distanceCalibrated": true})").distanceCalibrated);
}

TEST(TrainingTimerSettings, HudAndSceneRoundsFilters) {
    EXPECT_EQ(read(R"({"hud": "bottom"})").hud, TrainingHudLayout::bottom);
    EXPECT_EQ(read(R"({"hud": "sideways"})").hud, TrainingHudLayout::overlay);
    // A HUD of the wrong type falls back to overlay instead of throwing, unlike the numbers and
    // switches.
    EXPECT_EQ(read(R"({"hud": 3})").hud, TrainingHudLayout::overlay);
    // Just "a" survives. The others have an empty name, a count above 30, a real instead of an
    // integer, a string, and a count below 1. Bad entries are dropped here, while withSceneRounds
    // clamps.
    const auto s = read(R"({"sceneRounds": {"a": 3, "": 2, "b": 31, "c": 2.0, "d": "4", "e": 0}})");
    EXPECT_EQ(s.sceneRounds, (std::vector<std::pair<std::string, int>>{{"a", 3}}));
    EXPECT_TRUE(read(R"({"sceneRounds": [1, 2]})").sceneRounds.empty());
}

TEST(TrainingTimerSettings, WrongJsonTypeFailsTheRead) {
    // The last text is valid JSON, but its root is not an object.
    for (const char* text : {R"({"volume": "0.5"})", R"({"voice": 1})", R"({"frequency": true})", "[]"}) {
        EXPECT_THROW(read(text), TimerSettingsFormatError) << text;
    }
}

TEST(TrainingTimerSettings, JsonKeepsKeyOrderAndWritesRealsAsReals) {
    const auto s = TrainingTimerSettings{}.withSceneRounds("legacy:Bill Drill", 3);
    EXPECT_EQ(compactJson(s.toJson()),
              R"({"version":1,"shooterDistanceMeters":3.0,"imageWidthMeters":3.0,"distanceCalibrated":false,)"
              R"("voice":true,"volume":0.7,"voiceVolume":0.8,"randomDelay":true,"fixedDelay":3.0,"minimumDelay":2.0,)"
              R"("maximumDelay":4.0,"frequency":3000.0,"beepDuration":0.5,"hud":"overlay","recentShots":true,)"
              R"("shotSound":true,"shotVolume":0.7,"sceneRounds":{"legacy:Bill Drill":3}})");
    // Reading back what was written must give an equal value, so a new field has to be handled in
    // both directions.
    EXPECT_EQ(TrainingTimerSettings::fromJson(s.toJson()), s);
}

TEST(TrainingTimerSettings, RoundsAndDelay) {
    const TrainingTimerSettings base;
    EXPECT_EQ(base.roundsFor("missing"), 1);
    // Setting rounds clamps to 1 to 30: 0 becomes 1 and 99 becomes 30.
    EXPECT_EQ(base.withSceneRounds("x", 0).roundsFor("x"), 1);
    EXPECT_EQ(base.withSceneRounds("x", 99).roundsFor("x"), 30);
    // The second call for "x" replaces its entry rather than adding another.
    EXPECT_EQ(base.withSceneRounds("x", 5).withSceneRounds("x", 7).sceneRounds.size(), 1u);

    // The fixed seed makes the 200 draws the same on every run.
    SeededRandom random(1);
    // Minimum 6 with the default maximum 4 is a reversed pair, and it still gives delays between
    // the two: above 4, up to and including 6.
    const auto inverted = read(R"({"minimumDelay": 6})");
    for (int i = 0; i < 200; ++i) {
        const double d = inverted.chooseDelay(random);
        EXPECT_GT(d, 4.0);
        EXPECT_LE(d, 6.0);
    }
    // With the random delay off, the generator plays no part and the fixed value comes back
    // exactly.
    const auto fixed = base.copyWith({.randomDelay = false, .fixedDelay = 1.25});
    EXPECT_EQ(fixed.chooseDelay(random), 1.25);
}

}  // namespace
}  // namespace tarvona
