/*
 * Checks the questions asked of single target types and backgrounds: whether a type is only an
 * obstacle or only a no-shoot, whether an entry can be used, and how a background is read from and
 * written to JSON. Types are built by small helpers that set just the kind or the custom zones.
 * Usability is tried against a real file, a path with nothing behind it and a folder, all from one
 * temporary folder per test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <initializer_list>
#include <string>

#include "app/stage/core/stage_background.h"
#include "app/stage/core/stage_record_type_error.h"
#include "app/stage/core/target_type_definition.h"

namespace tarvona {
namespace {

TargetTypeDefinition kindOnly(TargetKind kind) {
    TargetTypeDefinition type;
    type.kind = kind;
    return type;
}

// A custom picture whose rules hold one zone of each given role.
TargetTypeDefinition customWith(std::initializer_list<CustomZoneRole> roles, std::optional<int> outsidePoints) {
    // The kind stays at its default, the custom picture, since zones on another kind are not
    // looked at.
    TargetTypeDefinition type;
    CustomTargetRules rules;
    for (const CustomZoneRole role : roles) {
        CustomTargetZone zone;
        zone.name = "strefa";
        zone.bounds = {0.1, 0.1, 0.9, 0.9};
        zone.role = role;
        // A no-shoot zone gets a penalty and the other roles 0, score zones included, so the cases
        // differ by role and not by points gained.
        zone.points = role == CustomZoneRole::noShoot ? -5 : 0;
        rules.zones.push_back(zone);
    }
    // Empty and 0 are different here: 0 is still a rule for hits outside the zones, so a picture
    // with only obstacles stops being obstacle-only.
    rules.outsidePoints = outsidePoints;
    type.customRules = rules;
    return type;
}

TEST(TargetTypeQueries, ObstacleAndNoShootOnlyByKindAndByCustomZones) {
    using Role = CustomZoneRole;
    // For a custom picture, obstacle-only needs at least one zone, obstacles throughout and no
    // outside points. No-shoot-only needs a no-shoot zone and allows obstacles beside it, but no
    // score zone and no outside points. No case answers yes to both.
    const struct {
        const char* what;
        TargetTypeDefinition type;
        bool obstacleOnly;
        bool noShootOnly;
    } cases[] = {
        {"obstacle kind", kindOnly(TargetKind::obstacle), true, false},
        {"no-shoot kind", kindOnly(TargetKind::noShoot), false, true},
        {"senior no-shoot kind", kindOnly(TargetKind::noShootSenior), false, true},
        {"ipsc kind", kindOnly(TargetKind::ipsc), false, false},
        {"silhouette kind", kindOnly(TargetKind::silhouette), false, false},
        {"custom picture without rules", kindOnly(TargetKind::customImage), false, false},
        {"custom, no zones", customWith({}, std::nullopt), false, false},
        {"custom, obstacles only", customWith({Role::obstacle, Role::obstacle}, std::nullopt), true, false},
        {"custom, obstacles but outside points", customWith({Role::obstacle}, 0), false, false},
        {"custom, no-shoot only", customWith({Role::noShoot}, std::nullopt), false, true},
        {"custom, no-shoot and obstacle", customWith({Role::obstacle, Role::noShoot}, std::nullopt), false, true},
        {"custom, no-shoot but outside points", customWith({Role::noShoot}, -3), false, false},
        {"custom, no-shoot and score", customWith({Role::noShoot, Role::score}, std::nullopt), false, false},
        {"custom, score only", customWith({Role::score}, std::nullopt), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type.isObstacleOnly(), c.obstacleOnly) << c.what;
        EXPECT_EQ(c.type.isNoShootOnly(), c.noShootOnly) << c.what;
    }
    // Rules left on a type of another kind do not count.
    TargetTypeDefinition steel = customWith({Role::obstacle}, std::nullopt);
    // The same zones on a custom picture count as obstacle-only in the table above, so the kind
    // alone changes the answer.
    steel.kind = TargetKind::steel;
    EXPECT_FALSE(steel.isObstacleOnly());
}

class PictureFiles : public ::testing::Test {
protected:
    std::string existingFile() const {
        const std::string path = QDir(folder.path()).filePath("cel.png").toStdString();
        std::ofstream(path) << "x";
        return path;
    }
    // Only builds the path; nothing is created there.
    std::string missingFile() const { return QDir(folder.path()).filePath("brak.png").toStdString(); }
    std::string aFolder() const { return folder.path().toStdString(); }

    QTemporaryDir folder;
};

TEST_F(PictureFiles, ACustomTargetTypeIsUsableOnlyWithANameAndItsFile) {
    // A default definition already has a usable name, as it becomes usable below once its picture
    // exists.
    TargetTypeDefinition custom;
    EXPECT_FALSE(custom.isUsable());  // no picture at all
    custom.imageSource = existingFile();
    EXPECT_TRUE(custom.isUsable());
    custom.imageSource = missingFile();
    EXPECT_FALSE(custom.isUsable());
    // The path exists but is a folder, so a check for mere existence would not be enough.
    custom.imageSource = aFolder();
    EXPECT_FALSE(custom.isUsable());
    custom.imageSource = existingFile();
    custom.name = " \t";
    EXPECT_FALSE(custom.isUsable());

    // A drawn kind needs no picture, only a name that is not blank.
    TargetTypeDefinition drawn = kindOnly(TargetKind::ts2);
    EXPECT_TRUE(drawn.isUsable());
    drawn.name = "";
    EXPECT_FALSE(drawn.isUsable());
}

TEST_F(PictureFiles, ABackgroundIsUsableAsAnAssetOrWithItsFile) {
    // The asset case makes no file in the temporary folder, while a background that is no asset
    // needs a file at its source. A blank name or source rules out even an asset.
    const struct {
        const char* what;
        StageBackground background;
        bool usable;
    } cases[] = {
        {"asset", {"Hala", "opis", "assets/images/range-arena-bg.png", true}, true},
        {"existing file", {"Moje tło", "opis", existingFile(), false}, true},
        {"missing file", {"Moje tło", "opis", missingFile(), false}, false},
        {"folder", {"Moje tło", "opis", aFolder(), false}, false},
        {"blank name", {"  ", "opis", "assets/images/range-arena-bg.png", true}, false},
        {"blank source", {"Hala", "opis", " ", true}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.background.isUsable(), c.usable) << c.what;
}

TEST(StageBackgroundJson, ReadsDefaultsTrimsAndWritesInOrder) {
    const StageBackground empty = StageBackground::fromJson(Json::object());
    // Comparing the dumped text also pins the order of the keys, which a comparison of values
    // might not show.
    EXPECT_EQ(empty.toJson().dump(),
              R"({"name":"Tło importowane","description":"tło importowane","source":"","isAsset":false})");
    // Name and source lose their outer spaces, a null description gives the default, and the
    // number 1 for isAsset is not taken as true.
    const StageBackground stored = StageBackground::fromJson(
        Json::parse(R"({"name": " Garaż ", "source": " /p/garaz.jpg ", "isAsset": 1, "description": null})"));
    EXPECT_EQ(stored.name, "Garaż");
    EXPECT_EQ(stored.source, "/p/garaz.jpg");
    EXPECT_EQ(stored.description, "tło importowane");
    EXPECT_FALSE(stored.isAsset);
    EXPECT_EQ(StageBackground::fromJson(stored.toJson()), stored);
    // A source of the wrong type throws instead of falling back to the default as a missing one
    // does.
    EXPECT_THROW(StageBackground::fromJson(Json::parse(R"({"source": 4})")), StageRecordTypeError);
}

}  // namespace
}  // namespace tarvona
