/*
 * Pins the stored form of target types and the built-in catalogues behind them. Kind names and
 * JSON text are compared literally because saved data depends on them: a renamed kind or a
 * reordered key fails here. Reading is lenient about missing fields and unknown names, but a field
 * of the wrong type, or rules that cannot be read, stop it with an exception. The two outcomes are
 * tested apart.
 */
#include <gtest/gtest.h>

#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/gong_definition.h"
#include "app/stage/core/moving_object_definition.h"
#include "app/stage/core/stage_record_type_error.h"
#include "app/stage/core/target_kind.h"
#include "app/stage/core/target_type_definition.h"
#include "app/stage/core/custom_target_format_error.h"

namespace tarvona {
namespace {

// The list must stand in enumerator order, each value equal to its index, and each name must read
// back to its own kind. A new kind therefore needs its place in the list, a name and a new count
// here. Matching is exact, and a name without a match gives customImage instead of failing.
TEST(TargetKindNames, StoredByValueNameAndUnknownNamesReadAsCustomImage) {
    EXPECT_EQ(allTargetKinds.size(), 19u);
    for (std::size_t i = 0; i < allTargetKinds.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(allTargetKinds[i]), i);
        EXPECT_EQ(targetKindFromName(targetKindName(allTargetKinds[i])), allTargetKinds[i]);
    }
    EXPECT_EQ(targetKindName(TargetKind::ts9Francuz), "ts9Francuz");
    EXPECT_EQ(targetKindName(TargetKind::humanKnifeKneeling), "humanKnifeKneeling");
    EXPECT_EQ(targetKindFromName("laser"), TargetKind::customImage);
    EXPECT_EQ(targetKindFromName("IPSC"), TargetKind::customImage);
}

// An index outside a catalogue is moved to its nearest end: -4 reads the first gong (8 inches), 9
// the last (12 inches). A stored index therefore still finds an entry when it is out of range.
TEST(StageCatalogues, GongsAndMovingObjectsClampedAtUse) {
    EXPECT_EQ(catalogueEntry(gongCatalogue(), -4).inches, 8);
    EXPECT_EQ(catalogueEntry(gongCatalogue(), 1).hitSound, "głęboki gong");
    EXPECT_EQ(catalogueEntry(gongCatalogue(), 9).name, "Gong 12\"");
    EXPECT_EQ(catalogueEntry(gongCatalogue(), 2).centimeters, 30.5);
    const MovingObjectDefinition& car = catalogueEntry(movingObjectCatalogue(), 7);
    EXPECT_EQ(car.name, "Samochód");
    EXPECT_EQ(car.kind, MovingObjectKind::vehicle);
    EXPECT_EQ(car.width, 330);
    EXPECT_EQ(car.height, 170);
    EXPECT_EQ(catalogueEntry(movingObjectCatalogue(), 1).kind, MovingObjectKind::trainingAnimal);
}

// An empty object yields a complete type, including two default hitboxes. Writing it back gives
// imageSource as null but leaves customRules out altogether, and the dump fixes the order of the
// keys.
TEST(TargetTypeDefinitionJson, ReadsDefaultsTrimsAndWritesInOrder) {
    const TargetTypeDefinition empty = TargetTypeDefinition::fromJson(Json::object());
    EXPECT_EQ(empty.name, "Cel z pliku");
    EXPECT_EQ(empty.kind, TargetKind::customImage);
    EXPECT_EQ(empty.hitboxes.size(), 2u);
    EXPECT_EQ(empty.hitboxes[1].scoreLabel, "miss");
    EXPECT_FALSE(empty.imageSource);
    EXPECT_FALSE(empty.customRules);
    EXPECT_EQ(empty.toJson().dump(),
              R"({"name":"Cel z pliku","description":"cel importowany z pliku","kind":"customImage",)"
              R"("dimensions":"PNG/JPG/WebP / skala wg dystansu","scoringModel":"trafiony w prostokąt celu / miss poza nim",)"
              R"("hitboxes":[{"name":"obszar","description":"widoczny obszar celu","scoreLabel":"hit"},)"
              R"({"name":"poza","description":"obszar poza celem","scoreLabel":"miss"}],"imageSource":null,"isAsset":false})");

    // Each field here tests one leniency: padded text is trimmed, the string "true" does not count
    // as a boolean and leaves isAsset false, and the number 3 among the hitboxes is dropped while
    // the object after it stays.
    const Json stored = Json::parse(R"({"name": " Moja tarcza ", "kind": " vehicleSide ", "imageSource": " /p/a.png ",
        "isAsset": "true", "hitboxes": [3, {"name": " strefa "}], "customRules": {"zones": [], "onHit": "keep",
        "hitsToHide": 3}})");
    const TargetTypeDefinition type = TargetTypeDefinition::fromJson(stored);
    EXPECT_EQ(type.name, "Moja tarcza");
    EXPECT_EQ(type.kind, TargetKind::vehicleSide);
    EXPECT_EQ(type.imageSource, "/p/a.png");
    EXPECT_FALSE(type.isAsset);
    ASSERT_EQ(type.hitboxes.size(), 1u);
    EXPECT_EQ(type.hitboxes[0].name, "strefa");
    ASSERT_TRUE(type.customRules);
    EXPECT_EQ(type.customRules->onHit, CustomHitAction::keep);
    EXPECT_EQ(TargetTypeDefinition::fromJson(type.toJson()), type);
    EXPECT_EQ(TargetTypeDefinition::fromJson(Json::parse(R"({"kind": "laser"})")).kind, TargetKind::customImage);
}

// A wrong JSON type is an error even where an unknown value would not be: kind "laser" falls back
// to customImage, but kind 2 throws. Broken rules raise their own exception type, while null rules
// count as none.
TEST(TargetTypeDefinitionJson, WrongTypesAndBadRulesStopTheReading) {
    EXPECT_THROW(TargetTypeDefinition::fromJson(Json::parse(R"({"name": 5})")), StageRecordTypeError);
    EXPECT_THROW(TargetTypeDefinition::fromJson(Json::parse(R"({"kind": 2})")), StageRecordTypeError);
    EXPECT_THROW(TargetTypeDefinition::fromJson(Json::parse(R"({"hitboxes": "none"})")), StageRecordTypeError);
    EXPECT_THROW(TargetTypeDefinition::fromJson(Json::parse(R"({"customRules": {"zones": []}})")),
                 CustomTargetFormatError);
    EXPECT_FALSE(TargetTypeDefinition::fromJson(Json::parse(R"({"customRules": null})")).customRules);
}

}  // namespace
}  // namespace tarvona
