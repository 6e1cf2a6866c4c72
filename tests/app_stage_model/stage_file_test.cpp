/*
 * Checks what becomes of a user's stages, backgrounds and target types when they are written to a
 * stage file and read back, and how review marks are written. The fixture backs user entries with
 * picture files in a temporary folder, puts them after the built-in ones and encodes the joined
 * lists; decoding merges the text with the built-in lists and the fixture's marks. Indexes count
 * the built-in entries first, so the first user background is 13, the first user target type 17
 * and the first user stage 19. Marks must be set, and pictures deleted, before decode is called.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/stage/core/built_in_stages.h"
#include "app/stage/core/stage_distances.h"
#include "app/stage/core/stage_file.h"

namespace tarvona {
namespace {

// The home's lists as a stage file is written from and read against, with
// picture files of the user's in a folder of their own.
class StageFileTest : public ::testing::Test {
protected:
    // The stream is a temporary, so the file is closed and on disk before the path is returned.
    // Its content is no real image: the tests need only that the file exists.
    std::string picture(const std::string& name) const {
        const std::string path = QDir(folder.path()).filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path) << "picture";
        return path;
    }
    StageBackground userBackground(const std::string& name) const {
        return {name, "tło importowane", picture(name + ".jpg"), false};
    }
    // The kind stays at its default, for which a picture file is needed. The ".png" ending keeps
    // the file apart from a background's ".jpg" of the same name.
    TargetTypeDefinition userTargetType(const std::string& name) const {
        TargetTypeDefinition type;
        type.name = name;
        type.imageSource = picture(name + ".png");
        return type;
    }
    static StageTargetInstance targetOfType(std::int64_t targetTypeIndex) {
        StageTargetInstance target;
        target.targetTypeIndex = targetTypeIndex;
        return target;
    }
    // The type index goes both into the stage and into its single target, so a test can see
    // whether reading moves the two alike.
    static StageConfiguration userStage(const std::string& name, std::int64_t backgroundIndex = 0,
                                        std::int64_t targetTypeIndex = 0) {
        StageConfiguration stage;
        stage.name = name;
        stage.backgroundIndex = backgroundIndex;
        stage.targetTypeIndex = targetTypeIndex;
        stage.targets = {targetOfType(targetTypeIndex)};
        return stage;
    }
    // The marks are passed by pointer to the fixture's own set, so a test fills that set first;
    // left empty, it makes no stage a favourite.
    StoredStageLists decode(const std::string& text) const {
        return decodeStageFile(text, {builtInTypes, distances, &marks});
    }
    // Joins each user list behind its built-in list, the order on which the indexes in userStage
    // depend. The built-in entries are handed over too, so leaving built-in backgrounds and types
    // out of the text is the encoder's work.
    std::string encode(const std::vector<StageBackground>& userBackgrounds,
                       const std::vector<TargetTypeDefinition>& userTypes,
                       const std::vector<StageConfiguration>& userStages) const {
        std::vector<StageBackground> backgrounds(builtInBackgrounds().begin(), builtInBackgrounds().end());
        backgrounds.insert(backgrounds.end(), userBackgrounds.begin(), userBackgrounds.end());
        std::vector<TargetTypeDefinition> types = builtInTypes;
        types.insert(types.end(), userTypes.begin(), userTypes.end());
        std::vector<StageConfiguration> stages = builtInStages();
        stages.insert(stages.end(), userStages.begin(), userStages.end());
        return encodeStageFile(backgrounds, types, stages);
    }
    // Relies on decoding to put the built-in stages first. A list no longer than the built-in one
    // gives no names.
    static std::vector<std::string> namesAfterBuiltIns(const std::vector<StageConfiguration>& stages) {
        std::vector<std::string> names;
        for (std::size_t i = builtInStages().size(); i < stages.size(); ++i) names.push_back(stages[i].name);
        return names;
    }

    QTemporaryDir folder;
    const std::vector<TargetTypeDefinition> builtInTypes{builtInTargetTypes().begin(), builtInTargetTypes().end()};
    const std::vector<double> distances{distanceCatalogue().begin(), distanceCatalogue().end()};
    std::set<std::string> marks;
};

TEST_F(StageFileTest, WritesOnlyTheUsersEntriesAndEveryStage) {
    const std::string text = encode({}, {}, {});
    // The first 69 characters run up to the opening bracket of the stages, which pins the key
    // order, the two-space indent and the empty lists without spelling out a stage.
    EXPECT_EQ(text.substr(0, 69), "{\n  \"version\": 2,\n  \"backgrounds\": [],\n  \"targets\": [],\n  \"stages\": [");
    const Json empty = Json::parse(text);
    ASSERT_EQ(empty["stages"].size(), 19u);
    EXPECT_EQ(empty["stages"][0]["name"], "IPSC Short");

    const Json file = Json::parse(encode({userBackground("garaż")}, {userTargetType("dzik")}, {userStage("Moja")}));
    ASSERT_EQ(file["backgrounds"].size(), 1u);
    EXPECT_EQ(file["backgrounds"][0]["name"], "garaż");
    ASSERT_EQ(file["targets"].size(), 1u);
    EXPECT_EQ(file["targets"][0]["name"], "dzik");
    // The 19 built-in stages are written along with the user's one, unlike the built-in
    // backgrounds and target types.
    EXPECT_EQ(file["stages"].size(), 20u);
}

TEST_F(StageFileTest, AWrittenFileReadsBackWithEachBuiltInStageOnce) {
    // Indexes 13 and 17 name the one user background and the one user type added below, so the
    // stage is kept only if both lists are joined in the same order on reading.
    const StageConfiguration mine = userStage("Moja", 13, 17);
    const StoredStageLists read = decode(encode({userBackground("garaż")}, {userTargetType("dzik")}, {mine}));
    EXPECT_FALSE(read.damaged);
    // The lists are optional, so they have to be present before the lines below look into them.
    ASSERT_TRUE(read.backgrounds && read.stages && read.targetTypes);
    ASSERT_EQ(read.backgrounds->size(), 14u);
    EXPECT_EQ(read.backgrounds->back().name, "garaż");
    ASSERT_EQ(read.targetTypes->size(), 18u);
    EXPECT_EQ(read.targetTypes->back().name, "dzik");
    ASSERT_EQ(read.stages->size(), 20u);
    // Compares the whole stage, so a field lost or altered on the way through the text fails here.
    EXPECT_EQ(read.stages->back(), mine);
    for (std::size_t i = 0; i < builtInStages().size(); ++i) {
        // Without marks no stage is a favourite.
        StageConfiguration builtIn = builtInStages()[i];
        builtIn.favorite = false;
        EXPECT_EQ((*read.stages)[i], builtIn) << i;
    }
}

TEST_F(StageFileTest, StoredStagesJoinTheBuiltInOnesByNameLetterCaseAside) {
    StageConfiguration ipscCopy = userStage("ipsc short");
    // The copy carries targets of its own, four default ones, which must not replace those of the
    // built-in stage.
    ipscCopy.targets.assign(4, StageTargetInstance{});
    StageConfiguration blank = userStage("  ");
    StageConfiguration farDistance = userStage("Za daleko");
    // The stage is expected to be dropped for this index, which is looked up in the distances
    // handed to decode.
    farDistance.distanceIndex = 27;
    // A key is "saved:" followed by the stage's name. "saved:DRUGA" is spelled like the second of
    // the two stored copies, not like the one that stays.
    marks = {"saved:ipsc short", "saved:DRUGA", "saved:Trzecia", "saved:NATURA Losowa"};
    // The text holds the 19 built-in stages and these ten. Both spellings of "natura" and the
    // "ipsc short" copy meet built-in names, "DRUGA" repeats "Druga", background 13 is past the 13
    // built-in ones (0 to 12), and the blank name and the distance also rule a stage out. Three
    // remain, at indexes 19 to 21.
    const StoredStageLists read = decode(encode({}, {}, {
        userStage("natura"), userStage("NaTuRa"), ipscCopy, userStage("Druga"), userStage("DRUGA"),
        userStage("Tło poza listą", 13), blank, farDistance, userStage("Trzecia"), userStage("NATURA Losowa 2")}));
    ASSERT_TRUE(read.stages);
    EXPECT_EQ(namesAfterBuiltIns(*read.stages), (std::vector<std::string>{"Druga", "Trzecia", "NATURA Losowa 2"}));
    // The built-in stage keeps its own values; its mark follows the stored copy's name.
    const StageConfiguration& ipsc = (*read.stages)[0];
    EXPECT_EQ(ipsc.name, "IPSC Short");
    EXPECT_TRUE(ipsc.builtIn);
    EXPECT_EQ(ipsc.targets, builtInStages()[0].targets);
    EXPECT_TRUE(ipsc.favorite);
    // Of two stored stages with one name the first stays; the later copy's name sets its mark.
    EXPECT_TRUE((*read.stages)[19].favorite);   // "Druga"
    EXPECT_TRUE((*read.stages)[20].favorite);   // "Trzecia"
    EXPECT_FALSE((*read.stages)[21].favorite);  // "NATURA Losowa 2"
    // The mark "saved:NATURA Losowa" only begins with this name and does not count for it, so the
    // catalogue's own favourite flag is cleared in the list read.
    EXPECT_FALSE((*read.stages)[3].favorite);   // the built-in "NATURA", favourite in the catalogue
    EXPECT_TRUE(builtInStages()[3].favorite);
}

TEST_F(StageFileTest, StoredIndexesFollowTheEntriesThatRemainAfterAPictureIsGone) {
    const StageBackground gone = userBackground("zniknięte");
    const TargetTypeDefinition goneType = userTargetType("zniknięty");
    // When written, the user backgrounds have indexes 13 and 14 and the user types 17 and 18. This
    // stage uses the second of each, and its three targets have types 18, 17 and 3.
    StageConfiguration onKept = userStage("Na zostałym tle", 14, 18);
    onKept.targets.push_back(targetOfType(17));
    onKept.targets.push_back(targetOfType(3));
    const std::string text = encode({gone, userBackground("zostało")}, {goneType, userTargetType("został")},
                                    {userStage("Na zniknietym tle", 13), onKept, userStage("Wbudowane tło", 2, 1)});
    // The pictures go only after encoding, so the text still lists both entries and it is reading
    // that has to leave them out.
    std::filesystem::remove(gone.source);
    std::filesystem::remove(*goneType.imageSource);

    const StoredStageLists read = decode(text);
    ASSERT_TRUE(read.backgrounds && read.stages && read.targetTypes);
    ASSERT_EQ(read.backgrounds->size(), 14u);
    EXPECT_EQ((*read.backgrounds)[13].name, "zostało");
    ASSERT_EQ(read.targetTypes->size(), 18u);
    EXPECT_EQ((*read.targetTypes)[17].name, "został");
    // A stage whose background is gone is dropped, while one that merely has a target of a dropped
    // type stays.
    EXPECT_EQ(namesAfterBuiltIns(*read.stages), (std::vector<std::string>{"Na zostałym tle", "Wbudowane tło"}));
    const StageConfiguration& moved = (*read.stages)[19];
    // With the entry before it gone, background 14 becomes 13, and type 18 becomes 17 in the stage
    // as well as in its first target.
    EXPECT_EQ(moved.backgroundIndex, 13);
    EXPECT_EQ(moved.targetTypeIndex, 17);
    ASSERT_EQ(moved.targets.size(), 3u);
    EXPECT_EQ(moved.targets[0].targetTypeIndex, 17);
    EXPECT_EQ(moved.targets[1].targetTypeIndex, 18);  // the dropped type: past the end of the list
    EXPECT_EQ(moved.targets[2].targetTypeIndex, 3);
    // Built-in entries come before the dropped ones, so indexes 2 and 1 do not move.
    EXPECT_EQ((*read.stages)[20].backgroundIndex, 2);
    EXPECT_EQ((*read.stages)[20].targetTypeIndex, 1);
}

TEST_F(StageFileTest, WithoutAnyStoredTypeLeftTheTypesStayAndTheirIndexesPointPastThem) {
    const TargetTypeDefinition goneType = userTargetType("zniknięty");
    const std::string text = encode({}, {goneType}, {userStage("Moja", 0, 17)});
    std::filesystem::remove(*goneType.imageSource);
    const StoredStageLists read = decode(text);
    // No list is given when no stored type is left, rather than a list of the built-in types
    // alone. Index 17 still lies just past those 17 types.
    EXPECT_FALSE(read.targetTypes);
    ASSERT_TRUE(read.stages);
    EXPECT_EQ(read.stages->back().targetTypeIndex, 17);
}

TEST_F(StageFileTest, TheOlderBareListGivesStagesOverTheBuiltInBackgrounds) {
    // The bare 5 is no stage and is skipped without the file counting as damaged. Background 13
    // lies past the built-in ones, the only backgrounds this form has, so the second stage is
    // dropped.
    const Json stages = Json::array({userStage("Stara").toJson(), userStage("Na tle użytkownika", 13).toJson(), 5});
    const StoredStageLists read = decode(stages.dump());
    EXPECT_FALSE(read.damaged);
    EXPECT_FALSE(read.targetTypes);
    ASSERT_TRUE(read.backgrounds && read.stages);
    EXPECT_EQ(read.backgrounds->size(), builtInBackgrounds().size());
    EXPECT_EQ(namesAfterBuiltIns(*read.stages), std::vector<std::string>{"Stara"});
}

TEST_F(StageFileTest, AFileThatCannotBeReadGivesNoListsButKeepsTypesAlreadyRead) {
    // The picture behind this type has to exist while the cases run, or the type would be left out
    // and no types would be given.
    const std::string usableType = userTargetType("dzik").toJson().dump();
    const struct {
        const char* what;
        std::string text;
        bool typesApplied;
    } cases[] = {
        {"not JSON", "{\"version\": 2,", false},
        {"a number", "7", false},
        {"backgrounds is a number", R"({"backgrounds": 5, "stages": []})", false},
        {"a background of the wrong type", R"({"backgrounds": [{"name": 5}], "stages": []})", false},
        {"a bad target rule", R"({"targets": [{"customRules": {"zones": 3}}], "stages": []})", false},
        {"no stages", R"({"targets": [)" + usableType + "]}", true},
        {"stages is an object", R"({"targets": [)" + usableType + R"(], "stages": {}})", true},
        {"a stage of the wrong type", R"({"targets": [)" + usableType + R"(], "stages": [{"name": []}]})", true},
        {"a bad motion", R"({"targets": [)" + usableType + R"(], "stages": [{"targets": [{"motion": 1}]}]})", true},
    };
    // Damage in the stages takes away the backgrounds and stages together, yet types read before
    // it are still given.
    for (const auto& c : cases) {
        const StoredStageLists read = decode(c.text);
        EXPECT_TRUE(read.damaged) << c.what;
        EXPECT_FALSE(read.backgrounds) << c.what;
        EXPECT_FALSE(read.stages) << c.what;
        EXPECT_EQ(read.targetTypes.has_value(), c.typesApplied) << c.what;
    }
}

// The marks file sorts by UTF-16 code units, where a character beyond U+FFFF
// (a surrogate pair from 0xD800) comes before U+FF01; sorting the UTF-8 bytes
// would put it after. Text beyond ASCII is written raw, with no spaces.
TEST(ReviewMarksFile, KeysAreSortedByUtf16CodeUnitsInCompactRawUtf8) {
    // The set itself iterates by bytes, where U+FF01 (first byte 0xEF) comes before U+1F600
    // (0xF0). In UTF-16 the latter starts with 0xD83D, below 0xFF01, so the encoder has to swap
    // the two.
    const std::set<std::string> marks{"saved:IPSC Short", "builtin:-3", "saved:x\uFF01", "saved:x\U0001F600",
                                      "saved:Łąka"};
    EXPECT_EQ(encodeReviewMarks(marks),
              "[\"builtin:-3\",\"saved:IPSC Short\",\"saved:x\U0001F600\",\"saved:x\uFF01\",\"saved:Łąka\"]");
    EXPECT_EQ(decodeReviewMarks(encodeReviewMarks(marks)), marks);
    EXPECT_EQ(encodeReviewMarks({}), "[]");
}

}  // namespace
}  // namespace tarvona
