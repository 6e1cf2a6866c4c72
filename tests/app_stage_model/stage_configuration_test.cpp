/*
 * Fixes the stored JSON form of stages and their targets and the rules for copying and validating
 * them. Most tests read a small JSON text through one helper and compare single fields, so the
 * strings show which input leads to which value. Absent and null values fall back to defaults,
 * numbers are truncated or clamped, odd flags are ignored, and wrong types throw. The copy tests
 * then cover changes made in the program, where renaming a built-in stage turns it into a user
 * stage.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/stage/core/stage_configuration.h"
#include "app/stage/core/stage_record_type_error.h"
#include "app/stage/core/custom_target_format_error.h"
#include "app/stage/core/scene_target_motion.h"

namespace tarvona {
namespace {

// Parsing and reading are separate steps, so the texts used here must be valid JSON for the error
// to come from fromJson.
StageConfiguration read(const char* json) { return StageConfiguration::fromJson(Json::parse(json)); }

// The defaults exist twice, once as member values of the types and once as what the reader puts in
// for absent keys. The comparison with a default-constructed stage keeps the two in step.
TEST(StageConfigurationJson, AnEmptyObjectReadsAsTheDefaultStage) {
    const StageConfiguration stage = read("{}");
    EXPECT_EQ(stage.name, "Bez nazwy");
    EXPECT_EQ(stage.engine, "builder");
    EXPECT_EQ(stage.category, "CUSTOM");
    EXPECT_EQ(stage.distanceIndex, 10);
    ASSERT_EQ(stage.targets.size(), 1u);
    EXPECT_EQ(stage.targets[0].position, (Point{0.29, 0.55}));
    EXPECT_EQ(stage.targets[0].exposureSeconds, 30.0);
    // The single default target takes its distance index from the stage, so both are 10.
    EXPECT_EQ(stage.targets[0].distanceIndex, 10);
    ASSERT_EQ(stage.stageFeatures.size(), 9u);
    EXPECT_EQ(stage.stageFeatures[0].name, "Dźwięk strzału");
    EXPECT_EQ(stage.stageFeatures[8], (StageFeatureDefinition{"Zapis sesji", false}));
    EXPECT_EQ(stage.reactionMode, "standard");
    EXPECT_EQ(stage.missReaction, "none");
    EXPECT_TRUE(stage.movingTargets);
    EXPECT_TRUE(stage.targetBoardVisible);
    EXPECT_EQ(stage.maxErrors, -1);
    EXPECT_EQ(stage.backgroundDimOpacity, 0.6);
    EXPECT_EQ(stage.roundCount, 1);
    EXPECT_TRUE(stage.targetHitboxes.empty());
    EXPECT_FALSE(stage.builtIn);
    EXPECT_EQ(stage, StageConfiguration{});

    const Json written = stage.toJson();
    // A new stored field changes this count and also needs its place in the order list of the next
    // test.
    EXPECT_EQ(written.size(), 44u);
    EXPECT_EQ(written.begin().key(), "engine");
    EXPECT_EQ((--written.end()).key(), "maxErrors");
    EXPECT_FALSE(written.contains("builtIn"));
    EXPECT_EQ(StageConfiguration::fromJson(written), stage);
    // Doubles keep their fraction, integers stay integers.
    const std::string text = written.dump();
    EXPECT_NE(text.find(R"("targetScale":1.0,)"), std::string::npos);
    EXPECT_NE(text.find(R"("parTimeSeconds":10.0,)"), std::string::npos);
    // The comma after 10 matters: with 10.0 written in its place, this search would find nothing.
    EXPECT_NE(text.find(R"("distanceIndex":10,)"), std::string::npos);
}

TEST(StageConfigurationJson, TheKeysAreWrittenInTheirFixedOrder) {
    const char* order[] = {"engine", "name", "description", "instructions", "category", "favorite",
        "backgroundIndex", "distanceIndex", "targetTypeIndex", "gongIndex", "targetScale", "backgroundDimOpacity",
        "targetHitboxes", "stageFeatures", "hitSound", "targets", "movingObjectIndex", "movingObjectName",
        "motionPathIndex", "motionPathName", "motionSpeedIndex", "motionSpeedName", "motionDelaySeconds",
        "motionRepeatCount", "voiceProfileIndex", "shotSoundIndex", "hitMarkerDiameter", "parTimeSeconds", "shotLimit",
        "roundCount", "autoRepeat", "repeatBreakSeconds", "timedTargets", "movingTargets", "randomizeTargets",
        "reactionMode", "missReaction", "lowLight", "speakTargetInstructions", "showInactiveTargets",
        "targetBoardVisible", "physicalTargetSheet", "advanceOnMiss", "maxErrors"};
    const Json written = StageConfiguration{}.toJson();
    std::size_t i = 0;
    for (auto it = written.begin(); it != written.end(); ++it, ++i) {
        // Stops before order is read past its end if toJson writes more keys than listed. The
        // check after the loop covers the opposite case, where keys are missing at the end.
        ASSERT_LT(i, std::size(order));
        EXPECT_EQ(it.key(), order[i]);
    }
    EXPECT_EQ(i, std::size(order));
}

// A stored engine is kept exactly as it is, even if unknown or with spaces around it. If it is
// absent or null, two stage names choose an engine, and the comparison is exact in case and
// spaces.
TEST(StageConfigurationJson, EngineIsInferredOnlyWhenAbsentFromTheRawName) {
    const struct {
        const char* json;
        const char* engine;
    } cases[] = {
        {R"({"name": "Auto Sytuacyjne"})", "parking"},
        {R"({"name": "Vehicle Escape", "engine": null})", "vehicleEscape"},
        {R"({"name": " Auto Sytuacyjne "})", "builder"},
        {R"({"name": "auto sytuacyjne"})", "builder"},
        {R"({"name": "Auto Sytuacyjne", "engine": "builder"})", "builder"},
        {R"({"name": "Cokolwiek", "engine": " parking "})", " parking "},
        {R"({"engine": "nieznany"})", "nieznany"},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.json).engine, c.engine) << c.json;
    // The name is trimmed after the engine was chosen. This stage is therefore stored under the
    // name that would give parking, yet it has the engine builder, and writing it out keeps that
    // engine.
    EXPECT_EQ(read(R"({"name": " Auto Sytuacyjne "})").name, "Auto Sytuacyjne");
}

// Capitals must work beyond ASCII, since a conversion byte by byte would leave the Polish letters
// in these words small.
TEST(StageConfigurationJson, CategoryIsTrimmedAndInCapitals) {
    EXPECT_EQ(read(R"({"category": " ipsc "})").category, "IPSC");
    EXPECT_EQ(read(R"({"category": "łąka"})").category, "ŁĄKA");
    EXPECT_EQ(read(R"({"category": "ćwiczenia łąka"})").category, "ĆWICZENIA ŁĄKA");
    EXPECT_EQ(read(R"({"category": null})").category, "CUSTOM");
}

// Two fields have limits of their own: roundCount stays within 1 to 30 and backgroundDimOpacity
// within 0 to 0.8. Other whole numbers are cut towards zero, so -3.9 gives -3. Beyond 64 bits they
// stop at the largest or smallest value, because casting a double such as 1e300 to an integer is
// undefined in C++.
TEST(StageConfigurationJson, NumbersAreClampedOnlyWhereTheFormatSays) {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(read(R"({"roundCount": 0})").roundCount, 1);
    EXPECT_EQ(read(R"({"roundCount": 31})").roundCount, 30);
    EXPECT_EQ(read(R"({"roundCount": 1e300})").roundCount, 30);
    EXPECT_EQ(read(R"({"backgroundDimOpacity": 1.0})").backgroundDimOpacity, 0.8);
    EXPECT_EQ(read(R"({"backgroundDimOpacity": -0.2})").backgroundDimOpacity, 0.0);
    EXPECT_EQ(read(R"({"distanceIndex": 3.9})").distanceIndex, 3);
    EXPECT_EQ(read(R"({"distanceIndex": -3.9})").distanceIndex, -3);
    EXPECT_EQ(read(R"({"distanceIndex": 1e300})").distanceIndex, largest);
    EXPECT_EQ(read(R"({"maxErrors": -1e300})").maxErrors, smallest);
    EXPECT_EQ(read(R"({"shotLimit": 18446744073709551615})").shotLimit, largest);
    // An index beyond the lists is kept as stored. Whether it fits is decided later by isValidFor,
    // and catalogueEntry clamps it at lookup.
    EXPECT_EQ(read(R"({"backgroundIndex": 99})").backgroundIndex, 99);
    EXPECT_EQ(read(R"({"parTimeSeconds": 7})").parTimeSeconds, 7.0);
    EXPECT_EQ(read(R"({"parTimeSeconds": -5.5})").parTimeSeconds, -5.5);
    // The stage's own target takes the truncated indexes.
    const StageConfiguration stage = read(R"({"targetTypeIndex": 6.7, "gongIndex": 2, "distanceIndex": 20.2})");
    ASSERT_EQ(stage.targets.size(), 1u);
    EXPECT_EQ(stage.targets[0].targetTypeIndex, 6);
    EXPECT_EQ(stage.targets[0].gongIndex, 2);
    EXPECT_EQ(stage.targets[0].distanceIndex, 20);
    // An empty list stays empty. The stage's own target is put in when the key is absent.
    EXPECT_TRUE(read(R"({"targets": []})").targets.empty());
}

// Anything but a literal true or false leaves the default in place. So the text "false" keeps
// movingTargets on, its default, and the number 1 leaves autoRepeat off. This is milder than for
// numbers, where a wrong type throws.
TEST(StageConfigurationJson, FlagsTakeOnlyLiteralBooleans) {
    EXPECT_TRUE(read(R"({"movingTargets": "false"})").movingTargets);
    EXPECT_FALSE(read(R"({"movingTargets": false})").movingTargets);
    EXPECT_TRUE(read(R"({"targetBoardVisible": 0})").targetBoardVisible);
    EXPECT_FALSE(read(R"({"autoRepeat": 1})").autoRepeat);
    EXPECT_FALSE(read(R"({"favorite": "true"})").favorite);
    EXPECT_TRUE(read(R"({"lowLight": true})").lowLight);
}

// The older keys are read but not written: toJson uses the new names, so a stage moves to them
// when it is saved again.
TEST(StageConfigurationJson, LegacyMovingObjectKeysStandInForAbsentNewOnes) {
    const StageConfiguration legacy = read(R"({"movingTargetTypeIndex": 2, "movingTargetName": " Samochód "})");
    EXPECT_EQ(legacy.movingObjectIndex, 2);
    EXPECT_EQ(legacy.movingObjectName, "Samochód");
    const StageConfiguration both = read(R"({"movingObjectIndex": 1, "movingTargetTypeIndex": 2,
        "movingObjectName": "Zwierzę treningowe", "movingTargetName": "Samochód"})");
    EXPECT_EQ(both.movingObjectIndex, 1);
    EXPECT_EQ(both.movingObjectName, "Zwierzę treningowe");
    // A new key holding null counts as absent, so the older one still supplies the value.
    const StageConfiguration nullNew = read(R"({"movingObjectIndex": null, "movingTargetTypeIndex": 2})");
    EXPECT_EQ(nullNew.movingObjectIndex, 2);
    EXPECT_EQ(read("{}").movingObjectName, "Postać treningowa");
}

// A stored feature list replaces the nine defaults completely, and entries that are not objects
// are skipped. Names are trimmed on reading and then matched exactly, so "cele ruchome" with a
// small letter is not found.
TEST(StageConfigurationJson, FeaturesListsAndHitboxesAreReadAsStored) {
    const StageConfiguration stage = read(R"({"stageFeatures": [{"name": " Cele ruchome ", "enabled": true},
        {"name": "Koniec czasu beep", "enabled": "true"}, 7], "targetHitboxes": [{"name": "A"}, "x"]})");
    ASSERT_EQ(stage.stageFeatures.size(), 2u);
    EXPECT_TRUE(stage.hasFeature("Cele ruchome"));
    EXPECT_FALSE(stage.hasFeature("Koniec czasu beep"));  // present but not enabled
    EXPECT_FALSE(stage.hasFeature("Pokazuj przestrzeliny"));  // missing counts as off
    EXPECT_FALSE(stage.hasFeature("cele ruchome"));
    ASSERT_EQ(stage.targetHitboxes.size(), 1u);
    EXPECT_EQ(stage.targetHitboxes[0].name, "A");
    // An empty stored list means no features and does not bring the defaults back.
    EXPECT_TRUE(read(R"({"stageFeatures": []})").stageFeatures.empty());
    EXPECT_TRUE(StageConfiguration{}.hasFeature("Dźwięk strzału"));
    EXPECT_FALSE(StageConfiguration{}.hasFeature("Zapis sesji"));
}

// Covers texts, numbers, lists and fields inside a target. The older moving object key is checked
// as strictly as the new ones, and a boolean is not accepted as a number.
TEST(StageConfigurationJson, WrongTypesStopTheReading) {
    for (const char* json : {
             R"({"name": 5})",
             R"({"engine": false})",
             R"({"category": ["IPSC"]})",
             R"({"distanceIndex": "3"})",
             R"({"roundCount": true})",
             R"({"parTimeSeconds": "10"})",
             R"({"targets": {}})",
             R"({"stageFeatures": "all"})",
             R"({"movingTargetTypeIndex": "2"})",
             R"({"targets": [{"x": "0.5"}]})",
             R"({"targets": [{"instruction": 3}]})",
         }) {
        EXPECT_THROW(read(json), StageRecordTypeError) << json;
    }
}

// The optional fields (instruction, its two audio texts, diameter and motion) are left out when
// they are unset or empty, which keeps a plain target at nine keys.
TEST(StageTargetInstanceJson, BareTargetWritesNineKeysAndTextsStayUntrimmed) {
    const StageTargetInstance bare;
    const Json written = bare.toJson();
    EXPECT_EQ(written.dump(), R"({"targetTypeIndex":0,"gongIndex":0,"distanceIndex":10,"x":0.29,"y":0.55,)"
                              R"("widthScale":1.0,"heightScale":1.0,"appearAtSeconds":0.0,"exposureSeconds":30.0})");
    EXPECT_EQ(StageTargetInstance::fromJson(written), bare);

    // Unlike the stage's name, the target's texts keep their spaces. The index 3.8 is cut to 3,
    // and the whole number 1 for y is accepted as 1.0.
    const StageTargetInstance target = StageTargetInstance::fromJson(Json::parse(R"({"targetTypeIndex": 3.8,
        "x": 0.7, "y": 1, "instruction": " x ", "instructionAudio": "", "instructionAudioFile": " /a.mp3",
        "physicalDiameterMeters": 0.2, "motion": {"waypoints": [[0.2, 0.3]], "seconds": 2, "delay": 0,
        "loop": true, "pingPong": false}})"));
    EXPECT_EQ(target.targetTypeIndex, 3);
    EXPECT_EQ(target.position, (Point{0.7, 1.0}));
    EXPECT_EQ(target.instruction, " x ");
    EXPECT_EQ(target.instructionAudioFile, " /a.mp3");
    ASSERT_TRUE(target.motion);
    EXPECT_TRUE(target.motion->loop);
    EXPECT_EQ(target.physicalDiameterMeters, 0.2);
    const Json full = target.toJson();
    // Nine fixed keys plus instruction, instructionAudioFile, physicalDiameterMeters and motion
    // make 13.
    EXPECT_EQ(full.size(), 13u);  // no empty instructionAudio
    EXPECT_FALSE(full.contains("instructionAudio"));
    EXPECT_EQ(StageTargetInstance::fromJson(full), target);
}

TEST(StageTargetInstanceJson, ABadMotionGivesTheMotionError) {
    for (const char* json : {R"({"motion": {"waypoints": []}})", R"({"motion": 5})",
                             R"({"motion": {"waypoints": [[2, 0]], "seconds": 1, "delay": 0, "loop": false,
                                 "pingPong": false}})"}) {
        // EXPECT_THROW checks the type but not the message, so the error is caught by hand.
        // ADD_FAILURE reports an input that was accepted, and an exception of another type leaves
        // the test and fails it.
        try {
            StageTargetInstance::fromJson(Json::parse(json));
            ADD_FAILURE() << json;
        } catch (const SceneTargetMotionFormatError& error) {
            EXPECT_STREQ(error.what(), "Nieprawidłowa ścieżka ruchu celu.");
        }
    }
    // A null motion means that the target stands still and is no error, unlike an empty object or
    // an empty list of waypoints.
    EXPECT_FALSE(StageTargetInstance::fromJson(Json::parse(R"({"motion": null})")).motion);
    // The motion error passes through the reading of the whole stage unchanged and is not turned
    // into a StageRecordTypeError.
    EXPECT_THROW(read(R"({"targets": [{"motion": {}}]})"), SceneTargetMotionFormatError);
}

// What counts is whether the name differs, not whether one was given: copying with the same name
// keeps the flag. The flag matters because built-in names are translated for display while user
// names are shown as typed.
TEST(StageConfigurationCopy, ABuiltInStageStaysBuiltInUnlessRenamed) {
    StageConfiguration builtIn;
    builtIn.name = "Losowe Gongi";
    builtIn.builtIn = true;
    const StageConfiguration favourite = builtIn.copyWith({.favorite = true});
    EXPECT_TRUE(favourite.builtIn);
    EXPECT_TRUE(favourite.favorite);
    EXPECT_TRUE(builtIn.copyWith({.name = "Losowe Gongi"}).builtIn);
    const StageConfiguration renamed = builtIn.copyWith({.name = "Moje gongi", .parTimeSeconds = 5.0});
    EXPECT_FALSE(renamed.builtIn);
    EXPECT_EQ(renamed.name, "Moje gongi");
    EXPECT_EQ(renamed.parTimeSeconds, 5.0);
    EXPECT_EQ(renamed.copyWith({}), renamed);

    // An empty list of targets that is given on purpose replaces the old one, while a field left
    // out of the braces keeps its value. The two cases have to stay distinct.
    const StageConfiguration changed = StageConfiguration{}.copyWith({.category = "SPORT", .instructions = "Dwa strzały",
        .missReaction = "penalty", .reactionMode = "sequence", .targets = std::vector<StageTargetInstance>{},
        .timedTargets = true});
    StageConfiguration expected;
    expected.category = "SPORT";
    expected.instructions = "Dwa strzały";
    expected.missReaction = "penalty";
    expected.reactionMode = "sequence";
    expected.targets.clear();
    expected.timedTargets = true;
    EXPECT_EQ(changed, expected);
}

TEST(StageTargetInstanceCopy, GivenFieldsChangeMotionClearsAndTheDiameterAndTextsStay) {
    StageTargetInstance target;
    target.motion = SceneTargetMotion{{{0.5, 0.5}}, 2, 0, true, false};
    target.physicalDiameterMeters = 0.3;
    target.instruction = "Strzelaj";
    target.instructionAudio = "gong";
    target.instructionAudioFile = "/tmp/gong.mp3";
    EXPECT_EQ(target.copyWith({}), target);

    const SceneTargetMotion other{{{0.1, 0.9}}, 4, 1, false, true};
    const StageTargetInstance changed =
        target.copyWith({.targetTypeIndex = 3, .gongIndex = 2, .distanceIndex = 26, .position = Point{0.4, 0.6},
                         .widthScale = 2, .heightScale = 0.5, .appearAtSeconds = 1.5, .exposureSeconds = 9,
                         .motion = other});
    // Starts as a copy of the original, so any field not set below must be carried over, among
    // them the diameter and the three texts.
    StageTargetInstance expected = target;
    expected.targetTypeIndex = 3;
    expected.gongIndex = 2;
    expected.distanceIndex = 26;
    expected.position = {0.4, 0.6};
    expected.widthScale = 2;
    expected.heightScale = 0.5;
    expected.appearAtSeconds = 1.5;
    expected.exposureSeconds = 9;
    expected.motion = other;
    EXPECT_EQ(changed, expected);

    // Clearing wins over a motion given in the same copy.
    const StageTargetInstance still = target.copyWith({.motion = other, .clearMotion = true});
    // Leaving motion out of a copy means keeping it, so removing it needs a flag of its own.
    EXPECT_FALSE(still.motion);
    EXPECT_EQ(still.physicalDiameterMeters, 0.3);
    EXPECT_EQ(still.instructionAudioFile, "/tmp/gong.mp3");
}

// Three backgrounds allow indexes 0 to 2 and four distances 0 to 3. The cases sit on both sides of
// the limits, so a comparison that is off by one fails.
TEST(StageConfigurationQueries, ValidForNeedsANameAndIndexesInsideBothLists) {
    const std::vector<StageBackground> backgrounds(3);
    const std::vector<double> distances{5, 6, 7, 8};
    // The cases without a name are read with the default name and so pass the name check. An index
    // of 1e300 arrives as the largest 64-bit number and must still be refused, so it may not be
    // narrowed before the comparison.
    const auto valid = [&](const char* json) { return read(json).isValidFor(backgrounds, distances); };
    EXPECT_TRUE(valid(R"({"backgroundIndex": 2, "distanceIndex": 3})"));
    EXPECT_FALSE(valid(R"({"backgroundIndex": 3, "distanceIndex": 3})"));
    EXPECT_FALSE(valid(R"({"backgroundIndex": -1, "distanceIndex": 3})"));
    EXPECT_FALSE(valid(R"({"backgroundIndex": 0, "distanceIndex": 4})"));
    EXPECT_FALSE(valid(R"({"backgroundIndex": 0, "distanceIndex": 1e300})"));
    EXPECT_FALSE(valid(R"({"name": "   ", "backgroundIndex": 0, "distanceIndex": 0})"));
    EXPECT_FALSE(valid(R"({"name": "", "backgroundIndex": 0, "distanceIndex": 0})"));
}

}  // namespace
}  // namespace tarvona
