/*
 * Renders the statistics, history and session dialogs and checks exit codes and picture sizes, not
 * what the pictures show. Accepted options must exit 0 at the asked size. An unknown session or a
 * malformed day must exit 1.
 */
#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

TEST(StatisticsViews, TheStatisticsAndTheSessionDialogsRenderInBothLanguages) {
    // Six runs, three dialogs in two languages; the first failed exit code ends the test, so later
    // combinations are then not tried.
    for (const char* dialog : {"arena-statistics", "arena-history", "arena-session"}) {
        for (const char* language : {"pl", "en"}) {
            const auto run = runScreenshot({"--dialog", dialog, "--size", "1280x720", "--language", language});
            ASSERT_EQ(run.exitCode, 0) << dialog << " " << language << run.errors.toStdString();
            EXPECT_EQ(run.picture.size(), QSize(1280, 720)) << dialog << " " << language;
        }
    }
}

TEST(StatisticsViews, AChosenDayAndSessionOfTheSeededHistoryRender) {
    // Both the day and the session must exist in the history the program seeds, so a change to
    // that data has to be carried over here.
    const auto run = runScreenshot({"--dialog", "arena-history", "--history-day", "2026-12-14", "--history-session",
                                    "plates_evening", "--size", "900x700"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.picture.size(), QSize(900, 700));
}

TEST(StatisticsViews, AnUnknownSessionOrABadDayIsRefused) {
    struct Case {
        const char* name;
        QStringList arguments;
    };
    // The bad day is written day first with dots, unlike the year-first form with hyphens accepted
    // above.
    const Case cases[] = {
        {"unknown session", {"--dialog", "arena-session", "--history-session", "nothing"}},
        {"bad day", {"--dialog", "arena-history", "--history-day", "14.12.2026"}},
    };
    for (const Case& c : cases) {
        const auto run = runScreenshot(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.name << run.errors.toStdString();
    }
}

}  // namespace
}  // namespace tarvona
