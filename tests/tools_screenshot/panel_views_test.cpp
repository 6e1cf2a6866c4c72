#include <gtest/gtest.h>

#include <cstdlib>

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
                      PanelCase{{"--stage", "Bill Drill", "--panel", "builder", "--language", "en"}, 0, ""},
                      PanelCase{{"--panel", "builder", "--scrolled-to-end"}, 0, ""},
                      PanelCase{{"--panel", "menu", "--scrolled-to-end"}, 1, "needs a section window"},
                      PanelCase{{"--panel", "manual", "--language", "en"}, 0, ""},
                      PanelCase{{"--panel", "contact"}, 0, ""},
                      PanelCase{{"--panel", "settings", "--no-camera", "--large-preview"}, 1, "no camera to enlarge"},
                      PanelCase{{"--panel", "menu", "--hidden"}, 1, "--hidden needs a section"},
                      PanelCase{{"--panel", "settings", "--history-exports"}, 1, "needs --panel history"},
                      PanelCase{{"--panel", "nonsense"}, 2, "saved-stages"},
                      PanelCase{{"--view", "training-hud", "--panel", "menu"}, 2, "only with --stage"}));

// The history of a fixture home, its runs and scene sessions on three days: at
// the top of the window, and scrolled down to the exports.
TEST(HistoryPanel, RendersTheRunsAndSceneSessionsOfAFixtureHome) {
    const QString home = QString::fromUtf8(std::getenv("TARVONA_SOURCE_DIR")) + "/tests/data/history_home";
    const struct {
        QStringList arguments;
        QSize size;
    } cases[] = {
        {{"--language", "pl", "--size", "1920x1080"}, {1920, 1080}},
        {{"--language", "en", "--size", "1280x720", "--history-exports"}, {1280, 720}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto run =
            runScreenshot(QStringList{"--home", home, "--stage", "Bill Drill", "--panel", "history"} + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.picture.size(), c.size);
    }
}

}  // namespace
}  // namespace tarvona
