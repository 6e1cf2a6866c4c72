/*
 * Checks the visual settings of a scene, first as a JSON value and then as entries of one file
 * shared by several scenes. In memory, parsing gives either a complete settings value or nothing,
 * and writing gives a fixed key order that parses back to an equal value. The fixture then gives a
 * file test its own temporary folder, where load and update work by scene key. The last two tests
 * write faulty content there first, and tell a bad entry, which reads as absent, from a bad file,
 * which is kept under another name.
 */
#include "app/calibration/core/scene_visual_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/calibration/core/scene_visual_settings_file.h"
#include "engine/core/file_store.h"

namespace tarvona {
namespace {

TEST(SceneVisualSettings, FromJsonRefusesWhatItCannotTrust) {
    struct Case {
        const char* json;
        std::optional<SceneVisualSettings> expected;
    };
    // The accepted rows fix the limits: strength from 0 to 1 and brightness from 0.2 to 1, both
    // ends included. A missing or null paletteEnabled becomes true, but one of the wrong type
    // refuses the whole object, as does a number written as a string. Nothing is clamped:
    // brightness 1.2 gives nullopt, not 1.
    const Case cases[] = {
        {R"({"filterStrength": 0.3, "brightness": 0.9})", SceneVisualSettings{0.3, 0.9, true}},
        {R"({"filterStrength": 0, "brightness": 0.2, "paletteEnabled": false})", SceneVisualSettings{0, 0.2, false}},
        {R"({"filterStrength": 1, "brightness": 1, "paletteEnabled": null})", SceneVisualSettings{1, 1, true}},
        {R"({"filterStrength": 0.5, "brightness": 0.1})", std::nullopt},
        {R"({"filterStrength": 0.5, "brightness": 1.2})", std::nullopt},
        {R"({"filterStrength": -0.01, "brightness": 0.5})", std::nullopt},
        {R"({"filterStrength": 1.01, "brightness": 0.5})", std::nullopt},
        {R"({"filterStrength": 0.5, "brightness": 0.5, "paletteEnabled": "tak"})", std::nullopt},
        {R"({"filterStrength": "0.5", "brightness": 0.5})", std::nullopt},
        {R"({"brightness": 0.5})", std::nullopt},
        {R"([0.5, 0.5])", std::nullopt},
        {R"(null)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(SceneVisualSettings::fromJson(Json::parse(c.json)), c.expected);
    }
}

TEST(SceneVisualSettings, JsonFormHasTheThreeKeysInOrder) {
    const SceneVisualSettings settings{0.25, 0.8, false};
    EXPECT_EQ(compactJson(settings.toJson()), R"({"filterStrength":0.25,"brightness":0.8,"paletteEnabled":false})");
    EXPECT_EQ(SceneVisualSettings::fromJson(settings.toJson()), settings);
    EXPECT_EQ(settings.copyWith({.brightness = 0.3}), (SceneVisualSettings{0.25, 0.3, false}));
}

class SceneVisualSettingsFileTest : public ::testing::Test {
protected:
    // The process id and the test name keep runs side by side out of each other's folders, so
    // TearDown can delete the whole tree.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("visual-settings-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path path = folder / ".tarvona_system" / "scene_visual_settings.json";

    void TearDown() override { std::filesystem::remove_all(folder); }
    void writeRaw(const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string raw() const { return readWholeFile(path).value_or("<missing>"); }
    // Needs the settings folder to exist, because directory_iterator throws on a missing one; call
    // it after writeRaw or a successful update.
    int asideCount() const {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos) ++n;
        }
        return n;
    }
};

TEST_F(SceneVisualSettingsFileTest, UpdateKeepsOtherScenesAndWritesCompactJson) {
    SceneVisualSettingsFile file(path);
    EXPECT_EQ(file.load("legacy:A"), std::nullopt);  // missing file
    ASSERT_TRUE(file.update("legacy:A", SceneVisualSettings{0.5, 0.65, true}));
    ASSERT_TRUE(file.update("training:b_sessions", SceneVisualSettings{0.2, 1, false}));
    EXPECT_EQ(raw(), R"({"legacy:A":{"filterStrength":0.5,"brightness":0.65,"paletteEnabled":true},)"
                     R"("training:b_sessions":{"filterStrength":0.2,"brightness":1.0,"paletteEnabled":false}})");
    EXPECT_EQ(file.load("training:b_sessions"), (SceneVisualSettings{0.2, 1, false}));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    // Removing a key that was never stored succeeds and leaves the text byte for byte the same;
    // removing a stored one leaves the other scene's entry readable.
    const std::string before = raw();
    ASSERT_TRUE(file.update("legacy:missing", std::nullopt));
    EXPECT_EQ(raw(), before);
    ASSERT_TRUE(file.update("legacy:A", std::nullopt));
    EXPECT_EQ(file.load("legacy:A"), std::nullopt);
    EXPECT_EQ(file.load("training:b_sessions"), (SceneVisualSettings{0.2, 1, false}));
}

TEST_F(SceneVisualSettingsFileTest, AnInvalidEntryReadsAsAbsent) {
    // Brightness 1.2 is over the limit, so only legacy:A is lost. The file itself is a valid
    // object and therefore is not set aside.
    writeRaw(R"({"legacy:A":{"filterStrength":0.5,"brightness":1.2},"legacy:B":{"filterStrength":0.4,"brightness":0.7}})");
    SceneVisualSettingsFile file(path);
    EXPECT_EQ(file.load("legacy:A"), std::nullopt);
    EXPECT_EQ(file.load("legacy:B"), (SceneVisualSettings{0.4, 0.7, true}));
    EXPECT_EQ(asideCount(), 0);
}

TEST_F(SceneVisualSettingsFileTest, AnUnreadableFileIsKeptAsideBeforeItIsReplaced) {
    // Two ways to be unreadable: JSON cut off in the middle, and JSON that parses but is not an
    // object.
    for (const char* content : {R"({"legacy:A":{"filterStrength":0.5,"bri)", R"(["not", "an", "object"])"}) {
        SCOPED_TRACE(content);
        // Both rounds share one folder, so a copy left from the first would make the count 2 in
        // the second.
        std::filesystem::remove_all(folder);
        writeRaw(content);
        SceneVisualSettingsFile file(path);
        EXPECT_EQ(file.load("legacy:A"), std::nullopt);
        ASSERT_TRUE(file.update("legacy:B", SceneVisualSettings{0.4, 0.7, true}));
        EXPECT_EQ(asideCount(), 1);
        EXPECT_EQ(file.load("legacy:B"), (SceneVisualSettings{0.4, 0.7, true}));
        // The first update left a readable file behind, so a second one has nothing to keep aside
        // and the count stays at 1.
        ASSERT_TRUE(file.update("legacy:C", SceneVisualSettings{0.4, 0.7, true}));
        EXPECT_EQ(asideCount(), 1);
    }
}

}  // namespace
}  // namespace tarvona
