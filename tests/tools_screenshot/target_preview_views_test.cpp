/*
 * Checks the target preview dialog by counting pixels in the colour of the hit marker. A preview
 * with a click must contain some, and one without a click must contain none. Target indexes and
 * clicks the dialog cannot use must exit 1 with some error text.
 */
#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

// The share of the picture's pixels in the marker's reddish fill.
double markerShare(const QImage& picture) {
    int marker = 0;
    for (int y = 0; y < picture.height(); y += 1) {
        for (int x = 0; x < picture.width(); x += 1) {
            const QColor c = picture.pixelColor(x, y);
            // Adds one when all three channels fall inside the bounds, which are themselves
            // excluded: (230, 75, 80) counts, (230, 40, 80) does not. A change of the marker's
            // colour needs new bounds here.
            marker += c.red() > 210 && c.green() > 55 && c.green() < 95 && c.blue() > 60 && c.blue() < 100;
        }
    }
    return double(marker) / (picture.width() * picture.height());
}

TEST(TargetPreviewView, TheClickedPreviewOfAHomeTypeRendersItsMarkerInBothLanguages) {
    for (const char* language : {"pl", "en"}) {
        const auto run = runScreenshot({"--dialog", "target-preview", "--target-type", "0", "--click", "0.5,0.5",
                                        "--size", "1280x720", "--language", language});
        ASSERT_EQ(run.exitCode, 0) << language << run.errors.toStdString();
        EXPECT_EQ(run.picture.size(), QSize(1280, 720)) << language;
        EXPECT_GT(markerShare(run.picture), 0.0) << language;
    }
    const auto unclicked = runScreenshot({"--dialog", "target-preview", "--target-type", "3", "--size", "1280x720"});
    ASSERT_EQ(unclicked.exitCode, 0) << unclicked.errors.toStdString();
    // An exact comparison is sound, as a count of zero divides to exactly 0.0. It also requires
    // that the artwork of type 3 has no pixel in the marker's colour.
    EXPECT_EQ(markerShare(unclicked.picture), 0.0);
}

TEST(TargetPreviewView, AnIndexOrAClickOutsideItsRangeFailsTheRender) {
    // Indexes too high, negative or fractional, then clicks with a coordinate above 1, with one
    // coordinate missing and with no numbers.
    const QStringList refused[] = {
        {"--target-type", "999"}, {"--target-type", "-1"},   {"--target-type", "1.5"},
        {"--click", "1.2,0.5"},   {"--click", "0.5"},        {"--click", "a,b"},
    };
    for (const QStringList& options : refused) {
        const auto run = runScreenshot(QStringList{"--dialog", "target-preview"} + options);
        EXPECT_EQ(run.exitCode, 1) << options.join(' ').toStdString();
        EXPECT_FALSE(run.errors.isEmpty()) << options.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace tarvona
