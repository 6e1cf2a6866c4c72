#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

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

struct RefusedCase {
    QStringList arguments;
    const char* says;
};

class ScreenshotRefusals : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ScreenshotRefusals, BadUsageExitsTwoAndListsTheNames) {
    const auto run = runScreenshot(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.picture.isNull());
    EXPECT_TRUE(run.errors.contains(GetParam().says)) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("--view names:")) << run.errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ScreenshotRefusals,
    ::testing::Values(RefusedCase{{"--view", "no-such-view"}, "unknown view name \"no-such-view\""},
                      RefusedCase{{"--dialog", "no-such-dialog"}, "unknown dialog name"},
                      RefusedCase{{"--colour", "red"}, "unknown option --colour"},
                      RefusedCase{{"--size", "0x10"}, "--size takes WxH"},
                      RefusedCase{{"--language", "de"}, "--language takes pl or en"}));

TEST(Screenshot, AnUnwritableOutputExitsOne) {
    QTemporaryDir folder;
    // A file where the output's folder should be.
    QFile blocker(folder.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcess tool;
    tool.start(QString::fromStdString((binaryFolder() / "tvs-screenshot").string()),
               {"--size", "320x200", folder.filePath("blocker/shot.png")});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 1);
}

}  // namespace
}  // namespace tarvona
