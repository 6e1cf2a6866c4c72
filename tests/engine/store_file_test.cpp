/*
 * Checks the size limit of each kind of store file and the answer for a path where nothing exists.
 * The limit test runs once per kind, writing a real file under the current directory, reading it
 * at its limit and again one byte over.
 */
#include "engine/core/store_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tarvona {
namespace {
namespace fs = std::filesystem;

// The name serves as both file name and test name suffix, so it has to be unique and made of
// characters that GoogleTest accepts.
struct LimitCase {
    const char* name;
    StoreFileKind kind;
    std::uintmax_t limit;
};

class StoreFileLimit : public ::testing::TestWithParam<LimitCase> {};

// Each kind reads a file of exactly its limit and refuses one byte more unread.
TEST_P(StoreFileLimit, AFileAtTheLimitIsReadAndOneByteMoreIsRefused) {
    EXPECT_EQ(storeFileLimit(GetParam().kind), GetParam().limit);
    const fs::path folder = fs::current_path() / "store-file-limit";
    fs::create_directories(folder);
    const fs::path path = folder / GetParam().name;
    {
        // The block closes the stream, so that all bytes have reached the file before it is read.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << std::string(GetParam().limit, 'a');
    }
    const StoreFileRead atLimit = readStoreFile(path, GetParam().kind);
    ASSERT_TRUE(atLimit.read());
    EXPECT_EQ(atLimit.bytes.size(), GetParam().limit);

    // The unnamed stream closes at the end of this statement, so the extra byte is in the file for
    // the next read.
    std::ofstream(path, std::ios::binary | std::ios::app) << 'a';
    const StoreFileRead over = readStoreFile(path, GetParam().kind);
    EXPECT_EQ(over.state, StoreFileRead::State::unreadable);
    EXPECT_TRUE(over.bytes.empty());
    EXPECT_EQ(over.reason, "larger than " + std::to_string(GetParam().limit) + " bytes");
    fs::remove(path);
}

constexpr std::uintmax_t kB = 1024;
constexpr std::uintmax_t MB = 1024 * kB;

INSTANTIATE_TEST_SUITE_P(Kinds, StoreFileLimit,
                         ::testing::Values(LimitCase{"settings", StoreFileKind::settings, 256 * kB},
                                           LimitCase{"profiles", StoreFileKind::profiles, 1 * MB},
                                           LimitCase{"history", StoreFileKind::history, 16 * MB},
                                           LimitCase{"stageFile", StoreFileKind::stageFile, 8 * MB},
                                           LimitCase{"sceneSession", StoreFileKind::sceneSession, 4 * MB}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing file is an ordinary state, kept apart from unreadable, and must leave stderr empty.
TEST(StoreFile, NothingAtThePathIsMissingAndLogsNothing) {
    ::testing::internal::CaptureStderr();
    const StoreFileRead read = readStoreFile(fs::current_path() / "no-such-store.json", StoreFileKind::settings);
    EXPECT_EQ(read.state, StoreFileRead::State::missing);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace tarvona
