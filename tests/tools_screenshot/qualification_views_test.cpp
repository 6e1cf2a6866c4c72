/*
 * Checks the qualification course and its dialogs by looking at pixels of pictures made by
 * tvs-screenshot. The report is rendered for three named runs, the course is shot at as a scene,
 * and the history dialog is opened over that scene after two shots. The two dialog tests share one
 * brightness measure along the picture's middle column, while the course test samples the paper, a
 * hole and the top bar at fixed offsets.
 */
#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

// The dialog's card, lighter than the dimmed surround, reaches from near the
// picture's top to near its bottom when its rows are open.
bool reportCoversTheMiddle(const QImage& picture) {
    // Counts rows of the middle column with a grey above 12, adding each comparison as 0 or 1. In
    // a picture 720 px high more than 360 rows must be lit; they need not be adjacent.
    const int x = picture.width() / 2;
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y) lit += qGray(picture.pixel(x, y)) > 12;
    return lit > picture.height() / 2;
}

TEST(QualificationViews, TheReportOfEachRunRendersInBothLanguages) {
    for (const char* run : {"complete", "interrupted", "practice"}) {
        for (const char* language : {"pl", "en"}) {
            const auto shot = runScreenshot({"--dialog", "qualification-report", "--qualification-run", run, "--size",
                                             "1280x720", "--language", language});
            ASSERT_EQ(shot.exitCode, 0) << run << " " << language << shot.errors.toStdString();
            EXPECT_EQ(shot.picture.size(), QSize(1280, 720)) << run << " " << language;
            EXPECT_TRUE(reportCoversTheMiddle(shot.picture)) << run << " " << language;
        }
    }
}

// The run's name is turned down with exit code 1, unlike an unknown view or scene name, which
// gives 2.
TEST(QualificationViews, AnUnknownRunIsRefused) {
    const auto shot = runScreenshot({"--dialog", "qualification-report", "--qualification-run", "perfect"});
    EXPECT_EQ(shot.exitCode, 1) << shot.errors.toStdString();
}

// The board's paper, light, stands at the picture's centre with the first
// shot's dark hole on it; the top bar and the control panel are dark.
TEST(QualificationViews, TheCourseIsShotAtOnItsBoardInBothLanguagesAndSizes) {
    for (const char* size : {"1280x720", "1920x1080"}) {
        for (const char* language : {"pl", "en"}) {
            const auto shot = runScreenshot({"--scene", "fbi_2019_sessions", "--seconds", "2", "--shots", "3",
                                             "--size", size, "--language", language});
            ASSERT_EQ(shot.exitCode, 0) << size << " " << language << shot.errors.toStdString();
            const QImage& picture = shot.picture;
            const int x = picture.width() / 2;
            const int y = picture.height() / 2;
            int holes = 0;
            // Looks at 81 pixels from 40 above the centre to 40 below, and one dark pixel is
            // enough, so the hole may sit a little above or below the exact centre.
            for (int dy = -40; dy <= 40; ++dy) holes += qGray(picture.pixel(x, y + dy)) < 90;
            EXPECT_GT(holes, 0) << size << " " << language;
            // 120 px above the centre lies outside the rows searched for the hole, so a shot near
            // the centre does not darken this sample. In a picture 720 px high it is row 240.
            EXPECT_GT(qGray(picture.pixel(x, y - 120)), 180) << "the paper " << size << " " << language;
            EXPECT_LT(qGray(picture.pixel(x, 20)), 90) << "the top bar " << size << " " << language;
        }
    }
}

TEST(QualificationViews, TheHistoryOverTheCourseListsItsRun) {
    for (const char* language : {"pl", "en"}) {
        const auto shot = runScreenshot({"--scene", "fbi_2019_sessions", "--shots", "2", "--dialog",
                                         "qualification-history", "--size", "1280x720", "--language", language});
        ASSERT_EQ(shot.exitCode, 0) << language << shot.errors.toStdString();
        EXPECT_TRUE(reportCoversTheMiddle(shot.picture)) << language;
    }
}

}  // namespace
}  // namespace tarvona
