#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <cstdlib>
#include <string>

#include "engine/asset_path.h"

namespace tarvona {
namespace {

int runGallery(const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromStdString((binaryFolder() / "tvs-target-gallery").string()), arguments);
    EXPECT_TRUE(process.waitForFinished(180000));
    return process.exitCode();
}

// The mean difference of the colour channels of two pictures of one size, 0..255.
double meanDifference(const QImage& a, const QImage& b) {
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return total / (3.0 * a.width() * a.height());
}

// At a pixel ratio of 2 the sheet has twice the pixels each way and, reduced by
// half, shows what the sheet at ratio 1 shows, filtered faces included.
TEST(TargetGalleryTool, DrawsTheSheetAtTheGivenPixelRatio) {
    const QString single = QDir::home().filePath(QStringLiteral("gallery-1.png"));
    const QString doubled = QDir::home().filePath(QStringLiteral("gallery-2.png"));
    ASSERT_EQ(runGallery({single}), 0);
    ASSERT_EQ(runGallery({QStringLiteral("--dpr"), QStringLiteral("2"), doubled}), 0);
    const QImage one(single), two(doubled);
    ASSERT_FALSE(one.isNull());
    ASSERT_EQ(two.size(), 2 * one.size());
    const QImage reduced = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanDifference(reduced.convertToFormat(QImage::Format_RGB32), one.convertToFormat(QImage::Format_RGB32)), 3);
    // The filtered strip at the bottom as well.
    const QRect strip(0, one.height() - 400, one.width(), 400);
    EXPECT_LT(meanDifference(reduced.copy(strip).convertToFormat(QImage::Format_RGB32),
                             one.copy(strip).convertToFormat(QImage::Format_RGB32)),
              3);
}

TEST(TargetGalleryTool, RefusesARatioOutOfRange) {
    const QString out = QDir::home().filePath(QStringLiteral("gallery-bad.png"));
    for (const QString& ratio : {QStringLiteral("0"), QStringLiteral("nan"), QStringLiteral("9"), QStringLiteral("x")}) {
        EXPECT_EQ(runGallery({QStringLiteral("--dpr"), ratio, out}), 2) << ratio.toStdString();
    }
    EXPECT_EQ(runGallery({}), 2);
}

}  // namespace
}  // namespace tarvona
