#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

// The dialog's card, lighter than the dimmed surround, reaches from near the
// picture's top to near its bottom when its rows are open.
bool reportCoversTheMiddle(const QImage& picture) {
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

TEST(QualificationViews, AnUnknownRunIsRefused) {
    const auto shot = runScreenshot({"--dialog", "qualification-report", "--qualification-run", "perfect"});
    EXPECT_EQ(shot.exitCode, 1) << shot.errors.toStdString();
}

}  // namespace
}  // namespace tarvona
