/*
 * Renders the records cards and the target zones through tvs-screenshot and compares the picture's
 * size with the one asked for.
 */
#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

struct RecordsViewCase {
    const char* view;
    const char* size;
    const char* language;
    QSize expected;
};

class RecordsViews : public ::testing::TestWithParam<RecordsViewCase> {};

TEST_P(RecordsViews, RenderAtTheAskedSize) {
    const auto run = runScreenshot({"--view", GetParam().view, "--size", GetParam().size, "--language",
                                    GetParam().language});
    // Without a successful run there may be no picture to measure, so the test stops here and
    // shows the tool's error text.
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.picture.size(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Views, RecordsViews,
                         ::testing::Values(RecordsViewCase{"records-cards", "1920x1080", "pl", {1920, 1080}},
                                           RecordsViewCase{"records-cards", "1280x720", "en", {1280, 720}},
                                           RecordsViewCase{"target-zones", "1280x720", "pl", {1280, 720}}));

}  // namespace
}  // namespace tarvona
