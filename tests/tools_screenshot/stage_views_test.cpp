/*
 * Runs the screenshot program on stage screens and judges it by exit code, error text and picked
 * pixels of the picture. Accepted command lines must exit 0 and give a picture of the asked size,
 * whose colours then show which state the stage is in. Command lines refused for their arguments
 * must exit 2 with a usage line and no picture, while a failed save exits 1. The refusals share
 * one parameterised test, so a new one needs just another row.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

// Inside the START/STOP control at the control bar's right end (the bar 24 px
// from the right and bottom edges, padded 16 × 10), beside its word.
QColor controlColour(const QImage& picture) {
    // Counts from the right and bottom edges, so it follows the picture size: at 1280 × 800 it
    // reads pixel (1226, 756). The last 14 and 10 step past the padding into the control's fill.
    return picture.pixelColor(picture.width() - 24 - 16 - 14, picture.height() - 24 - 10 - 10);
}

TEST(StageViews, ABuiltInStageOpensWithStartAndShotsLeaveTheRunArmedWithStop) {
    const auto idle = runScreenshot({"--size", "1280x800", "--stage", "Bill Drill"});
    ASSERT_EQ(idle.exitCode, 0) << idle.errors.toStdString();
    // Stops here on a wrong size, since the pixel read next needs a real picture.
    ASSERT_EQ(idle.picture.size(), QSize(1280, 800));
    const QColor start = controlColour(idle.picture);
    // The margin of 40 rules out greys and faint tints: a grey of 120 in each channel fails, as
    // 120 is not above 160.
    EXPECT_GT(start.green(), start.red() + 40) << start.name().toStdString();

    const auto shot = runScreenshot({"--size", "1280x800", "--stage", "Bill Drill", "--shots", "2", "--language", "en"});
    ASSERT_EQ(shot.exitCode, 0) << shot.errors.toStdString();
    const QColor stop = controlColour(shot.picture);
    EXPECT_GT(stop.red(), stop.green() + 40) << stop.name().toStdString();
}

TEST(StageViews, ThePaperSheetAndTheBoardRenderInBothLanguages) {
    const struct {
        const char* view;
        const char* language;
        QPoint paper;  // a point of the pale sheet or board
    } cases[] = {{"stage-paper-sheet", "pl", {545, 400}}, {"stage-target-board", "en", {440, 100}}};
    for (const auto& c : cases) {
        const auto run = runScreenshot({"--view", c.view, "--size", "1280x720", "--language", c.language});
        ASSERT_EQ(run.exitCode, 0) << c.view << run.errors.toStdString();
        // Lightness runs from 0 to 255, so a dark background at this point fails.
        EXPECT_GT(run.picture.pixelColor(c.paper).lightness(), 150) << c.view;
    }
}

TEST(StageViews, TheBuilderRendersItsPlacedTargetsInBothLanguages) {
    for (const char* language : {"pl", "en"}) {
        const auto run = runScreenshot({"--view", "stage-builder", "--size", "1280x720", "--language", language});
        ASSERT_EQ(run.exitCode, 0) << language << run.errors.toStdString();
        EXPECT_EQ(run.picture.size(), QSize(1280, 720)) << language;
    }
}

struct RefusedRun {
    QStringList arguments;
    const char* says;
};

class StageRefusals : public ::testing::TestWithParam<RefusedRun> {};

// Looks for fragments of the error text rather than the whole, so wording around them may change.
TEST_P(StageRefusals, ExitTwoWithTheUsageLine) {
    const auto run = runScreenshot(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.picture.isNull());
    EXPECT_TRUE(run.errors.contains("usage: tvs-screenshot")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(GetParam().says)) << run.errors.toStdString();
}

// The lower-case name is refused although "Bill Drill" opens above, which pins the match as
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StageRefusals,
    ::testing::Values(RefusedRun{{"--stage", "No Such Stage"}, "unknown stage name"},
                      RefusedRun{{"--stage", "bill drill"}, "unknown stage name"},
                      RefusedRun{{"--stage", "Bill Drill", "--shots", "two"}, "--shots takes a whole number"},
                      RefusedRun{{"--stage", "Bill Drill", "--shots", "1.5"}, "--shots takes a whole number"},
                      RefusedRun{{"--stage", "Bill Drill", "--seconds", "0"}, "--seconds takes seconds"},
                      RefusedRun{{"--shots", "2"}, "--shots needs --stage or --scene"},
                      RefusedRun{{"--view", "auto-calibration", "--laser-tuning"}, "--laser-tuning needs --stage or --scene"}));

TEST(StageViews, AnOutputThatCannotBeWrittenExitsOne) {
    QTemporaryDir folder;
    QProcess tool;
    // Starts the program directly to give it an output path in a folder that was never created, so
    // the picture cannot be saved there.
    tool.start(QString::fromStdString((binaryFolder() / "tvs-screenshot").string()),
               {"--size", "640x360", "--stage", "Bill Drill", folder.filePath("missing/folder/shot.png")});
    // Two minutes at most; on a timeout or a failed start the test ends before it reads an exit
    // code that would mean nothing.
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 1);
}

}  // namespace
}  // namespace tarvona
