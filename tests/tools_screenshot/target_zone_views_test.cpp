#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

struct TargetZoneViewCase {
    const char* view;
    const char* size;
    const char* language;
    QSize expected;
};

class TargetZoneViews : public ::testing::TestWithParam<TargetZoneViewCase> {};

TEST_P(TargetZoneViews, RenderAtTheAskedSize) {
    const auto run = runScreenshot({"--view", GetParam().view, "--size", GetParam().size, "--language",
                                    GetParam().language});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.picture.size(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Views, TargetZoneViews,
                         ::testing::Values(TargetZoneViewCase{"target-zones", "1280x720", "pl", {1280, 720}}));

}  // namespace
}  // namespace tarvona
