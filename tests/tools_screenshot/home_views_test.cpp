/*
 * Renders the home screen, the dialogs opened over it and two calibration views through
 * tvs-screenshot. The dialog and calibration tests loop over names and both languages and check
 * the exit code and picture size. The test of the plain home names no screen and samples pixels
 * instead, to show that the training centre's top bar is there.
 */
#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

TEST(HomeDialogs, TheNameDialogsRenderOverTheHomeInBothLanguages) {
    for (const char* dialog : {"shooter-name", "save-stage"}) {
        for (const char* language : {"pl", "en"}) {
            const auto run = runScreenshot({"--dialog", dialog, "--size", "1280x720", "--language", language});
            // A failed run ends the whole test, so later dialogs and languages are not tried; a
            // wrong size below is noted and the loop goes on.
            ASSERT_EQ(run.exitCode, 0) << dialog << " " << language << run.errors.toStdString();
            EXPECT_EQ(run.picture.size(), QSize(1280, 720)) << dialog << " " << language;
        }
    }
}

TEST(HomeDialogs, TheRunHistoryAndScenarioInfoDialogsRenderInBothLanguages) {
    for (const char* dialog : {"run", "history", "scenario-info"}) {
        for (const char* language : {"pl", "en"}) {
            const auto run = runScreenshot({"--dialog", dialog, "--size", "1280x720", "--language", language});
            ASSERT_EQ(run.exitCode, 0) << dialog << " " << language << run.errors.toStdString();
            EXPECT_EQ(run.picture.size(), QSize(1280, 720)) << dialog << " " << language;
        }
    }
}

TEST(HomeDialogs, TheSceneExportAndImportDialogsRenderInBothLanguages) {
    for (const char* dialog : {"scene-export", "scene-import"}) {
        for (const char* language : {"pl", "en"}) {
            const auto run = runScreenshot({"--dialog", dialog, "--size", "1280x720", "--language", language});
            ASSERT_EQ(run.exitCode, 0) << dialog << " " << language << run.errors.toStdString();
            EXPECT_EQ(run.picture.size(), QSize(1280, 720)) << dialog << " " << language;
        }
    }
}

// Without a screen named, the home is drawn as it starts: the training centre,
// whose top bar (78 px high from a width of 1040, 116 below) ends in a gold line.
TEST(HomeView, TheHomeStartsOnTheTrainingCentre) {
    // goldLine is the bar's last pixel row counted from 0, so a height of 78 gives 77 and a height
    // of 116 gives 115. The widths 1920 and 1000 lie on either side of the 1040 limit.
    struct Case {
        const char* size;
        int goldLine;
    };
    for (const Case& c : {Case{"1920x1080", 77}, Case{"1000x700", 115}}) {
        const auto run = runScreenshot({"--size", c.size});
        ASSERT_EQ(run.exitCode, 0) << c.size << run.errors.toStdString();
        // Sampled a third of the way across: x is 640 in the wide picture and 333 in the narrow
        // one.
        const QColor line = run.picture.pixelColor(run.picture.width() / 3, c.goldLine);
        const QColor above = run.picture.pixelColor(run.picture.width() / 3, c.goldLine - 3);
        // Gold is taken as a bright red channel that also leads blue by more than 50; a grey or
        // white line, with equal channels, fails the second check.
        EXPECT_GT(line.red(), 120) << c.size;
        EXPECT_GT(line.red(), line.blue() + 50) << c.size;
        // value() is the largest of the three channels, so this bounds them all. The sample is
        // three rows above the line, at 74 or 112.
        EXPECT_LT(above.value(), 40) << c.size;  // the bar's dark strip
    }
}

TEST(HomeView, TheCalibrationPromptAndItsPanelRenderOverTheStageInBothLanguages) {
    for (const char* view : {"stage-calibration-prompt", "auto-calibration"}) {
        for (const char* language : {"pl", "en"}) {
            const auto run = runScreenshot({"--view", view, "--size", "1280x720", "--language", language});
            ASSERT_EQ(run.exitCode, 0) << view << language << run.errors.toStdString();
            EXPECT_EQ(run.picture.size(), QSize(1280, 720)) << view << language;
        }
    }
}

}  // namespace
}  // namespace tarvona
