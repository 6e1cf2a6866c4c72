#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

TEST(HomeDialogs, TheShooterNameDialogRendersOverTheHomeInBothLanguages) {
    for (const char* language : {"pl", "en"}) {
        const auto run = runScreenshot({"--dialog", "shooter-name", "--size", "1280x720", "--language", language});
        ASSERT_EQ(run.exitCode, 0) << language << run.errors.toStdString();
        EXPECT_EQ(run.picture.size(), QSize(1280, 720)) << language;
    }
}

TEST(HomeDialogs, TheRunAndHistoryDialogsRenderInBothLanguages) {
    for (const char* dialog : {"run", "history"}) {
        for (const char* language : {"pl", "en"}) {
            const auto run = runScreenshot({"--dialog", dialog, "--size", "1280x720", "--language", language});
            ASSERT_EQ(run.exitCode, 0) << dialog << " " << language << run.errors.toStdString();
            EXPECT_EQ(run.picture.size(), QSize(1280, 720)) << dialog << " " << language;
        }
    }
}

}  // namespace
}  // namespace tarvona
