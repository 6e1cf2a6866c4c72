/*
 * Tests the depth limit of the JSON parser and how reading a settings file reports what it finds.
 * For each FileCase, lay puts the content or obstacle at the path, readJsonObjectFile classifies
 * it and may note it with the keeper, and the test compares state, log and note. If the file is
 * damaged, the test goes on to the next save: the keeper moves the old file aside, then an atomic
 * write takes its place. Standard error is captured separately for the two steps, so that each log
 * line is tied to its cause.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // With 100000 levels, a parser that recurses without a limit could use up the stack.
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
    // One level more than the depth just accepted, so maxJsonDepth itself is the last one allowed.
    EXPECT_FALSE(parseJson("[" + atLimit + "]"));
    // Brackets inside strings do not count.
    EXPECT_TRUE(parseJson("{\"name\":\"" + std::string(1000, '[') + "\\\"\"}"));
}

struct FileCase {
    const char* name;
    JsonFileState state;
    // True in just one row, notObject, where the text parses but its top level is an array; rows
    // read as an object expect false as well.
    bool validJson;
    // The reason in the log line of a refused file, or nothing when the read logs none.
    const char* refusal = nullptr;
};

// A JSON object of exactly size bytes.
std::string objectOfSize(std::uintmax_t size) { return "{\"a\":\"" + std::string(size - 8, 'x') + "\"}"; }

class JsonObjectFile : public ::testing::TestWithParam<FileCase> {
protected:
    // Lays down the case's content at path.
    static void lay(const std::string& name, const fs::path& path) {
        if (name == "missing") return;
        if (name == "directory") {
            fs::create_directories(path);
            return;
        }
        if (name == "pipe") {
            // Opening a pipe for reading normally blocks until a writer comes, so the reader must
            // recognise the file type without waiting, or this case hangs.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            return;
        }
        if (name == "danglingLink") {
            // The link exists though its target does not, so the case expects unreadable and not
            // missing.
            fs::create_symlink(path.parent_path() / "nowhere", path);
            return;
        }
        const std::uintmax_t limit = storeFileLimit(StoreFileKind::settings);
        // Opening creates the file, so a name that none of the checks below knows leaves an empty
        // one.
        std::ofstream out(path, std::ios::binary);
        if (name == "badUtf8") out << "{\"name\":\"\xff\xfe\"}";
        if (name == "truncated") out << "{\"a\":";
        if (name == "notObject") out << "[1,2]";
        if (name == "good") out << "{\"b\":2,\"a\":1}";
        // The text around the x characters takes 8 bytes, so at the limit of 262144 there are
        // 262136 of them; a file one byte longer is refused.
        if (name == "atTheLimit") out << objectOfSize(limit);
        if (name == "overTheLimit") out << objectOfSize(limit + 1);
        if (name == "noPermission") {
            out << "{}";
            out.close();
            fs::permissions(path, fs::perms::none);
        }
    }
};

// The lines of a captured log.
std::vector<std::string> linesOf(const std::string& log) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    // A line counts only once its newline is found; a tail without one is dropped.
    for (auto end = log.find('\n'); end != std::string::npos; start = end + 1, end = log.find('\n', start)) {
        lines.push_back(log.substr(start, end - start));
    }
    return lines;
}

TEST_P(JsonObjectFile, TellsWhatIsThereAndNotesDamageForKeepAside) {
    const fs::path folder = fs::current_path() / "json-file" / GetParam().name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "settings.json";
    lay(GetParam().name, path);
    // name is a C string, so one side is made a std::string to compare text and not addresses.
    if (GetParam().name == std::string("noPermission") && ::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop the superuser";
    }

    UnreadableFileKeeper keeper;
    ::testing::internal::CaptureStderr();
    const JsonFileRead read = readJsonObjectFile(path, &keeper);
    const std::vector<std::string> readLog = linesOf(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(read.state, GetParam().state);
    EXPECT_EQ(read.validJson, GetParam().validJson);
    // The note must exist exactly when the read counts as damaged: without it the next save would
    // overwrite the old content, and a needless one would move a good file away.
    EXPECT_EQ(keeper.hasNoted(), read.damaged());
    if (read.isObject() && GetParam().name == std::string("good")) EXPECT_EQ(compactJson(read.object), "{\"b\":2,\"a\":1}");
    // One line for a refused file, with its path and why; none for a file that was read.
    if (GetParam().refusal) {
        ASSERT_EQ(readLog.size(), 1u);
        EXPECT_EQ(readLog[0], "refused to read " + path.string() + ": " + GetParam().refusal);
    } else {
        EXPECT_TRUE(readLog.empty());
    }
    if (read.damaged()) {
        EXPECT_FALSE(read.error.empty());
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(keeper.keepAsideBeforeWrite());
        const std::vector<std::string> asideLog = linesOf(::testing::internal::GetCapturedStderr());
        ASSERT_EQ(asideLog.size(), 1u);
        // The start and the end of the line are compared separately, since the text after
        // .unreadable- is not fixed here.
        EXPECT_EQ(asideLog[0].rfind("kept the unreadable file " + path.string() + " aside as " + path.string() +
                                        ".unreadable-",
                                    0),
                  0u);
        EXPECT_TRUE(asideLog[0].ends_with("(" + read.error + ")")) << asideLog[0];
        // The path must be free by now: in the directory case, a folder still there would block
        // the rename.
        ASSERT_TRUE(writeFileAtomically(path, "{}"));
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            kept += entry.path().filename().string().rfind("settings.json.unreadable-", 0) == 0;
        }
        EXPECT_EQ(kept, 1);
    }
}

// GoogleTest wants these names unique and made of letters, digits and underscores, hence
// danglingLink without a space. Each name also has to match a branch in lay.
INSTANTIATE_TEST_SUITE_P(Contents, JsonObjectFile,
                         ::testing::Values(FileCase{"missing", JsonFileState::missing, false},
                                           FileCase{"directory", JsonFileState::unreadable, false,
                                                    "a folder, not a regular file"},
                                           FileCase{"pipe", JsonFileState::unreadable, false,
                                                    "a pipe (FIFO), not a regular file"},
                                           FileCase{"danglingLink", JsonFileState::unreadable, false,
                                                    "No such file or directory"},
                                           FileCase{"noPermission", JsonFileState::unreadable, false,
                                                    "Permission denied"},
                                           FileCase{"overTheLimit", JsonFileState::unreadable, false,
                                                    "larger than 262144 bytes"},
                                           FileCase{"atTheLimit", JsonFileState::object, false},
                                           FileCase{"badUtf8", JsonFileState::malformed, false},
                                           FileCase{"truncated", JsonFileState::malformed, false},
                                           FileCase{"notObject", JsonFileState::malformed, true},
                                           FileCase{"good", JsonFileState::object, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvona
