/*
 * Runs the settings stores against real files and checks what they write, what they load and what
 * they remember. Loads and saves go through loadNow and saveNow, which wait for the asynchronous
 * answer. The thread through the tests is the relation of file and memory: current() changes when
 * a save succeeds and stays put when settings are refused or a write fails. A load leaves an
 * unusable file alone, and the next save moves it aside before writing.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "app/animated_drills/drill_store.h"
#include "app/challenges/challenge_store.h"
#include "app/clay_range/clay_settings_store.h"
#include "app/sport_scenes/sport_settings_store.h"
#include "app/walk_route/patrol_store.h"
#include "tests/app_game_settings/settings_files.h"

namespace tarvona {
namespace {

namespace fs = std::filesystem;
using testing::fileNames;
using testing::fileText;
using testing::loadNow;
using testing::saveNow;
using testing::writeText;

class GameSettingsStoreTest : public ::testing::Test {
protected:
    // The "Documents" folder is not created here, so a first save into it has to make the folder
    // itself.
    fs::path path(const char* name) const { return fs::path(folder.path().toStdString()) / "Documents" / name; }

    QTemporaryDir folder;
};

TEST_F(GameSettingsStoreTest, EachStoreLiesInTheGameSettingsFolderUnderItsOwnName) {
    // HOME must be set in the test environment, since the expected paths are built from it.
    const std::string documents = std::string(std::getenv("HOME")) + "/Documents/TarvonaSystem/";
    EXPECT_EQ(DrillStore::local(DrillKind::command)->file(), documents + "drill_command_settings.json");
    EXPECT_EQ(ChallengeStore::local(ChallengeKind::cascade)->file(), documents + "challenge_cascade_settings.json");
    EXPECT_EQ(ClaySettingsStore::local()->file(), documents + "clay_range_settings.json");
    // The same store type serves two games, told apart by the file name alone.
    EXPECT_EQ(ClaySettingsStore::sportingClays()->file(), documents + "sporting_clays_settings.json");
    EXPECT_EQ(SportSettingsStore::local(SportKind::duel)->file(), documents + "sport_duel_settings.json");
    EXPECT_EQ(PatrolStore::local()->file(), documents + "forest_patrol_settings.json");
}

TEST_F(GameSettingsStoreTest, ASaveWritesTheCompactMapThatTheNextLoadReads) {
    DrillStore store(path("drill.json"));
    DrillSettings settings;
    settings.rounds = 7;
    // Assigned as an integer, yet stored as 20.0, since the field is real.
    settings.limit = 20;
    ASSERT_TRUE(saveNow(store, settings));
    EXPECT_EQ(fileText(path("drill.json")),
              R"({"rounds":7,"limit":20.0,"travel":3.0,"hold":3.0,"size":1.0,"snow":true,"random":true,)"
              R"("voice":true,"volume":0.8,"rule":"mixed"})");
    EXPECT_EQ(fileNames(path("drill.json").parent_path()), std::vector<std::string>{"drill.json"}) << "no .tmp left";
    // A second store has no memory of the save, so the values it returns must come from the file.
    DrillStore reader(path("drill.json"));
    const auto loaded = loadNow(reader);
    ASSERT_TRUE(loaded.settings) << loaded.error;
    EXPECT_EQ(*loaded.settings, settings);
}

// Without a file the drill and walk stores give what they saved last; the others
// always give the defaults.
TEST_F(GameSettingsStoreTest, AMissingFileGivesTheLastSavedOrTheDefaultsAsTheStoreKeeps) {
    DrillStore drills(path("drill.json"));
    PatrolStore walks(path("walk.json"));
    ChallengeStore challenges(path("challenge.json"));
    ClaySettingsStore clays(path("clay.json"));
    SportSettingsStore sports(path("sport.json"));
    // Nothing has been saved yet, so the stores that keep their last settings also start from the
    // defaults.
    EXPECT_EQ(*loadNow(drills).settings, DrillSettings{});
    EXPECT_EQ(*loadNow(walks).settings, PatrolSettings{});

    const DrillSettings drill{.rounds = 9};
    const PatrolSettings walk{.shots = 99};
    const ChallengeSettings challenge{.length = 4};
    const ClaySettings clay{.count = 40};
    const SportSettings sport{.limit = 120};
    ASSERT_TRUE(saveNow(drills, drill));
    ASSERT_TRUE(saveNow(walks, walk));
    ASSERT_TRUE(saveNow(challenges, challenge));
    ASSERT_TRUE(saveNow(clays, clay));
    ASSERT_TRUE(saveNow(sports, sport));
    // The files go away after the saves, which leaves the stores' memory as the only place that
    // still holds the values.
    for (const char* name : {"drill.json", "walk.json", "challenge.json", "clay.json", "sport.json"}) {
        fs::remove(path(name));
    }
    EXPECT_EQ(*loadNow(drills).settings, drill);
    EXPECT_EQ(*loadNow(walks).settings, walk);
    EXPECT_EQ(*loadNow(challenges).settings, ChallengeSettings{});
    EXPECT_EQ(*loadNow(clays).settings, ClaySettings{});
    EXPECT_EQ(*loadNow(sports).settings, SportSettings{});
    EXPECT_EQ(challenges.current(), challenge) << "what was saved is still known";
}

struct BadFile {
    const char* text;
    // Empty where the wording is not fixed; some error text is required even then.
    const char* error;  // the start of the load's error
};

// The first three texts are a list, a cut-off object and an empty file. The last is a complete map
// whose limit of 9.9 is out of range, so the reader's own message must come through the store.
TEST_F(GameSettingsStoreTest, AnUnusableFileFailsToLoadAndStaysAsItWas) {
    for (const BadFile& bad : {BadFile{"[1, 2]", ""}, BadFile{"{\"rounds\": ", ""}, BadFile{"", ""},
                               BadFile{R"({"limit": 9.9, "size": 1, "speed": 1, "transition": 3, "release": 0.6,)"
                                       R"( "cue": 0.8, "length": 6, "random": true})",
                                       "Nieprawidłowe ustawienia sceny"}}) {
        writeText(path("challenge.json"), bad.text);
        ChallengeStore store(path("challenge.json"));
        const auto loaded = loadNow(store);
        EXPECT_FALSE(loaded.settings) << bad.text;
        EXPECT_FALSE(loaded.error.empty());
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test; an empty prefix fits any error.
        EXPECT_EQ(loaded.error.rfind(bad.error, 0), 0u) << loaded.error;
        EXPECT_EQ(fileText(path("challenge.json")), bad.text);
        // Loading alone makes no copy aside; that happens when a save replaces the file.
        EXPECT_EQ(fileNames(path("challenge.json").parent_path()).size(), 1u);
    }
}

TEST_F(GameSettingsStoreTest, InvalidSettingsAreRefusedWithTheReadersTextAndNothingIsWritten) {
    SportSettingsStore sports(path("sport.json"));
    SportSettings sport;
    // 0 appears twice and 5 is missing, so this is not a rearrangement of 0 to 5.
    sport.order = {0, 0, 1, 2, 3, 4};
    const WriteOutcome refused = saveNow(sports, sport);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error, "Kolejność: każda liczba 1–6 dokładnie raz");
    EXPECT_FALSE(fs::exists(path("sport.json")));

    PatrolStore walks(path("walk.json"));
    const PatrolSettings saved{.speed = 2};
    ASSERT_TRUE(saveNow(walks, saved));
    // The gap range is upside down, 7 above 6. The check comes before the write, so the file from
    // the save above must survive.
    const WriteOutcome invalid = saveNow(walks, PatrolSettings{.gapMin = 7, .gapMax = 6});
    EXPECT_EQ(invalid.error, "Nieprawidłowe ustawienia patrolu");
    EXPECT_EQ(walks.current(), saved) << "the last saved settings stay";
    EXPECT_EQ(*loadNow(walks).settings, saved);
}

TEST_F(GameSettingsStoreTest, AFailedWriteKeepsTheLastSavedSettings) {
    writeText(path("blocker"), "a file where a folder should be");
    // The path runs through a plain file, so its folder cannot be created and the write fails
    // although the settings are valid.
    DrillStore store((path("blocker") / "drill.json").string());
    const WriteOutcome outcome = saveNow(store, DrillSettings{.rounds = 3});
    EXPECT_FALSE(outcome);
    EXPECT_EQ(store.current(), DrillSettings{});
    EXPECT_EQ(fileText(path("blocker")), "a file where a folder should be");
}

// A damaged file is kept aside before a save replaces it, whatever made it unusable.
TEST_F(GameSettingsStoreTest, ASaveKeepsAnUnusableFileAsideAndAValidOneIsSimplyReplaced) {
    // Three ways to be unusable: text that does not parse, JSON that is not an object, and an
    // object that the clay reader refuses, here with 25.0 for an integer and keys missing.
    for (const char* damaged : {"{\"mode\": \"targets\", ", "[]", R"({"mode": "targets", "count": 25.0})"}) {
        // A fresh folder for each pass keeps the count of two files below exact.
        const QTemporaryDir home;
        const fs::path file = fs::path(home.path().toStdString()) / "clay.json";
        writeText(file, damaged);
        ClaySettingsStore store(file.string());
        EXPECT_FALSE(loadNow(store).settings);
        ASSERT_TRUE(saveNow(store, ClaySettings{.count = 30}));
        const auto names = fileNames(file.parent_path());
        ASSERT_EQ(names.size(), 2u) << damaged;
        // "clay.json" is a prefix of the name kept aside, so it sorts first.
        EXPECT_EQ(names[0], "clay.json");
        EXPECT_EQ(names[1].rfind("clay.json.unreadable-", 0), 0u) << names[1];
        // The file kept aside must hold the damaged text byte for byte.
        EXPECT_EQ(fileText(file.parent_path() / names[1]), damaged);
        EXPECT_EQ(loadNow(store).settings->count, 30);
    }
    const fs::path valid = path("clay.json");
    ClaySettingsStore store(valid.string());
    ASSERT_TRUE(saveNow(store, ClaySettings{.count = 30}));
    // The second save finds a readable file and replaces it, so no copy is left beside it.
    ASSERT_TRUE(saveNow(store, ClaySettings{.count = 31}));
    EXPECT_EQ(fileNames(valid.parent_path()), std::vector<std::string>{"clay.json"});
    EXPECT_EQ(loadNow(store).settings->count, 31);
}

}  // namespace
}  // namespace tarvona
