/*
 * Tests writing and reading of whole files on disk: atomic replacement, a staged write that is
 * committed or dropped, moving an unreadable file aside, and a plain in-place write. Each test
 * works in its own folder under the current directory, which freshFolder clears first. The checks
 * look at the names left behind as well as the contents, since a stray temporary is a failure too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/file_store.h"

namespace tarvona {
namespace {
namespace fs = std::filesystem;

// Clears the folder but does not create it, so a test either relies on the write to make it or
// creates it itself. The name has to differ between tests, or one could delete another's files.
fs::path freshFolder(const std::string& name) {
    const fs::path folder = fs::current_path() / name;
    fs::remove_all(folder);
    return folder;
}

std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so sorting is what lets callers compare by
    // position.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileStore, AtomicWriteCreatesFolderReplacesTargetAndLeavesNoTemporary) {
    const fs::path folder = freshFolder("atomic");
    const fs::path target = folder / "deep" / "settings.json";
    ASSERT_TRUE(writeFileAtomically(target, "first"));
    ASSERT_TRUE(writeFileAtomically(target, "second", ".brightness.tmp"));
    EXPECT_EQ(readWholeFile(target), "second");
    EXPECT_EQ(entriesOf(target.parent_path()), std::vector<std::string>{"settings.json"});
}

TEST(FileStore, FailedWriteKeepsTheTargetAndRemovesTheTemporary) {
    const fs::path folder = freshFolder("failing");
    const fs::path target = folder / "stages.json";
    ASSERT_TRUE(writeFileAtomically(target, "kept"));
    // A folder in the way of the rename makes the commit fail.
    auto staged = StagedWrite::stage(folder / "blocked", "x", ".tmp");
    ASSERT_TRUE(staged);
    // A rename cannot put a file over an existing folder, so the failure comes at commit, after
    // the temporary was staged successfully.
    fs::create_directories(folder / "blocked" / "inside");
    EXPECT_FALSE(staged->commit());
    EXPECT_FALSE(fs::exists(folder / "blocked.tmp"));
    EXPECT_EQ(readWholeFile(target), "kept");
}

TEST(FileStore, StagedWriteDiscardedLeavesTargetUntouched) {
    const fs::path folder = freshFolder("staged");
    const fs::path target = folder / "stage_configurations.json";
    ASSERT_TRUE(writeFileAtomically(target, "old"));
    const std::string suffix = microsecondTemporarySuffix();
    {
        // The block ends staged's life without a commit, and that alone must remove the temporary.
        auto staged = StagedWrite::stage(target, "new", suffix);
        ASSERT_TRUE(staged);
        EXPECT_TRUE(fs::exists(target.string() + suffix));
    }
    EXPECT_FALSE(fs::exists(target.string() + suffix));
    EXPECT_EQ(readWholeFile(target), "old");
}

TEST(FileStore, UnreadableFileIsKeptAsideBeforeTheNextWrite) {
    const fs::path folder = freshFolder("unreadable");
    const fs::path target = folder / "session_history.json";
    fs::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the text is written before the
    // keeper moves the file.
    std::ofstream(target) << "{ broken";
    UnreadableFileKeeper keeper;
    keeper.noteUnreadable(target, "not JSON");
    ASSERT_TRUE(keeper.keepAsideBeforeWrite());
    ASSERT_TRUE(writeFileAtomically(target, "[]"));
    const auto names = entriesOf(folder);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "session_history.json");
    // A prefix test, because the rest of the name is not fixed here. The plain name is shorter
    // with the same start and therefore sorts first.
    EXPECT_EQ(names[1].rfind("session_history.json.unreadable-", 0), 0u);
    EXPECT_EQ(readWholeFile(folder / names[1]), "{ broken");
    // Only once: the next write replaces the new file normally.
    ASSERT_TRUE(keeper.keepAsideBeforeWrite());
    EXPECT_EQ(entriesOf(folder).size(), 2u);
}

TEST(FileStore, InPlaceWriteAndMissingRead) {
    const fs::path folder = freshFolder("inplace");
    EXPECT_FALSE(readWholeFile(folder / "missing.json"));
    ASSERT_TRUE(writeFileInPlace(folder / "shooter_profiles.json", "{}"));
    EXPECT_EQ(readWholeFile(folder / "shooter_profiles.json"), "{}");
}

}  // namespace
}  // namespace tarvona
