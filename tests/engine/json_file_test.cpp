#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "engine/core/json_file.h"

namespace tarvona {
namespace {
namespace fs = std::filesystem;

TEST(ParseJson, NestingDeeperThanTheLimitIsMalformed) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(parseJson(deep));
    const std::string deepObjects = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i) text += "{\"a\":";
        return text + "1" + std::string(100000, '}');
    }();
    EXPECT_FALSE(parseJson(deepObjects));

    const std::string atLimit = std::string(maxJsonDepth, '[') + std::string(maxJsonDepth, ']');
    EXPECT_TRUE(parseJson(atLimit));
    EXPECT_FALSE(parseJson("[" + atLimit + "]"));
    // Brackets inside strings do not count.
    EXPECT_TRUE(parseJson("{\"name\":\"" + std::string(1000, '[') + "\\\"\"}"));
}

struct FileCase {
    const char* name;
    JsonFileState state;
    bool validJson;
};

class JsonObjectFile : public ::testing::TestWithParam<FileCase> {
protected:
    // Lays down the case's content at path.
    static void lay(const std::string& name, const fs::path& path) {
        if (name == "missing") return;
        if (name == "directory") {
            fs::create_directories(path);
            return;
        }
        std::ofstream out(path, std::ios::binary);
        if (name == "badUtf8") out << "{\"name\":\"\xff\xfe\"}";
        if (name == "truncated") out << "{\"a\":";
        if (name == "notObject") out << "[1,2]";
        if (name == "good") out << "{\"b\":2,\"a\":1}";
    }
};

TEST_P(JsonObjectFile, TellsWhatIsThereAndNotesDamageForKeepAside) {
    const fs::path folder = fs::current_path() / "json-file" / GetParam().name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "settings.json";
    lay(GetParam().name, path);

    UnreadableFileKeeper keeper;
    const JsonFileRead read = readJsonObjectFile(path, &keeper);
    EXPECT_EQ(read.state, GetParam().state);
    EXPECT_EQ(read.validJson, GetParam().validJson);
    EXPECT_EQ(keeper.hasNoted(), read.damaged());
    if (read.isObject()) EXPECT_EQ(compactJson(read.object), "{\"b\":2,\"a\":1}");
    if (read.damaged()) {
        EXPECT_FALSE(read.error.empty());
        ASSERT_TRUE(keeper.keepAsideBeforeWrite());
        ASSERT_TRUE(writeFileAtomically(path, "{}"));
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            kept += entry.path().filename().string().rfind("settings.json.unreadable-", 0) == 0;
        }
        EXPECT_EQ(kept, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Contents, JsonObjectFile,
                         ::testing::Values(FileCase{"missing", JsonFileState::missing, false},
                                           FileCase{"directory", JsonFileState::unreadable, false},
                                           FileCase{"badUtf8", JsonFileState::malformed, false},
                                           FileCase{"truncated", JsonFileState::malformed, false},
                                           FileCase{"notObject", JsonFileState::malformed, true},
                                           FileCase{"good", JsonFileState::object, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvona
