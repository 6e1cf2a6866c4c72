/*
 * Runs readStoredListFile() and readStoredFile() on real files in a folder below the working
 * directory. A missing file gives the default and leaves no note, whereas a file that exists but
 * cannot be read or decoded is noted in the UnreadableFileKeeper. The second function leaves it to
 * the caller's functions to decode the text and to judge whether it is damaged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/stage/core/stored_list_file.h"
#include "engine/core/json.h"

namespace tarvona {
namespace {
namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// Also sets the size limit through storeFileLimit(), which the oversized file below is built from.
constexpr StoreFileKind kind = StoreFileKind::profiles;

// A list of texts, or nothing for anything else.
std::optional<Names> decodeNames(std::string_view text) {
    const auto json = parseJson(text);
    if (!json || !json->is_array()) return std::nullopt;
    Names names;
    for (const Json& item : *json) {
        // One item of another type refuses the whole list, so a damaged file is not passed off as
        // a shorter list.
        if (!item.is_string()) return std::nullopt;
        names.push_back(item.get<std::string>());
    }
    return names;
}

fs::path freshFile(const std::string& name) {
    const fs::path folder = fs::current_path() / "stored-list-file";
    fs::create_directories(folder);
    // remove_all() because an earlier run may have left a folder under this name. A link is
    // removed itself, not what it points to.
    fs::remove_all(folder / name);
    return folder / name;
}

TEST(StoredListFile, MissingGivesAnEmptyListAndNotesNothing) {
    UnreadableFileKeeper keeper;
    const auto list = readStoredListFile<Names>(freshFile("missing.json"), kind, keeper, decodeNames);
    // An empty list inside the optional is a success; the empty optional is kept for files that
    // fail.
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
    EXPECT_FALSE(keeper.hasNoted());
}

TEST(StoredListFile, ADecodedFileGivesItsList) {
    const fs::path path = freshFile("names.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // read.
    std::ofstream(path) << R"(["Ala", "Ola"])";
    UnreadableFileKeeper keeper;
    EXPECT_EQ(readStoredListFile<Names>(path, kind, keeper, decodeNames), (Names{"Ala", "Ola"}));
    EXPECT_FALSE(keeper.hasNoted());
}

TEST(StoredListFile, AFileThatCannotBeDecodedOrReadIsNotedForKeepingAside) {
    const fs::path broken = freshFile("broken.json");
    std::ofstream(broken) << R"({"not": "a list"})";
    const fs::path folder = freshFile("folder.json");
    fs::create_directories(folder);
    const fs::path dangling = freshFile("dangling.json");
    // The link exists but its target does not. This must count as unreadable, not as missing.
    fs::create_symlink(fs::current_path() / "stored-list-file" / "nowhere", dangling);
    const fs::path pipe = freshFile("pipe.json");
    // Opening a pipe in the ordinary way waits for a writer, and there is none, so the reader must
    // refuse it without waiting.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A list that would decode, one byte over the kind's limit: refused unread.
    const fs::path large = freshFile("large.json");
    // Brackets and quotes add four characters: a limit of 1000 gives 997 + 4 = 1001.
    std::ofstream(large) << "[\"" << std::string(storeFileLimit(kind) - 3, 'a') << "\"]";
    for (const fs::path& path : {broken, folder, dangling, pipe, large}) {
        SCOPED_TRACE(path.filename().string());
        // A new keeper for each path, so a note from one file cannot stand in for the next.
        UnreadableFileKeeper keeper;
        EXPECT_FALSE(readStoredListFile<Names>(path, kind, keeper, decodeNames));
        EXPECT_TRUE(keeper.hasNoted());
    }
}

// The stage file's form: nothing when missing, and a result that is kept even
// when it tells the file is damaged.
TEST(StoredFile, TheCallerDecidesWhatMissingGivesAndWhatIsDamaged) {
    struct Read {
        bool readable = false;
        std::size_t length = 0;
    };
    // Gives a value even for absent text, so an empty result below can only be the default passed
    // in.
    const auto decode = [](const std::optional<std::string>& text) {
        return std::optional<Read>(Read{text.has_value(), text ? text->size() : 0});
    };
    // Reads through the optional without a check, which relies on decode giving a value each time.
    const auto damaged = [](const std::optional<Read>& read) { return !read->readable || read->length < 3; };

    UnreadableFileKeeper missingKeeper;
    EXPECT_FALSE(readStoredFile<std::optional<Read>>(freshFile("absent"), kind, missingKeeper, std::nullopt, decode, damaged));
    EXPECT_FALSE(missingKeeper.hasNoted());

    const fs::path shortFile = freshFile("short");
    std::ofstream(shortFile) << "ab";
    UnreadableFileKeeper shortKeeper;
    const auto read = readStoredFile<std::optional<Read>>(shortFile, kind, shortKeeper, std::nullopt, decode, damaged);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->readable);
    // Two characters are under the limit of three: the file is noted, yet its result still comes
    // back.
    EXPECT_EQ(read->length, 2u);
    EXPECT_TRUE(shortKeeper.hasNoted());

    const fs::path longFile = freshFile("long");
    std::ofstream(longFile) << "abcdef";
    UnreadableFileKeeper longKeeper;
    EXPECT_EQ(readStoredFile<std::optional<Read>>(longFile, kind, longKeeper, std::nullopt, decode, damaged)->length, 6u);
    EXPECT_FALSE(longKeeper.hasNoted());
}

}  // namespace
}  // namespace tarvona
