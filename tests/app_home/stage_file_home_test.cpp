/*
 * Exercises how a TrainerHome reads its stage file and review marks from storage and how it writes
 * the stage file back. A test places files with store(), starts a home and pumps events until the
 * load or write has answered. FileQueueGate holds the file queue, which lets a test change the
 * home or ask for a write while earlier file work is still waiting. Results are checked in the
 * home's lists and in the file on disk, where user stages follow the built-in ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/stage/core/built_in_stages.h"
#include "app/stage/core/stage_file.h"
#include "engine/core/file_store.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::FileQueueGate;
using testing::pumpEventsUntil;

class StageFileHomeTest : public testing::HomeTest {
protected:
    // Fields other than these two keep the defaults of StageConfiguration. The index may point
    // past the built-in backgrounds: 13 is the place of the first user background.
    static StageConfiguration userStage(const std::string& name, std::int64_t backgroundIndex = 0) {
        StageConfiguration stage;
        stage.name = name;
        stage.backgroundIndex = backgroundIndex;
        return stage;
    }
    // A stage file as the program writes it, with these user entries after the built-in ones.
    static std::string stageFile(const std::vector<StageBackground>& userBackgrounds,
                                 const std::vector<StageConfiguration>& userStages) {
        std::vector<StageBackground> backgrounds(builtInBackgrounds().begin(), builtInBackgrounds().end());
        backgrounds.insert(backgrounds.end(), userBackgrounds.begin(), userBackgrounds.end());
        std::vector<StageConfiguration> stages = builtInStages();
        stages.insert(stages.end(), userStages.begin(), userStages.end());
        return encodeStageFile(backgrounds, builtInTargetTypes(), stages);
    }
    // A missing file and text that does not parse both give a null Json, so storedUserStageNames()
    // checks for an object before it looks up a key.
    static Json storedStageFile() {
        const auto text = readWholeFile(storedFile("stage_configurations.json"));
        return text ? parseJson(*text).value_or(Json()) : Json();
    }
    static std::vector<std::string> storedUserStageNames() {
        std::vector<std::string> names;
        const Json file = storedStageFile();
        if (!file.is_object()) return names;
        // User stages are told apart by position alone: with 19 built-in stages the first user
        // stage is entry 19. A file with only the built-in ones gives no names.
        for (std::size_t i = builtInStages().size(); i < file["stages"].size(); ++i) {
            names.push_back(file["stages"][i]["name"]);
        }
        return names;
    }
    // A failed ASSERT_TRUE returns from this helper only, so the test body goes on even when the
    // load did not complete.
    static void waitForStageLoad(TrainerHome& home) {
        ASSERT_TRUE(pumpEventsUntil([&] { return home._stagesLoaded->completed(); }));
    }
    static WriteOutcome persist(TrainerHome& home) {
        std::optional<WriteOutcome> written;
        home._persistSavedStageConfigurations([&](WriteOutcome outcome) { written = outcome; });
        EXPECT_TRUE(pumpEventsUntil([&] { return written.has_value(); }));
        // Without an answer a failed outcome takes its place, so the empty optional is never read
        // and a caller that expects success fails as well.
        return written.value_or(WriteOutcome::failed("no answer"));
    }
};

TEST_F(StageFileHomeTest, TheStartUpLoadAppliesTheStoredListsWithTheirFavourites) {
    const std::string picture = storedFile("library-images/garaz.jpg").string();
    ASSERT_TRUE(writeFileAtomically(picture, "picture"));
    store("stage_configurations.json",
          stageFile({{"Garaż", "tło", picture, false}}, {userStage("Moja", 13), userStage("Druga")}));
    // A mark is "saved:" followed by the stage's name. Druga comes from the stage file and Steel
    // Drill from the catalogue, so the marks have to reach both parts of the loaded list, although
    // they are read before that list arrives.
    store("scene_review_marks.json", R"(["saved:Druga", "saved:Steel Drill"])");
    TrainerHome home(scheduler);
    home.startUp();
    home._backgroundIndex = 40;  // chosen before the load applies its lists
    waitForStageLoad(home);

    // 19 built-in stages and the two stored ones, so Moja is entry 19 and Druga entry 20.
    ASSERT_EQ(home._stages.size(), 21u);
    EXPECT_EQ(home._stages[19].name, "Moja");
    EXPECT_EQ(home._stages[19].backgroundIndex, 13);
    EXPECT_FALSE(home._stages[19].favorite);
    EXPECT_TRUE(home._stages[20].favorite);
    EXPECT_TRUE(home._stages[1].favorite);
    // 13 built-in backgrounds and the stored one make 14. The index 40 therefore ends at 13, and
    // Moja's own index 13 is just inside the list.
    ASSERT_EQ(home._backgrounds.size(), 14u);
    EXPECT_EQ(home._backgrounds[13].source, picture);
    EXPECT_EQ(home._backgroundIndex, 13);  // clamped into the new list
    EXPECT_EQ(home._targetTypes.size(), builtInTargetTypes().size());
    EXPECT_EQ(home._selectedStageIndex, 0);
}

TEST_F(StageFileHomeTest, ADamagedFileChangesNothingAndIsKeptAsideAtTheNextWrite) {
    // This parses as JSON and carries the version the home itself writes, but a number stands
    // where the list of backgrounds belongs. The damage lies in the form, not in the syntax.
    const std::string damaged = R"({"version": 2, "backgrounds": 5, "stages": []})";
    store("stage_configurations.json", damaged);
    TrainerHome home(scheduler);
    home.startUp();
    waitForStageLoad(home);
    EXPECT_EQ(home._stages, builtInStages());
    EXPECT_EQ(home._backgrounds.size(), builtInBackgrounds().size());
    // The reader leaves the file alone.
    EXPECT_EQ(readWholeFile(storedFile("stage_configurations.json")), damaged);

    ASSERT_TRUE(persist(home));
    // The damaged file is moved to a name with this prefix when the next write needs its place, so
    // its text survives byte for byte.
    const auto keptAside = storedFilesStartingWith("stage_configurations.json.unreadable-");
    ASSERT_EQ(keptAside.size(), 1u);
    EXPECT_EQ(readWholeFile(keptAside[0]), damaged);
    const Json written = storedStageFile();
    EXPECT_EQ(written["version"], 2);
    // A home without user entries writes empty lists for backgrounds and targets, yet writes all
    // 19 built-in stages. The offset in storedUserStageNames() relies on that.
    EXPECT_EQ(written["backgrounds"], Json::array());
    EXPECT_EQ(written["targets"], Json::array());
    EXPECT_EQ(written["stages"].size(), 19u);
}

TEST_F(StageFileHomeTest, AWriteAskedForDuringTheStartUpLoadStoresTheLoadedStagesToo) {
    store("stage_configurations.json", stageFile({}, {userStage("Moja")}));
    TrainerHome home(scheduler);
    std::optional<WriteOutcome> written;
    {
        FileQueueGate gate;  // the load has not read the file yet
        home.startUp();
        home._persistSavedStageConfigurations([&](WriteOutcome outcome) { written = outcome; });
    }
    ASSERT_TRUE(pumpEventsUntil([&] { return written.has_value(); }));
    ASSERT_TRUE(*written);
    // Had the write used the lists as they were when it was asked for, the file would now hold the
    // built-in stages only and Moja would be lost.
    EXPECT_EQ(storedUserStageNames(), std::vector<std::string>{"Moja"});
}

TEST_F(StageFileHomeTest, WritesRenameInTheOrderCalledSoTheFileHoldsTheLastLists) {
    TrainerHome home(scheduler);
    home.startUp();
    waitForStageLoad(home);
    std::vector<std::string> finished;
    {
        FileQueueGate gate;  // both writes wait in the queue
        home._stages.push_back(userStage("Pierwsza"));
        home._persistSavedStageConfigurations([&](WriteOutcome outcome) {
            EXPECT_TRUE(outcome);
            finished.push_back("first");
        });
        // The entry is replaced, not added, so the two writes carry lists of equal length that
        // differ in the last name. Only the order of the renames decides which name stays.
        home._stages.back() = userStage("Druga");
        home._persistSavedStageConfigurations([&](WriteOutcome outcome) {
            EXPECT_TRUE(outcome);
            finished.push_back("second");
        });
    }
    ASSERT_TRUE(pumpEventsUntil([&] { return finished.size() == 2; }));
    EXPECT_EQ(finished, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(storedUserStageNames(), std::vector<std::string>{"Druga"});
}

TEST_F(StageFileHomeTest, AFailedWriteReachesTheCallerAndLeavesTheFileAndNoTemporaryBehind) {
    TrainerHome home(scheduler);
    home.startUp();
    waitForStageLoad(home);
    // A folder with content where the file belongs: the rename onto it fails.
    ASSERT_TRUE(writeFileAtomically(storedFile("stage_configurations.json") / "inside", "x"));
    // Here the failure is the expected answer; persist() itself still checks that the callback
    // came at all.
    EXPECT_FALSE(persist(home));
    EXPECT_TRUE(std::filesystem::is_directory(storedFile("stage_configurations.json")));
    // The dot at the end of the prefix leaves out the folder itself, so what the loop finds is a
    // name with a suffix, such as a temporary file.
    for (const auto& path : storedFilesStartingWith("stage_configurations.json.")) {
        ADD_FAILURE() << "left behind: " << path;
    }

    // A file where the storage root belongs.
    std::filesystem::remove_all(storage_paths::storageRoot());
    ASSERT_TRUE(writeFileAtomically(storage_paths::storageRoot(), "not a folder"));
    std::optional<WriteOutcome> written;
    // Hands the lists over directly instead of going through _persistSavedStageConfigurations().
    // With a plain file as the storage root nothing can be created beneath it, and the callback
    // must still come, with an error text.
    home._writeStageConfigurations(home._backgrounds, home._targetTypes, home._stages,
                                   [&](WriteOutcome outcome) { written = outcome; });
    ASSERT_TRUE(pumpEventsUntil([&] { return written.has_value(); }));
    EXPECT_FALSE(*written);
    EXPECT_FALSE(written->error.empty());
}

TEST_F(StageFileHomeTest, ReviewMarksKeepTheirTextsAndMarkTheStagesNamedExactly) {
    // "IPSC Short" is a favourite in the catalogue, "Steel Drill" is not.
    const struct {
        const char* what;
        std::optional<std::string> file;
        // In the first case the number 5 is dropped and the repeated "builtin:-3" counts once.
        std::set<std::string> marks;
        // A readable list replaces the catalogue's favourites, so IPSC Short loses its mark when
        // the list does not name it. An object, broken JSON or no file leaves the catalogue's
        // value.
        bool ipscFavorite;
        // The lower-case text is kept in the set but marks no stage, since the names must match
        // exactly.
        bool steelDrillFavorite;
    } cases[] = {
        {"texts and numbers", R"(["saved:Steel Drill", 5, "builtin:-3", "builtin:-3"])",
         {"builtin:-3", "saved:Steel Drill"}, false, true},
        {"another letter case", R"(["saved:steel drill"])", {"saved:steel drill"}, false, false},
        {"an object", R"({"saved:Steel Drill": true})", {}, true, false},
        {"not JSON", R"(["saved:Steel Drill")", {}, true, false},
        {"no file", std::nullopt, {}, true, false},
    };
    for (const auto& c : cases) {
        // Takes away the file of the case before, which the last case needs in order to run
        // without one. Removing a file that does not exist is no error here.
        std::filesystem::remove(storedFile("scene_review_marks.json"));
        if (c.file) store("scene_review_marks.json", *c.file);
        TrainerHome home(scheduler);
        // Called without startUp(): the marks are read synchronously, so the results can be
        // checked on the next line.
        home._loadSceneReviewMarks();
        EXPECT_EQ(home._sceneReviewMarks, c.marks) << c.what;
        EXPECT_EQ(home._stages[0].favorite, c.ipscFavorite) << c.what;
        EXPECT_EQ(home._stages[1].favorite, c.steelDrillFavorite) << c.what;
    }
}

}  // namespace
}  // namespace tarvona
