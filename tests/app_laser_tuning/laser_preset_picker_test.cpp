/*
 * Drives the preset picker as a user would and checks the list it shows, the settings it puts in
 * force and the JSON file it keeps under the home folder. A test usually writes the file first,
 * opens the picker, waits for its asynchronous read, then chooses or saves through the widgets.
 * Choosing a preset changes the shared detection runtime and writes nothing, while saving writes
 * the file and leaves the runtime alone. Since reads and writes answer later, checks that
 * something did not happen first drain the file tasks.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "app/calibration/laser_tuning_panel.h"
#include "app/l10n/tr_text.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/simple_name_dialog.h"
#include "engine/core/file_store.h"
#include "tests/app_laser_tuning/tuning_panel_fixture.h"

namespace tarvona::testing {
namespace {

namespace fs = std::filesystem;
using Settings = LaserDetectionSettings;

// The built-in names, in the order the picker lists them; presets from the file follow.
constexpr const char* indoor = "Czerwony laser / indoor";
constexpr const char* outdoor = "Czerwony laser / outdoor";
constexpr const char* bright = "Czerwony laser / projektor jasny";

class LaserPresetPickerTest : public TuningPanelFixture {
protected:
    static void writePresetFile(const std::string& text) {
        // An output stream does not create folders, so the parent must exist first.
        fs::create_directories(fs::path(LaserPresetPicker::_file()).parent_path());
        // The temporary stream is closed at the end of the statement, so the whole text is on disk
        // before a picker is opened.
        std::ofstream(LaserPresetPicker::_file()) << text;
    }
    LaserPresetPicker* openPicker() {
        auto* picker = show<LaserPresetPicker>();
        // A non-fatal check, because a fatal one cannot be used in a function that returns a
        // value; after a timeout the picker is still returned.
        EXPECT_TRUE(pumpEventsUntil([&] { return !picker->loading(); }));
        return picker;
    }
    static std::vector<std::string> names(const LaserPresetPicker* picker) {
        std::vector<std::string> list;
        for (const auto& preset : picker->presets()) list.push_back(preset->profileName);
        return list;
    }
    SimpleNameDialog* nameDialog() {
        SimpleNameDialog* dialog = nullptr;
        // The condition also assigns, so the dialog found by the last poll is the one returned. It
        // stays null if no name dialog comes to the top in time, which callers must check.
        pumpEventsUntil([&] { return (dialog = qobject_cast<SimpleNameDialog*>(root->dialogs()->top())) != nullptr; });
        return dialog;
    }
    // Saves the live settings under name through the dialog, waiting for the write to answer.
    void saveAs(LaserPresetPicker* picker, const QString& name) {
        picker->saveButton()->click();
        SimpleNameDialog* dialog = nameDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->field()->setText(name);
        dialog->confirmButton()->click();
        // A refused name also closes the dialog, so this wait ends for accepted, refused and
        // failed saves alike; the message tells them apart. A fatal failure here leaves only this
        // helper, and the calling test goes on.
        ASSERT_TRUE(pumpEventsUntil([&] { return root->dialogs()->count() == 0 && !picker->saving(); }));
    }
    // The file must exist and hold valid JSON, since neither is checked here.
    static Json storedFile() { return Json::parse(*readWholeFile(LaserPresetPicker::_file())); }
};

TEST_F(LaserPresetPickerTest, TheFileAddsToAndReplacesTheBuiltInPresets) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        std::vector<std::string> presets;
        std::size_t checked;  // the position whose numbers are checked
        double minArea;
    };
    // An entry whose name matches a listed preset replaces it in place, and a new name goes to the
    // end. Blank and missing names both turn into the indoor name, so both entries replace the
    // first preset and the later one wins with 10. For "Mój" given twice, the first entry fixes
    // the position and the second the numbers, 12, while the bare 5 between them is skipped. 999
    // is clamped to 160.
    const Case cases[] = {
        {"no file", nullptr, {indoor, outdoor, bright}, 0, 4},
        {"stored outdoor",
         R"({"profiles": [{"name": "Czerwony laser / outdoor", "minArea": 50}]})",
         {indoor, outdoor, bright},
         1,
         50},
        {"legacy name",
         R"({"profiles": [{"profileName": "Stary", "minArea": 7}]})",
         {indoor, outdoor, bright, "Stary"},
         3,
         7},
        {"blank name",
         R"({"profiles": [{"name": "  ", "minArea": 9}, {"minArea": 10}]})",
         {indoor, outdoor, bright},
         0,
         10},
        {"one name twice",
         R"({"profiles": [{"name": "Mój", "minArea": 11}, 5, {"name": "Inny"}, {"name": "Mój", "minArea": 12}]})",
         {indoor, outdoor, bright, "Mój", "Inny"},
         3,
         12},
        {"numbers clamped",
         R"({"profiles": [{"name": "Duży", "minArea": 999}]})",
         {indoor, outdoor, bright, "Duży"},
         3,
         160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case wrote; removing a file that is not there is no error.
        fs::remove(LaserPresetPicker::_file());
        if (c.file) writePresetFile(c.file);
        LaserPresetPicker* picker = openPicker();
        EXPECT_EQ(names(picker), c.presets);
        EXPECT_EQ(picker->presets().at(c.checked)->minArea, c.minArea);
        EXPECT_FALSE(picker->message().has_value());
        EXPECT_EQ(picker->choice()->count(), int(c.presets.size()));
        // No entry is selected after loading, so the placeholder is what the user sees.
        EXPECT_EQ(picker->choice()->currentIndex(), -1);
        EXPECT_EQ(picker->choice()->placeholderText(), "Wczytaj zestaw");
        // Each case needs a new picker, because the file is read when one opens. Draining lets the
        // old page go before the next is shown.
        root->routes()->pop();
        drainEvents();
    }
}

TEST_F(LaserPresetPickerTest, TheFileFollowsTheLaserFolderRule) {
    EXPECT_EQ(LaserPresetPicker::_file(), std::string(getenv("HOME")) + "/.tarvona_system/laser_profiles.json");
}

TEST_F(LaserPresetPickerTest, AFileOfTheWrongShapeIsIgnoredQuietly) {
    // All three texts are valid JSON without a list under profiles. They count as having no
    // presets and give no message, unlike text that cannot be parsed.
    for (const char* text : {R"([1, 2])", R"({"profiles": {"name": "x"}})", R"({"other": []})"}) {
        SCOPED_TRACE(text);
        writePresetFile(text);
        LaserPresetPicker* picker = openPicker();
        EXPECT_EQ(names(picker), (std::vector<std::string>{indoor, outdoor, bright}));
        EXPECT_FALSE(picker->message().has_value());
        root->routes()->pop();
        drainEvents();
    }
}

TEST_F(LaserPresetPickerTest, ChoosingAPresetPutsItInForceAsItIs) {
    LaserPresetPicker* picker = openPicker();
    // Qt emits activated only for a choice by the user, not when code sets the index, so the
    // signal is sent by hand. Index 2 is the bright projector set.
    Q_EMIT picker->choice()->activated(2);
    // The built-in object itself is put in force, not a copy of it.
    EXPECT_EQ(LaserDetectionRuntime::instance().settings(), Settings::brightProjector());
    EXPECT_EQ(picker->messageText()->text(),
              "Wczytano: Czerwony laser / projektor jasny. Zapisz dla sceny, jeśli chcesz zachować zmianę.");
    // Lets a write that was queued by mistake reach the disk, so that the missing files prove
    // something.
    drainFileTasks();
    EXPECT_FALSE(fs::exists(LaserPresetPicker::_file()));
    EXPECT_FALSE(fs::exists(LaserTuningStore::file()));
}

TEST_F(LaserPresetPickerTest, UnderEnglishThePresetsAndTheLoadedLineAreEnglish) {
    AppLanguage::choose("en");
    LaserPresetPicker* picker = openPicker();
    EXPECT_EQ(picker->choice()->itemText(0), "Red laser / indoor");
    Q_EMIT picker->choice()->activated(0);
    EXPECT_EQ(picker->messageText()->text(),
              "Loaded: Red laser / indoor. Save for the scene if you want to keep the change.");
}

TEST_F(LaserPresetPickerTest, ASavedPresetComesLastAndTheLiveNameStays) {
    writePresetFile(R"({"profiles": [{"name": "Wczesny", "minArea": 20}]})");
    // 33 differs from the indoor default of 4, so the stored number shows that the live settings
    // were saved and not a built-in set.
    LaserDetectionRuntime::instance().setSettings(Settings::indoor()->copyWith({.minArea = 33}));
    const auto live = LaserDetectionRuntime::instance().settings();
    LaserPresetPicker* picker = openPicker();
    saveAs(picker, "  Hala 2  ");
    EXPECT_EQ(picker->message(), "Zestaw zapisany. Zapis dla sceny wykonasz osobno na dole panelu.");
    EXPECT_EQ(names(picker), (std::vector<std::string>{indoor, outdoor, bright, "Wczesny", "Hala 2"}));
    EXPECT_EQ(picker->choice()->count(), 5);
    // The saved copy got the new name, but the runtime still holds the same object with its old
    // name.
    EXPECT_EQ(LaserDetectionRuntime::instance().settings(), live);

    const Json file = storedFile();
    ASSERT_EQ(file.size(), 1u);
    // The file receives the whole list: three built-in presets, the one read earlier and the new
    // one.
    ASSERT_EQ(file["profiles"].size(), 5u);
    EXPECT_EQ(file["profiles"][0], Settings::indoor()->toJson());
    EXPECT_EQ(file["profiles"][3]["name"], "Wczesny");
    EXPECT_EQ(file["profiles"][4]["name"], "Hala 2");
    EXPECT_EQ(file["profiles"][4]["minArea"], 33);
    // The line break and two spaces show that the file is written indented.
    EXPECT_NE(readWholeFile(LaserPresetPicker::_file())->find("\n  \"profiles\""), std::string::npos);
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(fs::exists(LaserPresetPicker::_file() + ".tmp"));
}

TEST_F(LaserPresetPickerTest, NamesAreComparedExactlyAfterTrimming) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    // The first name equals a built-in one once its outer spaces are gone, so it is refused. The
    // second differs only in the case of one letter and is accepted.
    const Case cases[] = {
        {" Czerwony laser / indoor ", false},
        {"czerwony laser / indoor", true},
        {"Czerwony laser / outdoor", false},
    };
    LaserPresetPicker* picker = openPicker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Taken anew for each case, because an accepted name stays in the list for the cases after
        // it.
        const std::size_t before = picker->presets().size();
        saveAs(picker, c.typed);
        EXPECT_EQ(picker->presets().size(), before + (c.accepted ? 1 : 0));
        EXPECT_EQ(picker->message(), c.accepted ? "Zestaw zapisany. Zapis dla sceny wykonasz osobno na dole panelu."
                                                : "Ta nazwa już istnieje. Wpisz inną nazwę zestawu.");
    }
}

TEST_F(LaserPresetPickerTest, ANameOfSpacesCannotBeConfirmedAndLongNamesAreCut) {
    LaserPresetPicker* picker = openPicker();
    picker->saveButton()->click();
    SimpleNameDialog* dialog = nameDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->maxLength(), 80);
    dialog->field()->setText("    ");
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    // The Return key must not get past the disabled button, so the dialog is still open
    // afterwards.
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    drainEvents();
    EXPECT_EQ(root->dialogs()->count(), 1);
    // The four spaces are still in the field, so only 76 of the 90 letters fit below the limit of
    // 80.
    QTest::keyClicks(dialog->field(), QString(90, QChar('a')));
    EXPECT_EQ(dialog->field()->text().size(), 80);
    root->dialogs()->closeTop();
    drainEvents();
    drainFileTasks();
    EXPECT_FALSE(fs::exists(LaserPresetPicker::_file()));
}

TEST_F(LaserPresetPickerTest, ReopeningTheManualSectionReadsTheFileAgainWithoutTheMessage) {
    auto* panel = show<LaserTuningPanel>(QString("legacy:A"), QString("A"), [] {});
    panel->manualSection()->setExpanded(true);
    panel->presetSection()->setExpanded(true);
    LaserPresetPicker* picker = panel->presetPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(pumpEventsUntil([&] { return !picker->loading(); }));
    Q_EMIT picker->choice()->activated(1);
    ASSERT_TRUE(picker->message().has_value());
    // The picker stays while only its own section closes.
    panel->presetSection()->setExpanded(false);
    EXPECT_EQ(panel->presetPicker(), picker);

    // The file changes while the first picker still exists; its list came from the earlier read,
    // so a new read is needed to see this preset.
    writePresetFile(R"({"profiles": [{"name": "Nowy z pliku"}]})");
    panel->manualSection()->setExpanded(false);
    panel->manualSection()->setExpanded(true);
    // Opening the manual section is not enough: the preset section inside it must be opened too
    // before its picker is used.
    panel->presetSection()->setExpanded(true);
    // The picker is asked for again, because the earlier pointer must not be used once the manual
    // section has closed.
    LaserPresetPicker* again = panel->presetPicker();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(pumpEventsUntil([&] { return !again->loading(); }));
    EXPECT_FALSE(again->message().has_value());
    EXPECT_EQ(names(again).back(), "Nowy z pliku");
}

TEST_F(LaserPresetPickerTest, AnUnreadableFileIsReportedAndKeptAsideByTheNextSave) {
    writePresetFile("{ to nie jest JSON");
    LaserPresetPicker* picker = openPicker();
    EXPECT_EQ(picker->message(), "Nie udało się odczytać zapisanych zestawów.");
    EXPECT_EQ(names(picker), (std::vector<std::string>{indoor, outdoor, bright}));
    saveAs(picker, "Po awarii");
    EXPECT_EQ(picker->message(), "Zestaw zapisany. Zapis dla sceny wykonasz osobno na dole panelu.");
    // Three built-in presets and the new one; nothing is taken over from the unreadable text.
    EXPECT_EQ(storedFile()["profiles"].size(), 4u);
    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(LaserPresetPicker::_file()).parent_path())) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and accepts any ending after it.
        if (name.rfind("laser_profiles.json.unreadable-", 0) == 0) {
            ++keptAside;
            // The text put aside must be the original, unchanged, so a user could still repair it
            // by hand.
            EXPECT_EQ(readWholeFile(entry.path()), "{ to nie jest JSON");
            fs::remove(entry.path());
        }
    }
    EXPECT_EQ(keptAside, 1);
}

TEST_F(LaserPresetPickerTest, AFailedWriteLeavesTheListAsItWas) {
    LaserPresetPicker* picker = openPicker();
    // Copied into a string, because the pointer from getenv may no longer hold once setenv has
    // run.
    const std::string home = getenv("HOME");
    const std::string blocked = home + "/blocked-presets";
    fs::create_directories(blocked);
    // A plain file takes the name of the folder the picker needs, so the folder cannot be made and
    // the write fails, even for a user whom file permissions would not stop.
    std::ofstream(blocked + "/.tarvona_system") << "x";
    // Changed only after the picker has done its read, so just the save meets the blocked folder.
    setenv("HOME", blocked.c_str(), 1);
    saveAs(picker, "Nie zapisze się");
    // Put back after saveAs has waited for the answer; doing it earlier could let the write
    // succeed.
    setenv("HOME", home.c_str(), 1);
    fs::remove_all(blocked);
    EXPECT_EQ(picker->message(), "Nie udało się zapisać zestawu.");
    EXPECT_EQ(names(picker), (std::vector<std::string>{indoor, outdoor, bright}));
    EXPECT_TRUE(picker->saveButton()->isEnabled());
}

TEST_F(LaserPresetPickerTest, AnAnswerAfterThePickerIsGoneChangesNothing) {
    writePresetFile(R"({"profiles": [{"name": "Późny"}]})");
    // Shown directly and not through openPicker, which would wait for the very read that must
    // still be pending.
    show<LaserPresetPicker>();
    // Gone before its read answers: the answer is dropped (the sanitizer sees any touch of the picker).
    root->routes()->pop();
    drainEvents();
    // The read finishes here, and the next drain delivers its answer to a picker that no longer
    // exists.
    drainFileTasks();
    drainEvents();
    EXPECT_EQ(LaserDetectionRuntime::instance().settings(), Settings::indoor());
}

}  // namespace
}  // namespace tarvona::testing
