/*
 * Covers the shooter profiles: adding one through the name dialog, choosing one, reading them at
 * start-up, and exchanging them with the session history through a JSON file. Most tests act on
 * the settled home of the fixture and then compare its memory with the decoded files; the start-up
 * test builds fresh homes, because the file must exist before they start. Imports go through an
 * injected picker, so no file dialog opens. Changes are written through the file queue, which a
 * test has to let finish before it reads a file.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>

#include "app/l10n/app_language.h"
#include "app/l10n/tr_text.h"
#include "app/stage/core/profiles_exchange.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/simple_name_dialog.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home_screen.h"
#include "engine/core/file_store.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::drainEvents;
using testing::pumpEventsUntil;
using testing::waitForFileQueue;

SessionRecord runWithShots(std::string id, int shots, RecordTime finishedAt, std::string scenario = "Stage") {
    SessionRecord record;
    record.id = std::move(id);
    record.scenarioName = std::move(scenario);
    record.finishedAt = finishedAt;
    // Only the number is set, which is enough where records need shots in order to be kept.
    for (int i = 1; i <= shots; ++i) record.shots.push_back(ShotRow{.number = i});
    return record;
}

ShooterProfile profileNamed(std::string id, std::string name) {
    ShooterProfile profile;
    profile.id = std::move(id);
    profile.name = std::move(name);
    return profile;
}

// A home in a root, started and settled, with an exchange file to import.
class ShooterProfilesTest : public testing::SettledHomeTest {
protected:
    SimpleNameDialog* openNameDialog() {
        auto* dialog = qobject_cast<SimpleNameDialog*>(root->dialogs()->top());
        // Gives null when the top dialog is of another type. An ASSERT cannot be used in a
        // function that returns a value, so callers check the pointer before they use it.
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Imports a file with the given contents through the injected picker.
    void importContents(const std::string& contents) {
        // Lies beside the storage root and not in it, so the file is never among the home's own;
        // each import overwrites it.
        const std::filesystem::path file = std::filesystem::path(storage_paths::storageRoot()).parent_path() / "in.json";
        ASSERT_TRUE(writeFileInPlace(file, contents));
        // Answers at once with the path. The path is captured by value because the picker stays
        // set in the home after this helper returns.
        home._jsonFilePicker = [file](std::function<void(std::optional<std::string>)> done) { done(file.string()); };
        bool finished = false;
        home._importProfilesAndHistory([&] { finished = true; });
        // The callback comes for invalid contents too, so rejected imports can be waited for in
        // the same way.
        ASSERT_TRUE(pumpEventsUntil([&] { return finished; }));
    }
    // Empty when the file is missing or cannot be decoded, so a comparison equal to the list in
    // memory also proves that the file was written.
    static std::optional<std::vector<ShooterProfile>> storedProfiles() {
        const auto text = readWholeFile(storedFile("shooter_profiles.json"));
        if (!text) return std::nullopt;
        return decodeShooterProfiles(*text);
    }
};

TEST_F(ShooterProfilesTest, UnderEnglishTheNameDialogSpeaksEnglishAndProposesAnEnglishName) {
    AppLanguage::choose("en");
    drainEvents();
    home._addShooterProfile();
    SimpleNameDialog* dialog = openNameDialog();
    ASSERT_NE(dialog, nullptr);
    // Gathers the field's proposal, the non-empty labels and the button texts, so one Polish text
    // left over would show. Sorting makes the check independent of the order of the child widgets.
    QStringList shown{dialog->field()->text()};
    for (const TrText* text : dialog->findChildren<TrText*>()) {
        if (!text->text().isEmpty()) shown << text->text();
    }
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) shown << button->text();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"ADD", "CANCEL", "New shooter profile", "Profile name", "Shooter 2"}));
    // The language is chosen through a static call and not on this home, so Polish is put back for
    // whatever runs next.
    AppLanguage::choose("pl");
    drainEvents();
}

TEST_F(ShooterProfilesTest, AddingProposesTheNextNumberStoresTheTrimmedNameAndSelectsIt) {
    EXPECT_EQ(home._selectedShooter(), ShooterProfile::defaultProfile());
    home._addShooterProfile();
    SimpleNameDialog* dialog = openNameDialog();
    ASSERT_NE(dialog, nullptr);
    // The proposed number is one more than the count of profiles: the default one is there, so 2.
    EXPECT_EQ(dialog->field()->text(), "Strzelec 2");
    EXPECT_TRUE(dialog->field()->hasFocus());
    dialog->field()->setText(" Ala ");
    // Found by object name, which holds in either language.
    dialog->findChild<QPushButton*>("add")->click();
    drainEvents();
    ASSERT_EQ(home._shooterProfiles.size(), 2u);
    EXPECT_EQ(home._selectedProfileIndex, 1);
    EXPECT_EQ(home._selectedShooter().name, "Ala");
    // The id has to be filled in here, since a stored profile without one is dropped when it is
    // read back.
    EXPECT_FALSE(home._selectedShooter().id.empty());
    waitForFileQueue();
    EXPECT_EQ(storedProfiles(), home._shooterProfiles);

    // Cancelled, or a blank name: nothing changes.
    for (const char* action : {"cancel", "add"}) {
        home._addShooterProfile();
        SimpleNameDialog* next = openNameDialog();
        ASSERT_NE(next, nullptr);
        // Still 3 in the second round, because the cancelled first round added nothing.
        EXPECT_EQ(next->field()->text(), "Strzelec 3");
        // Trims to an empty name, so even the add button must leave the list alone.
        next->field()->setText("   ");
        next->findChild<QPushButton*>(action)->click();
        drainEvents();
        EXPECT_EQ(home._shooterProfiles.size(), 2u) << action;
    }
}

TEST_F(ShooterProfilesTest, StoredProfilesReplaceTheDefaultOnlyWhenOneIsUsable) {
    // In the first case one entry of three is usable, and its name is trimmed. The others hold an
    // entry without an id, an object where a list belongs, and a name of the wrong type; each
    // leaves the single default profile.
    const struct {
        const char* contents;
        std::size_t count;
        const char* firstName;
    } cases[] = {
        {R"([{"id": " a ", "name": " Ala "}, {"name": "no id"}, 7])", 1, "Ala"},
        {R"([{"name": "no id"}])", 1, "Strzelec"},
        {R"({"id": "a"})", 1, "Strzelec"},
        {R"([{"id": "a", "name": 5}])", 1, "Strzelec"},
    };
    for (const auto& c : cases) {
        store("shooter_profiles.json", c.contents);
        // A home of its own, since the profiles are read at start-up and the fixture's home has
        // already started.
        TrainerHome fresh(scheduler);
        // Beyond the end of the list in each case, so the name below is found only if the index is
        // brought into range.
        fresh._selectedProfileIndex = 9;
        fresh.startUp();
        waitForFileQueue();
        ASSERT_EQ(fresh._shooterProfiles.size(), c.count) << c.contents;
        EXPECT_EQ(fresh._selectedShooter().name, c.firstName) << c.contents;
        fresh.dispose();
    }
}

TEST_F(ShooterProfilesTest, ExportWritesVersionProfilesAndSessionsAndImportMergesWithMemoryWinning) {
    const RecordTime now = recordTimeNow();
    // Shares its id with a run in the import below but differs in scenario name and shots, which
    // tells afterwards whose copy was kept.
    home._sessions = {runWithShots("shared", 2, now - std::chrono::hours(1), "memory")};
    bool exported = false;
    home._exportProfilesAndHistory([&] { exported = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return exported; }));
    EXPECT_EQ(home._statusText, "eksport profili");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(storage_paths::storageRoot())) {
        if (entry.path().filename().string().starts_with("profiles_history_")) files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    const Json written = Json::parse(*readWholeFile(files[0]));
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    // The order is part of the check: a JSON type that sorted its keys would put "profiles" first.
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "profiles", "sessions"}));
    EXPECT_EQ(written["version"], 1);

    // The imported "shared" is newer and has more shots, but the copy in memory still wins.
    // "other" is unknown to the home and is added; at two hours old it sorts behind the one from
    // an hour ago.
    importContents(encodeProfilesExchange(
        {profileNamed("b", "Bartek"), profileNamed("c", "Celina")},
        {runWithShots("shared", 5, now, "imported"), runWithShots("other", 1, now - std::chrono::hours(2))}));
    EXPECT_EQ(home._statusText, "import profili");
    // The imported profiles take the place of the default one; had they been added to it there
    // would be three.
    ASSERT_EQ(home._shooterProfiles.size(), 2u);
    EXPECT_EQ(home._selectedProfileIndex, 0);
    EXPECT_EQ(home._selectedShooter().name, "Bartek");
    ASSERT_EQ(home._sessions.size(), 2u);
    EXPECT_EQ(home._sessions[0].id, "shared");
    EXPECT_EQ(home._sessions[0].scenarioName, "memory");
    EXPECT_EQ(home._sessions[1].id, "other");
    // Profiles, then the history, are written.
    EXPECT_EQ(storedProfiles(), home._shooterProfiles);
    // Read without a further wait, so the import must have finished its writes before it called
    // back.
    EXPECT_EQ(decodeSessionHistory(*readWholeFile(storedFile("session_history.json"))), home._sessions);
}

TEST_F(ShooterProfilesTest, ImportsWithoutUsableContentChangeOnlyWhatTheyCarry) {
    home._shooterProfiles.push_back(profileNamed("x", "Xawery"));
    // Neither the default list nor the first index, so an import that replaced the profiles or
    // reset the choice would be noticed.
    home._selectedProfileIndex = 1;
    // Profiles without an id and sessions without shots: only the status changes.
    importContents(R"({"profiles": [{"name": "Bez id"}], "sessions": [{"id": "s", "shots": []}]})");
    EXPECT_EQ(home._statusText, "import profili");
    EXPECT_EQ(home._shooterProfiles.size(), 2u);
    EXPECT_EQ(home._selectedProfileIndex, 1);
    EXPECT_TRUE(home._sessions.empty());

    // Invalid content does nothing at all.
    for (const char* invalid : {"[1]", "not json", R"({"profiles": [{"id": 5}]})", R"({"sessions": {}})"}) {
        // The import above has changed the status, so it is set back to show that a rejected file
        // leaves it alone.
        home._statusText = "gotowy";
        importContents(invalid);
        EXPECT_EQ(home._statusText, "gotowy") << invalid;
        EXPECT_EQ(home._shooterProfiles.size(), 2u) << invalid;
    }
}

TEST_F(ShooterProfilesTest, AnExportThatCannotBeWrittenLeavesTheStatus) {
    const std::filesystem::path root = storage_paths::storageRoot();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root.parent_path());
    ASSERT_TRUE(writeFileInPlace(root, "not a folder"));
    bool exported = false;
    home._exportProfilesAndHistory([&] { exported = true; });
    // The export calls back although nothing could be written.
    ASSERT_TRUE(pumpEventsUntil([&] { return exported; }));
    EXPECT_EQ(home._statusText, "gotowy");
    std::filesystem::remove(root);
}

TEST_F(ShooterProfilesTest, SelectionIsClampedIntoTheList) {
    home._shooterProfiles = {profileNamed("a", "A"), profileNamed("b", "B")};
    // With two profiles 5 becomes 1 and -3 becomes 0, while 1 is kept.
    for (const auto& [asked, selected] : {std::pair{5, 1}, {-3, 0}, {1, 1}}) {
        home._selectShooterProfile(asked);
        EXPECT_EQ(home._selectedProfileIndex, selected) << asked;
    }
    // Set past the selecting method on purpose: reading the chosen shooter has to limit the index
    // as well, here from 7 to the last profile.
    home._selectedProfileIndex = 7;
    EXPECT_EQ(home._selectedShooter().name, "B");
}

}  // namespace
}  // namespace tarvona
