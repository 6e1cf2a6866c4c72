#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

struct PanelCase {
    QStringList arguments;
    int exitCode;
    const char* errorHas;  // a text the refusal or failure names
};

class PanelViews : public ::testing::TestWithParam<PanelCase> {};

// The panel opens over the stage --stage names, or over the selected one; its
// fixtures render, and what cannot be set up is refused or fails with a reason.
TEST_P(PanelViews, RenderOrSayWhy) {
    const auto run = runScreenshot(GetParam().arguments + QStringList{"--size", "1280x720"});
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.errors.toStdString();
    if (GetParam().exitCode == 0) EXPECT_EQ(run.picture.size(), QSize(1280, 720));
    EXPECT_TRUE(run.errors.contains(GetParam().errorHas)) << run.errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelViews,
    ::testing::Values(PanelCase{{"--panel", "menu", "--language", "en"}, 0, ""},
                      PanelCase{{"--stage", "Bill Drill", "--panel", "settings", "--no-camera"}, 0, ""},
                      PanelCase{{"--panel", "settings", "--large-preview", "--language", "en"}, 0, ""},
                      PanelCase{{"--stage", "Bill Drill", "--shots", "3", "--panel", "history"}, 0, ""},
                      PanelCase{{"--stage", "Bill Drill", "--panel", "builder", "--hidden"}, 0, ""},
                      PanelCase{{"--panel", "settings", "--no-camera", "--large-preview"}, 1, "no camera to enlarge"},
                      PanelCase{{"--panel", "menu", "--hidden"}, 1, "--hidden needs a section"},
                      PanelCase{{"--panel", "nonsense"}, 2, "saved-stages"},
                      PanelCase{{"--view", "target-zones", "--panel", "menu"}, 2, "only with --stage"}));

}  // namespace
}  // namespace tarvona
