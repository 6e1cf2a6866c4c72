// The laser-tuning panel opened over a stage and over a scene in the picture.
#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

// The share of the pixels of area that differ between two pictures.
double changedShare(const QImage& a, const QImage& b, QRect area) {
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4) {
        for (int x = area.left(); x <= area.right(); x += 4) changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return double(changed) / double(((area.width() + 3) / 4) * ((area.height() + 3) / 4));
}

TEST(LaserTuningOverRun, ThePanelStandsAtTheRightEdgeOverTheStageAndTheScene) {
    const QStringList runs[] = {{"--stage", "Bill Drill"}, {"--scene", "steel_arena_sessions", "--seconds", "1"}};
    for (const QStringList& run : runs) {
        SCOPED_TRACE(run.join(' ').toStdString());
        const QStringList common = QStringList{"--size", "1280x720", "--language", "en"} + run;
        const auto plain = runScreenshot(common);
        const auto tuned = runScreenshot(common + QStringList{"--laser-tuning"});
        ASSERT_EQ(plain.exitCode, 0) << plain.errors.toStdString();
        ASSERT_EQ(tuned.exitCode, 0) << tuned.errors.toStdString();
        // 82 px from the top, 18 px from the right and the bottom, 440 px wide.
        const QRect panel(1280 - 18 - 440, 82, 440, 720 - 82 - 18);
        EXPECT_GT(changedShare(plain.picture, tuned.picture, panel.adjusted(8, 8, -8, -8)), 0.5);
        EXPECT_EQ(changedShare(plain.picture, tuned.picture, QRect(0, 200, 300, 300)), 0.0);
    }
}

}  // namespace
}  // namespace tarvona
