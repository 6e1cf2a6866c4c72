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

TEST(TvsBackgroundsTool, WritesTheSheetOfTheScenePicturesWithCutOutsOnACheckerboard) {
    QTemporaryDir folder;
    const QString out = folder.filePath("scenes.png");
    ASSERT_EQ(runTool({"--scenes", out}), 0);
    const QImage sheet(out);
    // Thirteen pictures: four columns, four rows of captioned tiles.
    EXPECT_EQ(sheet.size(), QSize(24 + 4 * (480 + 24), 24 + 4 * (270 + 48 + 24)));
    // The launcher (the fifth tile) is narrower than its tile: the checkerboard shows beside it.
    const QPoint beside(24 + 4, 24 + 270 + 48 + 24 + 4);
    const QRgb square = sheet.pixel(beside);
    EXPECT_TRUE(square == qRgb(0x9A, 0x9A, 0x9A) || square == qRgb(0x6A, 0x6A, 0x6A)) << std::hex << square;
}

TEST(TvsBackgroundsTool, RefusesAMissingOrUnknownArgument) {
    EXPECT_EQ(runTool({}), 2);
    EXPECT_EQ(runTool({"--language", "x.png"}), 2);
    EXPECT_EQ(runTool({"--scenes"}), 2);
    EXPECT_EQ(runTool({"--scenes", "a.png", "b.png"}), 2);
}

}  // namespace
}  // namespace tarvona
