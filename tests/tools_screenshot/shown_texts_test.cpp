#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "engine/asset_path.h"
#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

struct Checked {
    int status = -1;
    QString printed;
};

// Renders a view with --shown-texts and runs tvs-l10n-check --shown on the texts.
Checked checkShownTexts(QStringList arguments, const char* language) {
    QTemporaryDir folder;
    const QString texts = folder.filePath("shown.txt");
    arguments << "--size" << "1280x720" << "--language" << language << "--shown-texts" << texts;
    const auto run = runScreenshot(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(QFile::exists(texts));
    QProcess check;
    check.start(QString::fromStdString((binaryFolder() / "tvs-l10n-check").string()),
                {"--shown", texts, "--language", language});
    EXPECT_TRUE(check.waitForFinished(120000));
    return {check.exitStatus() == QProcess::NormalExit ? check.exitCode() : -1,
            QString::fromUtf8(check.readAllStandardOutput())};
}

// What a shooter meets in either language: no Polish left in an English view and
// no program's key in a table. The views are those where such texts were found:
// the run's result, the stage with its scenario list and shot table, the stage builder,
// the scene statistics with a walk's encounters, the training centre's cards,
// the clay range's dashboard.
TEST(ShownTexts, TheScreensShowNoPolishInEnglishAndNoRawKeys) {
    const std::vector<QStringList> views{
        {"--stage", "Bill Drill", "--shots", "3", "--dialog", "run"},
        {"--stage", "IPSC Short", "--shots", "2", "--panel", "history"},
        {"--stage", "Bill Drill", "--panel", "builder"},
        {"--dialog", "arena-session", "--history-session", "forest_walk"},
        {"--dialog", "arena-statistics"},
        {"--filter", "WSZYSTKIE"},
        {"--scene", "clay_range_sessions", "--seconds", "3", "--shots", "1", "--hud", "bottom"},
    };
    for (const QStringList& view : views) {
        for (const char* language : {"en", "pl"}) {
            const Checked checked = checkShownTexts(view, language);
            EXPECT_EQ(checked.status, 0) << view.join(' ').toStdString() << " " << language << "\n"
                                         << checked.printed.toStdString();
        }
    }
}

TEST(ShownTexts, TheCheckRefusesAViewWithoutItsLanguage) {
    QProcess check;
    check.start(QString::fromStdString((binaryFolder() / "tvs-l10n-check").string()), {"--shown", "x.txt"});
    ASSERT_TRUE(check.waitForFinished(120000));
    EXPECT_EQ(check.exitCode(), 2);
}

}  // namespace
}  // namespace tarvona
