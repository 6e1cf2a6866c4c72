/*
 * Drives saving, deleting and marking of stages on a running home and reads the results both from
 * the home's lists and from the JSON files on disk. Saves go through the name dialog, which the
 * fixture answers with synthetic clicks, while stage writes end later and report through a
 * callback that sets the shared finished flag. Tests clear that flag and pump events until it is
 * set again. Failures are provoked by putting a folder or a plain file where storage is expected.
 * The last fixture starts a home of its own, because its marks file must exist before the
 * start-up.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/l10n/tr_text.h"
#include "app/stage/core/built_in_stages.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/notification_bar.h"
#include "app/ui/simple_name_dialog.h"
#include "app/training/target_zoom.h"
#include "engine/core/file_store.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

// Keeps the list order, so comparing two results also notices a reordering.
std::vector<std::string> stageNames(const std::vector<StageConfiguration>& stages) {
    std::vector<std::string> names;
    for (const StageConfiguration& stage : stages) names.push_back(stage.name);
    return names;
}

// A settled home in a root; the save dialog is answered by clicks.
class SavedStagesTest : public testing::SettledHomeTest {
protected:
    // A fresh home lists just the built-in stages, so this is also the index that the first saved
    // stage gets.
    const std::size_t builtInCount = builtInStages().size();
    // Set by completion callbacks. A leftover true would end the next wait at once, so it is
    // cleared before each further wait.
    bool finished = false;

    // Null when the top dialog is of another kind, so callers assert on it before use.
    SimpleNameDialog* saveDialog() const { return qobject_cast<SimpleNameDialog*>(root->dialogs()->top()); }
    // Opens the save dialog and answers it with text and a click on ZAPISZ.
    void answerSave(const QString& text) {
        finished = false;
        home._saveCurrentStageConfiguration([this] { finished = true; });
        SimpleNameDialog* dialog = saveDialog();
        // A fatal assertion leaves only this helper, which has to return void for that; the
        // calling test goes on.
        ASSERT_NE(dialog, nullptr);
        dialog->field()->setText(text);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // The dialog closes within the click even when the name is then refused; an over-long name
        // is told in the notification bar instead.
        EXPECT_EQ(root->dialogs()->count(), 0);
    }
    // Saves under text and waits until the stage file has been written.
    void saveAs(const QString& text) {
        answerSave(text);
        ASSERT_TRUE(pumpEventsUntil([&] { return finished; }));
    }
    // Empty while the bar is hidden, so the text of a dismissed notice is not taken for a current
    // one.
    QString notice() const { return root->notifications()->isShowing() ? root->notifications()->text() : QString(); }
    // For paths on which the completion callback does not come, such as a save that is given up.
    bool waitForNotice() const { return pumpEventsUntil([&] { return !notice().isEmpty(); }); }
    // Makes the storage root a file: nothing can be written into it.
    static void blockStorageRoot() {
        // Earlier stored files go with the folder, so after this call only the home's memory can
        // be compared with the former state.
        const std::filesystem::path storageRoot = storage_paths::storageRoot();
        std::filesystem::remove_all(storageRoot);
        std::filesystem::create_directories(storageRoot.parent_path());
        ASSERT_TRUE(writeFileInPlace(storageRoot, "not a folder"));
    }
    // A missing file, broken JSON and a top level that is not an object all come out as an empty
    // array.
    static Json storedStages() {
        const auto text = readWholeFile(storedFile("stage_configurations.json"));
        const Json file = text ? parseJson(*text).value_or(Json()) : Json();
        return file.is_object() ? file["stages"] : Json::array();
    }
    // The fallback differs from "[]", so a file that was never written is told apart from an empty
    // list of marks.
    static std::string marksFile() { return readWholeFile(storedFile("scene_review_marks.json")).value_or("(none)"); }
};

TEST_F(SavedStagesTest, TheDialogProposesTheNextNumberAndEnterSavesTheActiveStageAsANewOne) {
    home._applyStageConfiguration(3);
    // Changes the active stage without saving it: the new stage must carry this 7, not the limit
    // in the list.
    home._changeShotLimit(7);
    home.zoomStore().save(home._zoomSceneKey(), 1.25);
    // Lets the queued writes finish, so that the save starts from a settled store.
    testing::waitForFileQueue();
    finished = false;
    home._saveCurrentStageConfiguration([this] { finished = true; });
    SimpleNameDialog* dialog = saveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("Stage 20"));
    const auto* hint = dialog->findChild<TrText*>("hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("np. IPSC rozgrzewka 15 m"));
    // Return in the field has the same effect as a click on the confirm button.
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    ASSERT_TRUE(pumpEventsUntil([&] { return finished; }));

    ASSERT_EQ(home._stages.size(), builtInCount + 1);
    const StageConfiguration& saved = home._stages.back();
    EXPECT_EQ(saved.name, "Stage 20");
    // The new stage is marked as the user's own, while the edited limit and the description below
    // come over from the active stage.
    EXPECT_EQ(saved.category, "CUSTOM");
    EXPECT_EQ(saved.engine, "builder");
    EXPECT_FALSE(saved.favorite);
    EXPECT_FALSE(saved.builtIn);
    EXPECT_EQ(saved.shotLimit, 7);
    EXPECT_EQ(saved.description, home._stages[3].description);
    EXPECT_EQ(home._selectedStageIndex, std::int64_t(builtInCount));
    EXPECT_EQ(home._panelSection, PanelSectionId::savedStages);
    // The key is built from the stage's name, so a new name means a new entry, and the scale 1.25
    // has to be copied into it.
    EXPECT_EQ(home._zoomSceneKey(), "legacy:Stage 20");
    EXPECT_EQ(home._targetZoom(), 1.25);  // the scale of the stage it was built on
    EXPECT_EQ(storedStages().back()["name"], "Stage 20");
    // Looks into the raw file, since the new stage needs an entry of its own among the picture
    // settings too.
    const auto pictures = readWholeFile(CameraCalibration::instance().visualSettingsStore().file());
    ASSERT_TRUE(pictures.has_value());
    EXPECT_NE(pictures->find("legacy:Stage 20"), std::string::npos);
    EXPECT_TRUE(notice().isEmpty()) << notice().toStdString();
}

TEST_F(SavedStagesTest, TheTrimmedNameTakesTheFirstFreeNumberAndAtMost160Units) {
    // The emoji is one character, two UTF-16 units and four UTF-8 bytes, so the rows tell the ways
    // of counting apart: 158 + 2 = 160 fits but would be 162 in bytes, and 159 + 2 = 161 is
    // refused but would be 160 in characters.
    const std::string smile = "\U0001F600";  // two UTF-16 units
    // In the first row the typed name is trimmed to "Stage 20", which "stage 20" already takes
    // because case is ignored; (2) is taken as well, so (3) is used. A null message expects no
    // notice: a name of blanks only is dropped silently.
    const struct {
        std::vector<std::string> listed;
        std::string typed;
        std::string saved;  // empty: nothing saved
        const char* message;
    } cases[] = {
        {{"stage 20", "Stage 20 (2)"}, " Stage 20 ", "Stage 20 (3)", nullptr},
        {{}, std::string(158, 'a') + smile, std::string(158, 'a') + smile, nullptr},
        {{}, "  " + std::string(159, 'b') + smile + " ", "", "Nazwa sceny może mieć najwyżej 160 znaków."},
        {{}, " \t ", "", nullptr},
    };
    for (const auto& c : cases) {
        // Drops the stage saved by the row before, so that each row meets only its own listed
        // names.
        home._stages = builtInStages();
        for (const std::string& name : c.listed) {
            StageConfiguration listed;
            listed.name = name;
            home._stages.push_back(listed);
        }
        const std::vector<std::string> before = stageNames(home._stages);
        // A notice left from an earlier row would be read as the answer to this one.
        root->notifications()->dismiss();
        answerSave(QString::fromStdString(c.typed));
        if (c.saved.empty()) {
            // A refused name gives no completion to wait for; draining events and the file queue
            // gives a wrong save the time to show.
            testing::drainEvents();
            testing::waitForFileQueue();
            EXPECT_EQ(stageNames(home._stages), before) << c.typed;
            EXPECT_EQ(notice(), c.message ? QString::fromUtf8(c.message) : QString()) << c.typed;
        } else {
            ASSERT_TRUE(pumpEventsUntil([&] { return finished; })) << c.typed;
            EXPECT_EQ(home._stages.back().name, c.saved);
        }
    }
}

TEST_F(SavedStagesTest, CancellingTheDialogSavesNothing) {
    home._saveCurrentStageConfiguration([this] { finished = true; });
    SimpleNameDialog* dialog = saveDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>("cancel"), Qt::LeftButton);
    // Gives a late callback the chance to run before its absence is checked.
    testing::drainEvents();
    EXPECT_EQ(root->dialogs()->count(), 0);
    EXPECT_EQ(home._stages.size(), builtInCount);
    EXPECT_FALSE(finished);
}

TEST_F(SavedStagesTest, AStageWhoseTargetScaleCannotBeStoredIsNotAdded) {
    blockStorageRoot();
    answerSave(QStringLiteral("Nowy"));
    // Waits for the notice because finished stays false when the save is given up.
    ASSERT_TRUE(waitForNotice());
    EXPECT_EQ(notice(), QString::fromUtf8("Nie udało się zapisać ustawień nowej sceny. Spróbuj ponownie."));
    EXPECT_EQ(home._stages.size(), builtInCount);
    EXPECT_EQ(home._selectedStageIndex, 0);
    EXPECT_FALSE(finished);
    // Takes the blocking file away, so that a folder can be made at this path again.
    std::filesystem::remove(storage_paths::storageRoot());
}

TEST_F(SavedStagesTest, AFailedStageFileWriteIsToldAndTheNextWriteStoresTheStage) {
    // A folder where the stage file should be: renaming over it fails.
    std::filesystem::remove(storedFile("stage_configurations.json"));
    std::filesystem::create_directories(storedFile("stage_configurations.json"));
    // Unlike a failed scale write, this failure does not stop the save: the callback comes, and
    // the stage stays listed and selected in memory.
    saveAs(QStringLiteral("Na później"));
    EXPECT_EQ(home._stages.back().name, "Na później");
    EXPECT_EQ(home._selectedStageIndex, std::int64_t(builtInCount));
    EXPECT_EQ(notice(), QString::fromUtf8(TrainerHome::stageFileWriteFailureText));

    std::filesystem::remove_all(storedFile("stage_configurations.json"));
    finished = false;
    // Deleting writes the whole list, so the stage that missed its own write reaches the disk with
    // this one.
    home._deleteStageConfiguration(0, [this] { finished = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return finished; }));
    EXPECT_EQ(storedStages().back()["name"], "Na później");

    AppLanguage::choose("en");
    // The file written above must go first, as a folder cannot be created over it.
    std::filesystem::remove(storedFile("stage_configurations.json"));
    std::filesystem::create_directories(storedFile("stage_configurations.json"));
    finished = false;
    home._toggleStageFavorite(0, [this] { finished = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return finished; }));
    EXPECT_EQ(notice(), QString::fromUtf8(TrainerHome::stageFileWriteFailureEnglish));
}

TEST_F(SavedStagesTest, DeletingKeepsTheActiveStageAndNeverEmptiesTheList) {
    const auto deleteAndWait = [&](std::int64_t index) {
        finished = false;
        home._deleteStageConfiguration(index, [this] { finished = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return finished; }));
    };
    home._applyStageConfiguration(5);
    const std::string active = home._stages[5].name;
    const std::string second = home._stages[2].name;
    // The active stage sits at 5; removing index 2 before it moves it to 4, and the selection has
    // to follow.
    deleteAndWait(2);
    EXPECT_EQ(home._selectedStage().name, active);
    EXPECT_EQ(home._zoomSceneKey(), "legacy:" + active);
    EXPECT_EQ(home._selectedStageIndex, 4);
    EXPECT_EQ(storedStages().size(), builtInCount - 1);
    const std::vector<std::string> names = stageNames(home._stages);
    EXPECT_EQ(std::count(names.begin(), names.end(), second), 0);

    // Removing a later stage, or the active one itself, leaves the index as it is.
    deleteAndWait(10);
    EXPECT_EQ(home._selectedStageIndex, 4);
    deleteAndWait(4);
    EXPECT_EQ(home._selectedStageIndex, 4);
    // With the active stage gone, index 4 now points to the stage that came after it.
    EXPECT_NE(home._selectedStage().name, active);

    home._stages.resize(1);
    QSignalSpy rebuilds(&home, &TrainerHome::changed);
    // The checks follow without pumping events, so they cover what the call does before it
    // returns: a single remaining stage is kept and no rebuild is signalled.
    home._deleteStageConfiguration(0, [this] { finished = true; });
    EXPECT_EQ(home._stages.size(), 1u);
    EXPECT_EQ(rebuilds.count(), 0);
}

TEST_F(SavedStagesTest, AFavouriteFollowsItsExactNameAndReachesBothFiles) {
    const auto toggleAndWait = [&](std::int64_t index) {
        finished = false;
        home._toggleStageFavorite(index, [this] { finished = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return finished; }));
    };
    ASSERT_EQ(home._stages[0].name, "IPSC Short");
    toggleAndWait(-3);  // clamped to the first stage
    // The marks file holds "saved:" plus the stage name, while the stage file checked below holds
    // the flag itself.
    EXPECT_EQ(marksFile(), R"(["saved:IPSC Short"])");
    EXPECT_TRUE(home._stages[0].favorite);
    EXPECT_TRUE(home._stages[0].builtIn);
    EXPECT_EQ(storedStages()[0]["favorite"], true);

    // A key that differs in letter case marks nothing.
    home._toggleSceneReview("saved:ipsc short");
    EXPECT_TRUE(home._stages[0].favorite);
    EXPECT_FALSE(home._stages[1].favorite);
    // Switched off again, or this key would still be in the marks file when "[]" is expected
    // below.
    home._toggleSceneReview("saved:ipsc short");

    toggleAndWait(0);
    EXPECT_EQ(marksFile(), "[]");
    EXPECT_FALSE(home._stages[0].favorite);
    EXPECT_EQ(storedStages()[0]["favorite"], false);
}

TEST_F(SavedStagesTest, TheMarksFileIsSortedByUtf16UnitsAndASecondSwitchRestoresItsBytes) {
    for (const char* key : {"saved:IPSC Short", "builtin:-3", "saved:x\uFF01", "saved:x\U0001F600"}) {
        home._toggleSceneReview(key);
    }
    // U+1F600 is stored as a surrogate pair starting with 0xD83D, which is less than 0xFF01, so it
    // comes first. Sorting by code points or UTF-8 bytes would swap the last two.
    const std::string sorted = "[\"builtin:-3\",\"saved:IPSC Short\",\"saved:x\U0001F600\",\"saved:x\uFF01\"]";
    EXPECT_EQ(marksFile(), sorted);
    // Attached after the first four switches, so it counts only the two that follow, one rebuild
    // each.
    QSignalSpy rebuilds(&home, &TrainerHome::changed);
    home._toggleSceneReview("builtin:-7");
    home._toggleSceneReview("builtin:-7");
    EXPECT_EQ(marksFile(), sorted);
    EXPECT_EQ(rebuilds.count(), 2);
}

TEST_F(SavedStagesTest, AMarkThatCannotBeWrittenIsToldAndChangesNothing) {
    home._toggleSceneReview("saved:IPSC Short");
    blockStorageRoot();
    QSignalSpy rebuilds(&home, &TrainerHome::changed);
    // The first key would be taken off and the second added, so both directions of the switch meet
    // the failed write.
    for (const char* key : {"saved:IPSC Short", "saved:Bill Drill"}) home._toggleSceneReview(key);
    EXPECT_EQ(notice(), QString::fromUtf8("Nie udało się zapisać ulubionych scen."));
    EXPECT_EQ(home._sceneReviewMarks, std::set<std::string>{"saved:IPSC Short"});
    EXPECT_TRUE(home._stages[0].favorite);
    EXPECT_EQ(rebuilds.count(), 0);
    std::filesystem::remove(storage_paths::storageRoot());
}

// A marks file found at the start-up that is not a JSON list is kept aside
// before a switch writes the new one.
class ReviewMarksStartUpTest : public testing::HomeTest {};

TEST_F(ReviewMarksStartUpTest, AnUnreadableMarksFileIsKeptAsideBeforeTheFirstSwitch) {
    // Valid JSON, but an object instead of a list, so no mark is taken from it.
    store("scene_review_marks.json", R"({"saved:IPSC Short": true})");
    // Created only after the file is stored, because the marks are read during the start-up.
    TrainerHome home(scheduler);
    home.startUp();
    ASSERT_TRUE(pumpEventsUntil([&] { return home._stagesLoaded->completed(); }));
    EXPECT_TRUE(home._sceneReviewMarks.empty());

    home._toggleSceneReview("builtin:-1");
    EXPECT_EQ(readWholeFile(storedFile("scene_review_marks.json")), R"(["builtin:-1"])");
    const auto kept = storedFilesStartingWith("scene_review_marks.json.unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readWholeFile(kept[0]), R"({"saved:IPSC Short": true})");
    // The test made this home itself, so it also disposes of it before the local goes out of
    // scope.
    home.dispose();
}

}  // namespace
}  // namespace tarvona
