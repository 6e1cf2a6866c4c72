/*
 * Renders training views and dialogs and checks that each run succeeds with a usable picture. The
 * parameterised test takes view, size and language from a table and compares the picture's size; a
 * separate test covers two extra options at default size and language.
 */
#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

// The size appears twice, as the option's text and as the expected QSize, and the two must be
// changed together.
struct TrainingViewCase {
    const char* view;
    const char* size;
    const char* language;
    QSize expected;
};

class TrainingViews : public ::testing::TestWithParam<TrainingViewCase> {};

TEST_P(TrainingViews, RenderAtTheAskedSize) {
    const auto run = runScreenshot({"--view", GetParam().view, "--size", GetParam().size, "--language",
                                    GetParam().language});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.picture.size(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Views, TrainingViews,
    ::testing::Values(TrainingViewCase{"training-hud", "1920x1080", "pl", {1920, 1080}},
                      TrainingViewCase{"scene-briefing", "1280x720", "en", {1280, 720}},
                      TrainingViewCase{"distance-dialog", "1280x720", "pl", {1280, 720}},
                      TrainingViewCase{"target-zoom-dialog", "1920x1080", "en", {1920, 1080}},
                      TrainingViewCase{"timer-settings", "1280x720", "en", {1280, 720}}));

TEST(TrainingViewOptions, RefusedDistancesAndTheQualificationNoteRender) {
    // Neither run passes a size, so the test asks just for a picture that is not null.
    for (const QStringList& arguments : {QStringList{"--view", "distance-dialog", "--refused"},
                                         QStringList{"--view", "target-zoom-dialog", "--qualification"}}) {
        const auto run = runScreenshot(arguments);
        // EXPECT lets the second option be tried even when the first fails.
        EXPECT_EQ(run.exitCode, 0) << arguments.join(' ').toStdString() << run.errors.toStdString();
        EXPECT_FALSE(run.picture.isNull());
    }
}

}  // namespace
}  // namespace tarvona
