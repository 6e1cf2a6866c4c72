/*
 * Checks that the include rule holds in the real source tree, and that the checker itself can tell
 * wrong includes from right ones. The first test reads the tree named by an environment variable;
 * the fixture builds a small tree under the home folder, one file per case, and looks for each
 * file in the checker's report.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/house/include_layers.h"

namespace tarvona::house {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + '\n';
    return text;
}

TEST(IncludeDirection, TheSourceTreeIncludesOnlyDownwards) {
    const char* source = std::getenv("TARVONA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const auto upward = upwardIncludes(source);
    EXPECT_TRUE(upward.empty()) << "includes that point up or sideways:\n" << joined(upward);
}

class IncludeDirectionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test process has a fresh home of its own.
        _root = std::filesystem::path(std::getenv("HOME")) / "include-layers";
        std::filesystem::remove_all(_root);
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    void write(const std::string& file, const std::string& include) {
        std::filesystem::create_directories((_root / file).parent_path());
        // The angle-bracket include must be ignored, and the odd spaces around the second # show
        // that the checker still recognises such a line.
        std::ofstream(_root / file) << "#pragma once\n#include <vector>\n  #  include \"" << include << "\"\n";
    }

    std::filesystem::path _root;
};

TEST_F(IncludeDirectionFixture, EachKindOfWrongIncludeIsReported) {
    struct Case {
        const char* file;
        const char* include;
        bool reported;
    };
    const Case cases[] = {
        {"app/ui/a.h", "app/main/trainer_home.h", true},            // up
        {"app/ui/b.h", "app/l10n/tr_text.h", false},                // down
        {"app/steel_arena/c.h", "app/challenges/d.h", true},        // sideways
        {"app/main/e.h", "host/detection/core/detector.h", true},   // through the wall
        {"host/f.h", "app/stage/core/stage_file.h", true},          // through the wall
        {"host/g.h", "engine/core/letter_case.h", false},           // the shared engine
        {"app/new_folder/h.h", "app/ui/app_theme.h", true},         // a folder without a layer
        {"app/scene/i.h", "app/scene/core/arena_session.h", false}, // its own folder
    };
    for (const auto& c : cases) write(c.file, c.include);
    const auto upward = upwardIncludes(_root);
    for (const auto& c : cases) {
        // A line of the report starts with its file, so the name and the arrow are enough to find
        // it, also for new_folder, where the report names the folder instead of the include.
        const bool reported = joined(upward).find(std::string(c.file) + " -> ") != std::string::npos;
        EXPECT_EQ(reported, c.reported) << c.file << " including " << c.include;
    }
}

}  // namespace
}  // namespace tarvona::house
