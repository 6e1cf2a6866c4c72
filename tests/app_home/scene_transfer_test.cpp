/*
 * Runs imports and exports of .tvscene packages through the home, its dialogs and the files on
 * disk. An import asks the file picker first and then shows its dialog; an export shows its dialog
 * first and then asks for the place. The native pickers are replaced by functions that answer from
 * fixture fields, so these must be set before the picker is reached. Each transfer that starts
 * ends with the callback, also when it is cancelled or fails, and until then the home turns
 * further transfers away. The failure tests compare lists, folders and settings to show that
 * nothing is left behind.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "app/l10n/tr_text.h"
#include "app/stage/core/stage_file.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/notification_bar.h"
#include "app/main/scene_transfer_dialogs.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home_screen.h"
#include "tests/app_home/home_fixture.h"
#include "tests/app_scene_package/scene_package_fixtures.h"

namespace tarvona {
namespace {

namespace fs = std::filesystem;
using testing::pumpEventsUntil;
using testing::waitForFileQueue;

// Shared by several tests: finding these same values at the far end shows that they travelled with
// the scene.
const SceneVisualSettings forestLight{0.4, 0.7, false};

// The general message for an import that fails while it is being stored; a package that is refused
// for its content has a message of its own.
std::string importFailure() {
    return "Nie udało się zaimportować sceny. Sprawdź plik i wolne miejsce na dysku. Biblioteka nie została "
           "zmieniona.";
}

// A started home in a root, with a folder of its own for package files; the
// native file dialogs are replaced by answers the test sets.
class SceneTransferTest : public testing::SettledHomeTest {
protected:
    // Removed with its contents when the fixture is destroyed, and separate from the app's
    // storage, so package files never count as installed ones.
    QTemporaryDir files;
    // No value stands for a cancelled file choice.
    std::optional<std::string> pickedFile;
    // No value stands for a cancelled choice of place, which is the state each test starts in.
    std::optional<std::string> saveLocation;
    QString suggestedName;
    bool finished = false;

    void SetUp() override {
        // Has to come first: the pickers below are replaced on the home that this leaves ready.
        testing::SettledHomeTest::SetUp();
        // Answers within the call and reads the field only then, so a test may change pickedFile
        // between two imports.
        home._scenePackageFilePicker = [this](auto done) { done(pickedFile); };
        home._scenePackageSaveLocationPicker = [this](const QString& suggested, auto done) {
            suggestedName = suggested;
            done(saveLocation);
        };
    }
    // Only builds the path and creates nothing; the case of the missing package relies on that.
    fs::path file(const std::string& name) const { return fs::path(files.path().toStdString()) / name; }
    // A package of the built-in stage name written to a file of its own.
    std::string packageFile(const std::string& stageName, const std::optional<SceneVisualSettings>& settings = {}) {
        const fs::path path = file(stageName + ".tvscene");
        testing::writeBytes(path, ScenePackageCodec::encodeNow(testing::builtInStage(stageName),
                                                               ScenePackageCatalog::builtIn(), settings));
        return path.string();
    }
    // Packs JSON that a test has altered by hand, to get packages with a chosen defect.
    std::string packageFileOf(const Json& package, const std::string& name) {
        const fs::path path = file(name);
        testing::writeBytes(path, testing::packed(package));
        return path.string();
    }
    template <typename Dialog>
    Dialog* openDialog() {
        // The dialog need not be open yet when the transfer call returns, so events are pumped
        // until one of the wanted type is on top. On a timeout the result is null, which callers
        // check.
        EXPECT_TRUE(pumpEventsUntil([&] { return qobject_cast<Dialog*>(root->dialogs()->top()) != nullptr; }));
        return qobject_cast<Dialog*>(root->dialogs()->top());
    }
    // Waits for the callback, then for writes still queued, and only then checks that the home is
    // free. A test that runs a second transfer has to clear finished first, or this returns too
    // early.
    void waitForTheEnd() {
        ASSERT_TRUE(pumpEventsUntil([&] { return finished; }));
        waitForFileQueue();
        EXPECT_FALSE(home._sceneTransferBusy);
    }
    // Empty while the bar is hidden, which is how a silent end is recognised.
    QString message() const { return root->notifications()->isShowing() ? root->notifications()->text() : QString(); }
    // Starts an import of file and answers its dialog with name (as typed).
    void importAs(const std::string& packagePath, const QString& name) {
        pickedFile = packagePath;
        home._importTrainingLibrary([this] { finished = true; });
        auto* dialog = openDialog<SceneImportDialog>();
        ASSERT_NE(dialog, nullptr);
        dialog->nameField()->setText(name);
        // click() does nothing on a disabled button, so a name the dialog does not allow would
        // make the wait below fail.
        dialog->importButton()->click();
        waitForTheEnd();
    }
    static std::vector<fs::path> installedFolders() {
        std::vector<fs::path> folders;
        std::error_code error;
        // With the error_code overload a folder that does not exist gives an empty loop instead of
        // an exception, so "nothing installed yet" is an empty list. The order of the entries is
        // not defined.
        for (const auto& entry : fs::directory_iterator(storedFile("imported-scenes"), error)) {
            folders.push_back(entry.path());
        }
        return folders;
    }
    std::optional<SceneVisualSettings> storedPictureSettings(const QString& key) {
        std::optional<SceneVisualSettings> found;
        bool loaded = false;
        // The store answers through a callback, so the result is collected in locals while events
        // are pumped. No value means there is no entry under the key.
        CameraCalibration::instance().visualSettingsStore().load(key, [&](std::optional<SceneVisualSettings> s) {
            found = s;
            loaded = true;
        });
        EXPECT_TRUE(pumpEventsUntil([&] { return loaded; }));
        return found;
    }
};

TEST_F(SceneTransferTest, AnImportOffersAFreeNameAndAddsTheStageLastWithoutChangingTheSelection) {
    // Neither the first nor the last stage, so a selection that is reset or moved to the new stage
    // would show.
    home._selectedStageIndex = 2;
    const std::size_t before = home._stages.size();
    pickedFile = packageFile("IPSC Short");
    home._importTrainingLibrary([this] { finished = true; });
    auto* dialog = openDialog<SceneImportDialog>();
    ASSERT_NE(dialog, nullptr);
    // The built-in stage already has the plain name, so the offer gets a suffix, and the numbering
    // starts at 2.
    EXPECT_EQ(dialog->nameField()->text(), "IPSC Short (import 2)");
    EXPECT_EQ(dialog->introduction()->text(),
              "Scena z pliku: IPSC Short. Tło i własne cele zostaną skopiowane do biblioteki aplikacji. Istniejące "
              "sceny pozostaną zachowane.");
    EXPECT_TRUE(dialog->takenNotice()->isHidden());
    dialog->importButton()->click();
    waitForTheEnd();

    ASSERT_EQ(home._stages.size(), before + 1);
    const StageConfiguration& added = home._stages.back();
    EXPECT_EQ(added.name, "IPSC Short (import 2)");
    EXPECT_FALSE(added.favorite);
    // The package's background is appended to the list as well, and the stage has to point to that
    // last entry.
    EXPECT_EQ(added.backgroundIndex, std::int64_t(home._backgrounds.size()) - 1);
    EXPECT_EQ(home._selectedStageIndex, 2);
    EXPECT_EQ(home._statusText, "zaimportowano scenę");
    EXPECT_EQ(message().toStdString(), "Dodano scenę „IPSC Short (import 2)”. Wybierz ją w Moje stage lub z listy "
                                       "scenariuszy. Plik .tvscene możesz już przenieść lub usunąć.");
    ASSERT_EQ(installedFolders().size(), 1u);
    // The source must lie in the folder made by the import, not beside the package, or moving the
    // package would break the scene.
    EXPECT_EQ(fs::path(home._backgrounds.back().source).parent_path(), installedFolders()[0]);
    const auto stored = readWholeFile(storedFile("stage_configurations.json"));
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find("IPSC Short (import 2)"), std::string::npos);

    // The same package again: the next number.
    finished = false;
    home._importTrainingLibrary([this] { finished = true; });
    dialog = openDialog<SceneImportDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameField()->text(), "IPSC Short (import 3)");
    // Closing the dialog without importing still calls the callback, which the wait needs.
    root->dialogs()->close(dialog);
    waitForTheEnd();
}

TEST_F(SceneTransferTest, TheImportDialogRefusesTakenBlankAndOverLongNames) {
    pickedFile = packageFile("IPSC Short");
    home._importTrainingLibrary([this] { finished = true; });
    auto* dialog = openDialog<SceneImportDialog>();
    ASSERT_NE(dialog, nullptr);
    // Names are compared without regard to case and outer spaces, so "  IPSC SHORT " counts as
    // taken. A blank name is not taken but still cannot be imported, so the notice stays hidden
    // while the button is disabled.
    const struct {
        QString typed;
        bool taken;
        bool allowed;
    } cases[] = {
        {"ipsc short", true, false},
        {"  IPSC SHORT ", true, false},
        {"", false, false},
        {"   ", false, false},
        {"Las", false, true},
        {"  Las  ", false, true},
    };
    for (const auto& c : cases) {
        // The notice and the button follow the text within this call, so no events are pumped
        // before the checks.
        dialog->nameField()->setText(c.typed);
        EXPECT_EQ(!dialog->takenNotice()->isHidden(), c.taken) << c.typed.toStdString();
        EXPECT_EQ(dialog->importButton()->isEnabled(), c.allowed) << c.typed.toStdString();
    }
    // The field itself cuts 200 characters to 160, so an over-long name becomes an allowed one
    // instead of being refused.
    dialog->nameField()->setText(QString(200, QLatin1Char('x')));
    EXPECT_EQ(dialog->nameField()->text().size(), 160);
    EXPECT_TRUE(dialog->importButton()->isEnabled());
    // Cancelling changes nothing and frees the home for the next transfer.
    root->dialogs()->close(dialog);
    waitForTheEnd();
    // Opening the dialog alone must leave nothing in the library.
    EXPECT_TRUE(installedFolders().empty());
}

TEST_F(SceneTransferTest, InEnglishTheDialogAndTheMessagesAreEnglish) {
    // Set before the import starts, so that the dialog is built in English.
    AppLanguage::choose("en");
    pickedFile = packageFile("IPSC Short");
    home._importTrainingLibrary([this] { finished = true; });
    auto* dialog = openDialog<SceneImportDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->introduction()->text(),
              "Scene from file: IPSC Short. The background and custom targets will be copied to the app library. "
              "Existing scenes will be kept.");
    dialog->nameField()->setText("Łąka");
    dialog->importButton()->click();
    waitForTheEnd();
    EXPECT_EQ(message().toStdString(), "Added scene “Łąka”. Choose it in My Stages or from the scenario list. You "
                                       "can now move or delete the .tvscene file.");
    EXPECT_EQ(home._stages.back().name, "Łąka");
}

TEST_F(SceneTransferTest, PictureSettingsTravelUnderTheChosenName) {
    importAs(packageFile("IPSC Short", forestLight), "  Las ");
    EXPECT_EQ(home._stages.back().name, "Las");
    // The trimmed name is used for the settings key too; with the typed spaces in it the entry
    // would not be found.
    EXPECT_EQ(storedPictureSettings("legacy:Las"), forestLight);
}

TEST_F(SceneTransferTest, AStageFileThatCannotBeWrittenUndoesTheWholeImport) {
    // A folder where the stage file should be: the write fails and the old lists stay.
    fs::create_directories(storedFile("stage_configurations.json") / "blocked");
    // Copies of both lists, since an import appends to each of them.
    const auto stages = home._stages;
    const auto backgrounds = home._backgrounds;
    importAs(packageFile("IPSC Short", forestLight), "Las");
    EXPECT_EQ(message().toStdString(), importFailure());
    EXPECT_EQ(home._stages, stages);
    EXPECT_EQ(home._backgrounds, backgrounds);
    EXPECT_EQ(home._statusText, "gotowy");
    // The settings entry and the installed folder are stored apart from the stage file, so the
    // undo has to remove them separately.
    EXPECT_EQ(storedPictureSettings("legacy:Las"), std::nullopt);
    EXPECT_TRUE(installedFolders().empty());
    // The folder is not empty, so a plain remove would fail.
    fs::remove_all(storedFile("stage_configurations.json"));
}

TEST_F(SceneTransferTest, ARefusedPackageShowsItsMessageAndChangesNothing) {
    // Packing and unpacking a real stage gives a valid package as JSON, so that each case differs
    // from it only by what is spoiled below.
    Json unknownType = testing::unpacked(ScenePackageCodec::encodeNow(
        testing::builtInStage("IPSC Short"), ScenePackageCatalog::builtIn(), std::nullopt));
    unknownType["targetTypes"][0]["name"] = "Tarcza z przyszłości";
    // This one carries the unknown type as well, yet its message is about the missing scene: that
    // is found first, before the dialog opens.
    Json noScene = unknownType;
    noScene.erase("scene");
    const fs::path garbage = file("garbage.tvscene");
    testing::writeBytes(garbage, QByteArray("not a package at all"));
    // An unknown target type is reported only after the import is confirmed, while the other three
    // cases fail before a dialog appears.
    const struct {
        std::string path;
        bool reachesTheDialog;
        std::string message;
    } cases[] = {
        {packageFileOf(unknownType, "unknown-type.tvscene"), true, "Brak obsługi celu „Tarcza z przyszłości”. Zaktualizuj aplikację."},
        {packageFileOf(noScene, "no-scene.tvscene"), false, "Plik sceny jest uszkodzony lub niekompletny."},
        {file("missing.tvscene").string(), false,
         "Nie można otworzyć paczki. Wybierz plik .tvscene wyeksportowany z TarvonaSystem."},
        {garbage.string(), false, "Nie można rozpakować paczki sceny: plik jest uszkodzony lub urwany."},
    };
    const auto stages = home._stages;
    for (const auto& c : cases) {
        finished = false;
        // Clears the message of the case before, which would otherwise still be showing.
        root->notifications()->dismiss();
        pickedFile = c.path;
        home._importTrainingLibrary([this] { finished = true; });
        if (c.reachesTheDialog) {
            auto* dialog = openDialog<SceneImportDialog>();
            ASSERT_NE(dialog, nullptr) << c.message;
            dialog->importButton()->click();
        }
        waitForTheEnd();
        EXPECT_EQ(message().toStdString(), c.message);
        EXPECT_EQ(home._stages, stages);
        EXPECT_TRUE(installedFolders().empty()) << c.message;
    }
}

TEST_F(SceneTransferTest, CancellingTheFileChoiceEndsSilently) {
    pickedFile.reset();
    home._importTrainingLibrary([this] { finished = true; });
    // The callback comes even though no file was chosen, and the home is free again.
    waitForTheEnd();
    EXPECT_TRUE(message().isEmpty());
    EXPECT_EQ(root->dialogs()->count(), 0);
}

TEST_F(SceneTransferTest, AnExportWritesTheStoredStageWhereTheShooterChose) {
    const auto ipsc = std::find_if(home._stages.begin(), home._stages.end(),
                                   [](const StageConfiguration& stage) { return stage.name == "IPSC Short"; });
    ASSERT_NE(ipsc, home._stages.end());
    home._selectedStageIndex = ipsc - home._stages.begin();
    bool stored = false;
    // Stored and waited for first, so that the export finds the picture settings under this
    // stage's key.
    CameraCalibration::instance().visualSettingsStore().update("legacy:IPSC Short", forestLight,
                                                               [&](WriteOutcome) { stored = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return stored; }));
    saveLocation = file("out/shared.tvscene").string();
    fs::create_directories(file("out"));
    // The chosen file already exists, so the export has to replace its contents for the package
    // below to be readable.
    testing::writeBytes(*saveLocation, QByteArray("an older file"));

    home._exportTrainingLibrary([this] { finished = true; });
    auto* dialog = openDialog<SceneExportDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->stageChoice()->count(), int(home._stages.size()));
    // The choice lists the stages in the home's order, so the selected index can be compared
    // directly.
    EXPECT_EQ(dialog->stageChoice()->currentIndex(), home._selectedStageIndex);
    dialog->chooseLocationButton()->click();
    waitForTheEnd();

    EXPECT_EQ(suggestedName, "IPSC Short.tvscene");
    EXPECT_EQ(message().toStdString(), "Zapisano scenę „IPSC Short”: " + *saveLocation +
                                           ". Ten plik możesz wysłać innej osobie.");
    // Reads the written file back, which checks the package itself and not just the message.
    const Json package = ScenePackageCodec::readNow(*saveLocation);
    EXPECT_EQ(package["scene"]["name"], "IPSC Short");
    EXPECT_EQ(package["visualSettings"], forestLight.toJson());
}

TEST_F(SceneTransferTest, AnExportEndsSilentlyWhenCancelledAndWithTheFixedMessageWhenItCannotWrite) {
    home._exportTrainingLibrary([this] { finished = true; });
    auto* dialog = openDialog<SceneExportDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->chooseLocationButton()->click();  // then the place is not chosen
    waitForTheEnd();
    EXPECT_TRUE(message().isEmpty());

    testing::writeBytes(file("not-a-folder"), QByteArray("x"));
    // The parent of this path is a plain file, so nothing can be created there.
    saveLocation = (file("not-a-folder") / "scene.tvscene").string();
    finished = false;
    home._exportTrainingLibrary([this] { finished = true; });
    dialog = openDialog<SceneExportDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->chooseLocationButton()->click();
    waitForTheEnd();
    EXPECT_EQ(message().toStdString(),
              "Nie udało się zapisać paczki. Sprawdź dostęp do obrazów i wybranego folderu.");
}

TEST_F(SceneTransferTest, OneTransferAtATime) {
    pickedFile = packageFile("IPSC Short");
    home._importTrainingLibrary([this] { finished = true; });
    auto* dialog = openDialog<SceneImportDialog>();
    ASSERT_NE(dialog, nullptr);
    bool secondFinished = false;
    // The import still holds the home while its dialog is open, so both calls return without a
    // dialog of their own.
    home._exportTrainingLibrary([&] { secondFinished = true; });
    home._importTrainingLibrary([&] { secondFinished = true; });
    EXPECT_EQ(root->dialogs()->count(), 1);
    EXPECT_EQ(root->dialogs()->top(), dialog);
    root->dialogs()->close(dialog);
    waitForTheEnd();
    // The refused calls are dropped, not queued: their callbacks do not come even after the first
    // transfer has ended.
    EXPECT_FALSE(secondFinished);
    // Free again: the next export opens its dialog.
    home._exportTrainingLibrary({});
    EXPECT_NE(openDialog<SceneExportDialog>(), nullptr);
}

}  // namespace
}  // namespace tarvona
