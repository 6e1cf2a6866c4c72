/*
 * Checks the startup film view by rendering it at chosen film times and comparing how bright the
 * pictures are. Each accepted run adds its mean brightness to a list, and the first two entries
 * are compared after the loop. Times the film does not have must exit 1 without a picture.
 */
#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

// Samples every fourth pixel both ways, 320 × 180 = 57600 samples at 1280 × 720. The divisor
// matches the sample count for sides that are multiples of four, as those used here are.
double meanLuma(const QImage& picture) {
    double sum = 0;
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4) sum += qGray(picture.pixel(x, y));
    }
    return sum / ((picture.height() / 4) * (picture.width() / 4));
}

TEST(StartupFilmView, RendersTheFilmAtItsTimesInBothLanguagesAndSizes) {
    const struct {
        const char* time;
        const char* size;
        const char* language;
        QSize expected;
    } cases[] = {{"0", "1280x720", "pl", {1280, 720}},
                 {"1.7", "1920x1080", "en", {1920, 1080}},
                 {"6", "1280x720", "en", {1280, 720}}};
    // Filled in the order of the cases, so index 0 is time 0 and index 1 is time 1.7; reordering
    // the cases changes what is compared below.
    std::vector<double> brightness;
    for (const auto& c : cases) {
        const auto run = runScreenshot({"--view", "startup-film", "--film-time", c.time, "--size", c.size,
                                        "--language", c.language});
        ASSERT_EQ(run.exitCode, 0) << c.time << run.errors.toStdString();
        ASSERT_EQ(run.picture.size(), c.expected);
        brightness.push_back(meanLuma(run.picture));
    }
    // At its start the film is dark; the shooter's plate has faded in by the shot.
    EXPECT_LT(brightness[0], 8);
    EXPECT_GT(brightness[1], brightness[0] + 10);
}

TEST(StartupFilmView, AFilmTimeOutsideTheFilmIsRefused) {
    // One time before the start, one past the end and one that is no number; 6 is still accepted
    // above.
    for (const char* time : {"-0.5", "9", "soon"}) {
        const auto run = runScreenshot({"--view", "startup-film", "--film-time", time, "--size", "320x180"});
        EXPECT_EQ(run.exitCode, 1) << time;
        EXPECT_TRUE(run.picture.isNull()) << time;
    }
}

}  // namespace
}  // namespace tarvona
