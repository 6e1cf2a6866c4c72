/*
 * Tests the command line of tvs-screenshot at two levels. parseScreenshotArguments is called
 * directly for accepted and refused arguments, where it returns a request or throws
 * ScreenshotUsageError, without starting a process. The program itself is run to check the size
 * and background of the plain root picture and the exit codes: 0 for a written picture, 2 for
 * refused arguments and 1 for an output that cannot be written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools_screenshot/screenshot_tool.h"
#include "tools/qt/screenshot/screenshot_arguments.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

struct SizeCase {
    const char* size;
    const char* language;
    QSize expected;
};

class ScreenshotSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ScreenshotSizes, TheRootIsWrittenAtTheAskedSize) {
    const auto run = runScreenshot({"--size", GetParam().size, "--language", GetParam().language});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.picture.size(), GetParam().expected);
    // The root's dark background fills the picture.
    EXPECT_EQ(run.picture.pixel(2, 2), 0xFF070B0Du);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotSizes,
                         ::testing::Values(SizeCase{"1920x1080", "pl", {1920, 1080}},
                                           SizeCase{"1280x720", "en", {1280, 720}}));

TEST(ScreenshotArguments, ARunOfAStageIsReadWithItsOptions) {
    const ScreenshotRequest request = parseScreenshotArguments({"--size", "1280x720", "--language", "en", "--stage",
                                                                "Bill Drill", "--shots", "3", "--seconds", "1.5",
                                                                "out.png"});
    EXPECT_EQ(request.size, QSize(1280, 720));
    EXPECT_EQ(request.languageCode, "en");
    // The lines below dereference the screen, so the test must stop when the parser found none.
    ASSERT_TRUE(request.screen);
    EXPECT_EQ(request.screen->first, ScreenshotKind::stage);
    EXPECT_EQ(request.screen->second, "Bill Drill");
    // Values stay text as typed and names lose their dashes. The map sorts by name, so "seconds"
    // comes first although --shots was given first.
    EXPECT_EQ(request.options, (std::map<std::string, std::string>{{"seconds", "1.5"}, {"shots", "3"}}));
    EXPECT_EQ(request.output, "out.png");
}

// The reason is just a part of the expected message, so the rest of the wording can change without
// touching the table.
struct RefusedCase {
    std::vector<std::string> arguments;
    const char* says;
};

class ScreenshotRefusals : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ScreenshotRefusals, BadUsageIsRefusedWithItsReason) {
    try {
        parseScreenshotArguments(GetParam().arguments);
        // Reached when the parser returns instead of throwing; without this line an accepted bad
        // argument would pass the test.
        ADD_FAILURE() << "the arguments were accepted";
    } catch (const ScreenshotUsageError& error) {
        EXPECT_THAT(error.message, ::testing::HasSubstr(GetParam().says));
    }
}

// Apart from the case about a missing output file, the cases name one, so that its absence is not
// the reason for the refusal. Some values sit just past a limit: 1001 shots against 0..1000, or a
// width of 0. The case with both --view and --stage also has an unknown view name, yet expects the
// clash to be reported, which fixes the order of the two checks.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ScreenshotRefusals,
    ::testing::Values(
        RefusedCase{{"--view", "no-such-view", "shot.png"}, "unknown view name \"no-such-view\""},
        RefusedCase{{"--stage", "No Such Stage", "shot.png"}, "unknown stage name \"No Such Stage\""},
        RefusedCase{{"--dialog", "no-such-dialog", "shot.png"}, "unknown dialog name"},
        RefusedCase{{"--colour", "red", "shot.png"}, "unknown option --colour"},
        RefusedCase{{"--size", "0x10", "shot.png"}, "--size takes WxH"},
        RefusedCase{{"--size", "1920", "shot.png"}, "--size takes WxH"},
        RefusedCase{{"--size", "1920x1080px", "shot.png"}, "--size takes WxH"},
        RefusedCase{{"--size", "16385x10", "shot.png"}, "--size takes WxH"},
        RefusedCase{{"--language", "de", "shot.png"}, "--language takes pl or en"},
        RefusedCase{{"shot.png", "--language"}, "--language needs a value"},
        RefusedCase{{"--size", "640x480"}, "no output file"},
        RefusedCase{{"one.png", "two.png"}, "more than one output file"},
        RefusedCase{{"--view", "no-such-view", "--stage", "Bill Drill", "shot.png"}, "only one of --view"},
        RefusedCase{{"--shots", "3", "shot.png"}, "--shots needs --stage or --scene"},
        RefusedCase{{"--stage", "Bill Drill", "--shots", "2.5", "shot.png"}, "--shots takes a whole number 0..1000"},
        RefusedCase{{"--stage", "Bill Drill", "--shots", "1001", "shot.png"}, "--shots takes a whole number"},
        RefusedCase{{"--stage", "Bill Drill", "--seconds", "0", "shot.png"}, "--seconds takes seconds above 0"},
        RefusedCase{{"--stage", "Bill Drill", "--seconds", "nan", "shot.png"}, "--seconds takes seconds"}));

// A refusal exits 2 before anything is drawn and lists the names the tool knows.
TEST(Screenshot, ARefusalExitsTwoAndListsTheNames) {
    const auto run = runScreenshot({"--view", "no-such-view"});
    // Code 2 sets a refusal apart from a render or a write that fails, which gives 1.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.picture.isNull());
    EXPECT_TRUE(run.errors.contains("unknown view name \"no-such-view\"")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("--view names:")) << run.errors.toStdString();
}

TEST(Screenshot, AnUnwritableOutputExitsOne) {
    // The test starts the tool itself, because runScreenshot would add its own writable path as a
    // second output file.
    QTemporaryDir folder;
    // A file where the output's folder should be.
    QFile blocker(folder.filePath("blocker"));
    // Opening for writing creates the file. With a plain file in the place of a folder,
    // "blocker/shot.png" cannot be created, whatever rights the user running the test has.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcess tool;
    // The arguments are well formed, so the run gets past the parser and fails at the output, with
    // 1 and not 2.
    tool.start(QString::fromStdString((binaryFolder() / "tvs-screenshot").string()),
               {"--size", "320x200", folder.filePath("blocker/shot.png")});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 1);
}

}  // namespace
}  // namespace tarvona
