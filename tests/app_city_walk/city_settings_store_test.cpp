/*
 * Drives a CitySettingsStore against a file in a temporary folder and compares both the loaded
 * value and the exact text on disk. The fixture gives each test a fresh folder, so no settings
 * file exists until a test saves or writes one. A load answers through a callback, so the fixture
 * pumps events until the answer has come, while saves hand back their outcome directly.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/city_walk/city_settings_store.h"
#include "tests/app_game_settings/settings_files.h"

namespace tarvona {
namespace {

using testing::fileText;
using testing::writeText;

class CitySettingsStoreTest : public ::testing::Test {
protected:
    // The store's own load, which logs its failures.
    SettingsLoad<CitySessionSettings> load() {
        // Empty means that no answer has come yet, which a failed load must not be mistaken for; a
        // failure is an answer too.
        std::optional<SettingsLoad<CitySessionSettings>> result;
        store.load([&](SettingsLoad<CitySessionSettings> loaded) { result = std::move(loaded); });
        EXPECT_TRUE(testing::pumpEventsUntil([&] { return result.has_value(); }));
        return result ? *result : SettingsLoad<CitySessionSettings>::failed("no answer");
    }

    QTemporaryDir temporary;
    // Members are built in the order declared: the path needs the temporary folder and the store
    // needs the path, so these three must keep their order.
    std::filesystem::path path = std::filesystem::path(temporary.path().toStdString()) / "city_walk_settings.json";
    CitySettingsStore store{path.string()};
};

TEST_F(CitySettingsStoreTest, TheLocalFileLiesInTheGameSettingsFolder) {
    EXPECT_EQ(CitySettingsStore::local()->file(), gameSettingsFile("city_walk_settings.json"));
}

TEST_F(CitySettingsStoreTest, AMissingFileGivesTheDefaultsEvenAfterASave) {
    const auto first = load();
    ASSERT_TRUE(first.settings) << first.error;
    EXPECT_EQ(*first.settings, CitySessionSettings{});

    ASSERT_TRUE(testing::saveNow(store, CitySessionSettings{}));
    EXPECT_EQ(fileText(path), R"({"mode":"shots","shots":30,"minutes":3.0})");

    const CitySessionSettings saved{CitySessionMode::time, 12, 2.5};
    ASSERT_TRUE(testing::saveNow(store, saved));
    // The number of shots is written even in a run by time, so switching the mode back does not
    // lose it.
    EXPECT_EQ(fileText(path), R"({"mode":"time","shots":12,"minutes":2.5})");
    EXPECT_EQ(*load().settings, saved);

    std::filesystem::remove(path);
    const auto afterDelete = load();
    ASSERT_TRUE(afterDelete.settings) << afterDelete.error;
    EXPECT_EQ(*afterDelete.settings, CitySessionSettings{}) << "the store keeps no copy of what it saved";
}

TEST_F(CitySettingsStoreTest, ADamagedFileFailsTheLoadOnceInTheLogAndStaysAsItWas) {
    struct Case {
        const char* what;
        const char* text;
        const char* error;  // nullptr: any reason
    };
    // The third text is well-formed JSON, but its 0 shots break the settings' own rules, so that
    // case alone expects an exact message.
    for (const Case& c : {Case{"broken JSON", R"({"mode":"shots",)", nullptr}, Case{"a list", "[30, 3.0]", nullptr},
                          Case{"a bad value", R"({"mode":"time","shots":0,"minutes":3.0})",
                               "Nieprawidłowe ustawienia sesji"}}) {
        writeText(path, c.text);
        ::testing::internal::CaptureStderr();
        const auto loaded = load();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(loaded.settings) << c.what;
        EXPECT_FALSE(loaded.error.empty()) << c.what;
        if (c.error) {
            EXPECT_EQ(loaded.error, c.error) << c.what;
        }
        EXPECT_NE(log.find(path.string()), std::string::npos) << c.what << ": " << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.what << ": " << log;
        EXPECT_EQ(fileText(path), c.text) << c.what;
        EXPECT_EQ(testing::fileNames(path.parent_path()), std::vector<std::string>{"city_walk_settings.json"})
            << c.what << ": nothing kept aside or written by a load";
    }
}

TEST_F(CitySettingsStoreTest, InvalidSettingsAreRefusedAndNothingIsWritten) {
    // Zero shots is refused with the same message that a load gives for it.
    const WriteOutcome outcome = testing::saveNow(store, CitySessionSettings{CitySessionMode::shots, 0, 3.0});
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.error, "Nieprawidłowe ustawienia sesji");
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tarvona
