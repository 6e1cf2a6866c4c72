/*
 * Pins the data of the built-in lists (distances, motions, sounds, backgrounds, target types,
 * stages) and checks that they agree with each other. Stages refer to list entries by index, so
 * the tests fix both the values at given positions and the ranges of the indexes that point to
 * them. Later tests send the stages through JSON, through the clamped lookup of catalogueEntry and
 * through the display texts, where the builtIn flag decides whether a name is translated. The last
 * test reads the string table from the source tree, so it needs an environment variable that
 * points there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "app/l10n/core/string_table.h"
#include "app/l10n/translated_literals.h"
#include "app/stage/core/built_in_stages.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/gong_definition.h"
#include "app/stage/core/motion_definitions.h"
#include "app/stage/core/stage_background.h"
#include "app/stage/core/stage_distances.h"
#include "app/stage/core/stage_sound_names.h"
#include "app/stage/core/target_type_definition.h"
#include "app/main/displayed_stage_texts.h"
#include "tests/app_l10n/language_fixture.h"

namespace tarvona {
namespace {

// Searches the list in order and returns a reference into it, so the result can be used only as
// long as that list lives. An unknown name throws with the name as its message, which makes a
// misspelt or renamed stage fail the test by name and not by reading past the end.
const StageConfiguration& stageNamed(const std::string& name) {
    const auto& stages = builtInStages();
    const auto found = std::find_if(stages.begin(), stages.end(), [&](const auto& s) { return s.name == name; });
    if (found == stages.end()) throw std::out_of_range(name);
    return *found;
}

// From index 0 to 25 the pinned values fit 5 m plus the index, for example index 10 gives 15 m.
// The 3 m entry stands after 30 m, out of numeric order. Stages store the index and not the
// metres, so sorting the list or inserting an entry would silently change the distance of stored
// stages.
TEST(BuiltInCatalogues, DistancesRunFromFiveToThirtyThenThree) {
    const auto& metres = distanceCatalogue();
    EXPECT_EQ(metres[26], 3.0);
    EXPECT_EQ(metres[25], 30.0);
    EXPECT_EQ(metres[10], 15.0);
    EXPECT_EQ(metres[2], 7.0);
    EXPECT_EQ(metres[0], 5.0);
    // catalogueEntry moves an index into the list: 40 becomes the last position, which is 3 m and
    // not the longest distance, and -2 becomes position 0, which is 5 m.
    EXPECT_EQ(catalogueEntry(metres, 40), 3.0);
    EXPECT_EQ(catalogueEntry(metres, -2), 5.0);
}

TEST(BuiltInCatalogues, SmallListsByIndex) {
    EXPECT_EQ(motionPathCatalogue()[2].name, "Ósemka");
    EXPECT_EQ(motionPathCatalogue()[1].description, "pionowy przejazd");
    // EXPECT_EQ compares doubles exactly, so a speed that came out of arithmetic with a rounding
    // error would fail here.
    EXPECT_EQ(motionSpeedCatalogue()[0].speed, 0.1);
    EXPECT_EQ(motionSpeedCatalogue()[1].speed, 0.18);
    EXPECT_EQ(motionSpeedCatalogue()[2].speed, 0.28);
    EXPECT_EQ(motionSpeedCatalogue()[1].name, "Średnio");
    EXPECT_EQ(voiceProfileNames()[0], "Żeński");
    EXPECT_EQ(voiceProfileNames()[1], "Systemowy");
    // This goes through catalogueEntry, so the check does not need the list to have ten entries,
    // whereas plain indexing past the end would be undefined behaviour.
    EXPECT_EQ(catalogueEntry(shotSoundNames(), 9), "Tłumiony");
    EXPECT_EQ(shotSoundNames()[1], "Suchy trening");
    // The builder starts with one target that has default values, not with an empty list.
    EXPECT_EQ(initialBuilderTargets(), std::vector<StageTargetInstance>{StageTargetInstance{}});
}

TEST(BuiltInCatalogues, BackgroundsAndTargetTypes) {
    const auto& backgrounds = builtInBackgrounds();
    EXPECT_EQ(backgrounds[0].source, "assets/images/range-arena-bg.png");
    EXPECT_EQ(backgrounds[12].name, "Forest clearing");
    for (const StageBackground& background : backgrounds) {
        EXPECT_TRUE(background.isAsset && background.isUsable()) << background.name;
        // With a start position of 0, rfind can match at the very beginning and nowhere else, so a
        // result of 0 means that the path starts with the folder.
        EXPECT_EQ(background.source.rfind("assets/images/", 0), 0u) << background.name;
    }
    const auto& types = builtInTargetTypes();
    EXPECT_EQ(types[3].kind, TargetKind::steel);
    EXPECT_EQ(types[3].name, "Gong 8\"");
    EXPECT_EQ(types[9].kind, TargetKind::ts2);
    EXPECT_EQ(types[16].kind, TargetKind::noShootSenior);
    EXPECT_EQ(types[10].hitboxes.size(), 5u);
    // Collects each kind once. When the set ends up as large as the list, no two built-in types
    // share a kind.
    std::set<TargetKind> kinds;
    for (const TargetTypeDefinition& type : types) {
        kinds.insert(type.kind);
        EXPECT_TRUE(type.isAsset && !type.imageSource && !type.customRules && type.isUsable()) << type.name;
        EXPECT_GE(type.hitboxes.size(), 2u) << type.name;
        // Equality after the round trip means that isAsset comes back as well, unlike the builtIn
        // flag of a stage, which JSON does not carry.
        EXPECT_EQ(TargetTypeDefinition::fromJson(type.toJson()), type) << type.name;
    }
    EXPECT_EQ(kinds.size(), types.size());
    EXPECT_FALSE(kinds.count(TargetKind::customImage));
    EXPECT_TRUE(types[7].isObstacleOnly());
    EXPECT_TRUE(types[5].isNoShootOnly() && types[16].isNoShootOnly());
}

TEST(BuiltInStages, NineteenStagesInTheirOrderWithTheirEngines) {
    const auto& stages = builtInStages();
    // ASSERT ends the test here if the count is wrong, since the checks below index up to position
    // 18 and would read past a shorter list.
    ASSERT_EQ(stages.size(), 19u);
    EXPECT_EQ(stages.front().name, "IPSC Short");
    EXPECT_EQ(stages.back().name, "Vehicle Escape");
    EXPECT_EQ(stages[13].name, "Auto Sytuacyjne");
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // Two positions have an engine of their own: 13 (Auto Sytuacyjne) and 18 (Vehicle Escape).
        // Moving a stage within the list breaks this check even when its data stay the same.
        const char* engine = i == 13 ? "parking" : i == 18 ? "vehicleEscape" : "builder";
        EXPECT_EQ(stages[i].engine, engine) << stages[i].name;
    }
    // Names must be unique because stageNamed returns the first match, so a second stage with the
    // same name could not be reached through it.
    std::set<std::string> names;
    for (const StageConfiguration& stage : stages) names.insert(stage.name);
    EXPECT_EQ(names.size(), stages.size());
    EXPECT_EQ(stageNamed("Bill Drill").distanceIndex, 2);
    EXPECT_EQ(distanceCatalogue()[stageNamed("Bill Drill").distanceIndex], 7.0);
    EXPECT_EQ(stageNamed("Steel Drill").shotLimit, 1);
    EXPECT_EQ(stageNamed("Timed Peek").targets[2].appearAtSeconds, 6.4);
    EXPECT_EQ(stageNamed("Plate Rack 6").targets.size(), 6u);
    EXPECT_EQ(stageNamed("Losowe Gongi").targets[2].gongIndex, 2);
}

// isValidFor looks at the name, the background and the distance. The indexes of target types and
// gongs, and those of the single targets, therefore need the separate checks in this loop.
TEST(BuiltInStages, EveryStageFitsTheBuiltInLists) {
    for (const StageConfiguration& stage : builtInStages()) {
        SCOPED_TRACE(stage.name);
        EXPECT_TRUE(stage.builtIn);
        EXPECT_TRUE(stage.isValidFor(builtInBackgrounds(), distanceCatalogue()));
        // The size is cast to a signed type so that both sides are signed. Compared as unsigned,
        // an index of -1 would turn into a huge number.
        EXPECT_LT(stage.targetTypeIndex, std::int64_t(builtInTargetTypes().size()));
        EXPECT_FALSE(stage.targets.empty());
        for (const StageTargetInstance& target : stage.targets) {
            EXPECT_GE(target.targetTypeIndex, 0);
            EXPECT_LT(target.targetTypeIndex, std::int64_t(builtInTargetTypes().size()));
            EXPECT_LT(target.gongIndex, std::int64_t(gongCatalogue().size()));
            EXPECT_LT(target.distanceIndex, std::int64_t(distanceCatalogue().size()));
            // Both scales must be equal, so no built-in target is stretched in one direction.
            EXPECT_EQ(target.widthScale, target.heightScale);
            EXPECT_FALSE(target.motion || target.physicalDiameterMeters || !target.instruction.empty());
        }
        // A steel stage sounds like its gong.
        if (catalogueEntry(builtInTargetTypes(), stage.targetTypeIndex).kind == TargetKind::steel) {
            // hitSound is a field of the stage itself. Since gongIndex is 0 in every built-in
            // stage, this in effect compares it with the first gong of the catalogue.
            EXPECT_EQ(stage.hitSound, catalogueEntry(gongCatalogue(), stage.gongIndex).hitSound);
        }
    }
}

// A stage carries its own hitbox list, which normally equals that of its main target type.
// Changing the hitboxes of a type therefore means that the stages using it must follow, except for
// those named in the map.
TEST(BuiltInStages, HitboxesAreTheMainTypesButForEightStages) {
    // Maps a stage name to the number of hitboxes in its own list. The 0 for NATURA Losowa is a
    // real override: the list is empty, while every built-in type has at least two hitboxes.
    const std::map<std::string, std::size_t> overridden = {
        {"NATURA", 2}, {"IDPA Control", 3}, {"NATURA Losowa", 0}, {"No-shoot Decision", 2},
        {"Reactive Pop-up", 3}, {"No-shoot Stop", 2}, {"Low-light Decision", 2}, {"Vehicle Escape", 2}};
    for (const StageConfiguration& stage : builtInStages()) {
        // Plain indexing does not clamp as catalogueEntry does, so targetTypeIndex has to lie
        // inside the list.
        const auto& typeHitboxes = builtInTargetTypes()[stage.targetTypeIndex].hitboxes;
        const auto found = overridden.find(stage.name);
        if (found == overridden.end()) {
            EXPECT_EQ(stage.targetHitboxes, typeHitboxes) << stage.name;
        } else {
            EXPECT_NE(stage.targetHitboxes, typeHitboxes) << stage.name;
            EXPECT_EQ(stage.targetHitboxes.size(), found->second) << stage.name;
        }
    }
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ(stageNamed("No-shoot Stop").targetHitboxes[1],
              (TargetHitboxDefinition{"no-shoot", "trafienie zakazane", "-10 i stop"}));
    EXPECT_EQ(stageNamed("Vehicle Escape").targetHitboxes[1].description, "pudło powoduje ucieczkę");
}

// Each common value and its exception stand in one comparison. For example, repeatBreakSeconds
// must be 3 for Low Ready First Shot and 2 for the other eighteen, so an exception that spreads to
// another stage fails too.
TEST(BuiltInStages, CommonValuesTheirExceptionsAndTheNatureFeatures) {
    for (const StageConfiguration& stage : builtInStages()) {
        SCOPED_TRACE(stage.name);
        EXPECT_FALSE(stage.movingTargets);
        EXPECT_TRUE(stage.instructions.empty());
        EXPECT_EQ(stage.roundCount, 1);
        EXPECT_EQ(stage.maxErrors, -1);
        EXPECT_EQ(stage.gongIndex, 0);
        EXPECT_EQ(stage.autoRepeat, stage.name == "Low Ready First Shot");
        EXPECT_EQ(stage.repeatBreakSeconds, stage.name == "Low Ready First Shot" ? 3 : 2);
        EXPECT_EQ(stage.lowLight, stage.name == "Low-light Decision");
        const bool nature = stage.name == "NATURA" || stage.name == "NATURA Losowa";
        for (const char* feature : {"Koniec czasu beep", "Gong: dźwięk trafienia", "Pokazuj przestrzeliny",
                                    "No-shoot / kary"})
            EXPECT_EQ(stage.hasFeature(feature), !nature) << feature;
        EXPECT_TRUE(stage.hasFeature("Cele ruchome"));
        EXPECT_FALSE(stage.hasFeature("Zapis sesji"));
        // hasFeature gives false for a missing feature as well as for a disabled one. The count
        // shows that the two nature stages still carry a full list of nine and did not just drop
        // rows.
        EXPECT_EQ(stage.stageFeatures.size(), 9u);
    }
}

TEST(BuiltInStages, SurviveTheirJsonAsUserStages) {
    for (const StageConfiguration& stage : builtInStages()) {
        StageConfiguration expected = stage;
        // The builtIn flag is not written to JSON, so a stage that is read back counts as a user
        // stage. It is the one field expected to differ.
        expected.builtIn = false;
        EXPECT_EQ(StageConfiguration::fromJson(stage.toJson()), expected) << stage.name;
        // The second trip goes through text, which also covers what dumping and parsing could
        // change, such as a double losing its fraction or a Polish letter its encoding.
        EXPECT_EQ(StageConfiguration::fromJson(Json::parse(stage.toJson().dump())), expected) << stage.name;
    }
}

TEST(GrowableLists, EntriesAreClampedIntoTheList) {
    // This is a copy, so the entry added below does not reach the shared built-in list. With 20
    // entries, index 99 lands on position 19, the added default stage, while 18 still gives
    // Vehicle Escape.
    std::vector<StageConfiguration> stages = builtInStages();
    stages.push_back(StageConfiguration{});
    EXPECT_EQ(catalogueEntry(stages, 99).name, "Bez nazwy");
    EXPECT_EQ(catalogueEntry(stages, -1).name, "IPSC Short");
    EXPECT_EQ(catalogueEntry(stages, 18).name, "Vehicle Escape");
    // An empty list has no entry to clamp to, so the lookup throws. EXPECT_THROW also accepts
    // types derived from logic_error.
    EXPECT_THROW(catalogueEntry(std::vector<StageBackground>{}, 0), std::logic_error);
}

using DisplayedStageTexts = testing::LanguageFixture;

TEST_F(DisplayedStageTexts, OnlyBuiltInStagesAreTranslated) {
    const StageConfiguration& gongs = stageNamed("Losowe Gongi");
    // The trip through JSON clears builtIn but keeps name and description. The stage has the same
    // texts as the built-in one and yet must be shown untranslated.
    StageConfiguration own = StageConfiguration::fromJson(gongs.toJson());
    EXPECT_EQ(displayedStageName(child, gongs), "Losowe Gongi");
    useEnglish();
    EXPECT_EQ(displayedStageName(child, gongs), "Random Gongs");
    EXPECT_EQ(displayedStageDescription(child, gongs), localizedLiteral(child, "stal / losowa kolejność i pozycje"));
    // Together with the line above, this shows that a translation took place and the Polish text
    // was not just handed back.
    EXPECT_NE(displayedStageDescription(child, gongs), "stal / losowa kolejność i pozycje");
    EXPECT_EQ(displayedStageName(child, own), "Losowe Gongi");
    EXPECT_EQ(displayedStageDescription(child, own), "stal / losowa kolejność i pozycje");
    // A new name makes the copy a user stage, so it is shown as typed. Marking a favourite leaves
    // the name alone, so that copy is still translated.
    EXPECT_EQ(displayedStageName(child, gongs.copyWith({.name = "Gongi"})), "Gongi");
    EXPECT_EQ(displayedStageName(child, gongs.copyWith({.favorite = true})), "Random Gongs");
}

TEST(DisplayedStageTextsTable, EveryBuiltInNameAndDescriptionHasARow) {
    // TARVONA_SOURCE_DIR must be set to the root of the source tree, as the table is read from
    // there and not from a built resource.
    std::ifstream file(std::string(std::getenv("TARVONA_SOURCE_DIR")) + "/app/l10n/string_table.json");
    const std::string json{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string error;
    const auto table = l10n::parseStringTable(json, error);
    ASSERT_TRUE(table) << error;
    std::set<std::string> keys;
    // The Polish text itself is the key of a row. Names that are already English, such as IPSC
    // Short, need a row as well, and editing a name or description means editing its key.
    for (const auto& row : table->rows) keys.insert(row.pl);
    for (const StageConfiguration& stage : builtInStages()) {
        EXPECT_TRUE(keys.count(stage.name)) << stage.name;
        EXPECT_TRUE(keys.count(stage.description)) << stage.description;
    }
}

}  // namespace
}  // namespace tarvona
