#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "engine/asset_path.h"

namespace tarvona {
namespace {

int runTool(const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromStdString((binaryFolder() / "tvs-backgrounds").string()), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(TvsBackgroundsTool, WritesTheSheetOfFourteenTiles) {
    QTemporaryDir folder;
    const QString out = folder.filePath("sheet.png");
    ASSERT_EQ(runTool({out}), 0);
    const QImage sheet(out);
    // Four columns of 480-wide tiles and four rows of 270-high tiles with captions.
    EXPECT_EQ(sheet.size(), QSize(24 + 4 * (480 + 24), 24 + 4 * (270 + 48 + 24)));
}

TEST(TvsBackgroundsTool, RefusesAMissingOrUnknownArgument) {
    EXPECT_EQ(runTool({}), 2);
    EXPECT_EQ(runTool({"--language", "x.png"}), 2);
}

}  // namespace
}  // namespace tarvona
