#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/walk_sprites/walk_loading.h"

namespace tarvona {
namespace {

// A sheet of 40 × 80 slots whose frame i holds a block 10 px wide from row
// 20 to row 60, moved i px to the right.
QImage blockSheet() {
    QImage sheet(160, 320, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    for (int frame = 0; frame < 16; ++frame)
        painter.fillRect(QRect((frame % 4) * 40 + 10 + frame, (frame / 4) * 80 + 20, 10, 40), QColor(0x40, 0x60, 0x50));
    return sheet;
}

TEST(CityAtlas, RegistersEveryFrameOnItsFirstRead) {
    const auto atlas = walkAtlas(blockSheet());
    const WalkRegistrations& frames = atlas->registration();
    for (int frame = 0; frame < 16; ++frame) {
        EXPECT_DOUBLE_EQ(frames[frame].top, 0.25);
        EXPECT_DOUBLE_EQ(frames[frame].bottom, 0.75);
        EXPECT_DOUBLE_EQ(frames[frame].centre, (15.0 + frame) / 40);
    }
    EXPECT_EQ(&atlas->registration(), &frames);
}

// Every frame is drawn with the block on the layout's centre line, feet at
// 0.97 of its height; the hit test agrees with that drawing.
TEST(CityAtlas, TheHitTestFindsTheFigureWhereFrameRectDrawsIt) {
    const auto atlas = walkAtlas(blockSheet());
    const QRectF layout(100, 50, 40, 80);
    for (int frame = 0; frame < 16; ++frame) {
        const QRectF drawn = atlas->frameRect(layout, frame);
        EXPECT_NEAR(drawn.height(), 80 * 0.94 / 0.5, 1e-9);
        EXPECT_NEAR(drawn.top() + 0.75 * drawn.height(), 50 + 0.97 * 80, 1e-9);
        EXPECT_EQ(atlas->registeredAlpha(frame, layout, QPointF(120, 90)), 255) << frame;
        EXPECT_EQ(atlas->registeredAlpha(frame, layout, QPointF(120, 50 + 0.97 * 80 + 2)), 0) << "below the feet";
        EXPECT_EQ(atlas->registeredAlpha(frame, layout, QPointF(120 + 11, 90)), 0) << "beside the body";
    }
}

TEST(CityAtlas, TakesFrameNumbersModulo16) {
    const auto atlas = walkAtlas(blockSheet());
    const QRectF layout(0, 0, 40, 80);
    EXPECT_EQ(atlas->frameRect(layout, 17), atlas->frameRect(layout, 1));
    EXPECT_EQ(atlas->frameRect(layout, -1), atlas->frameRect(layout, 15));
    EXPECT_EQ(atlas->frameSource(18), QRectF(80, 0, 40, 80));
    const QPointF point(20, 40);
    EXPECT_EQ(atlas->registeredAlpha(33, layout, point), atlas->registeredAlpha(1, layout, point));
}

}  // namespace
}  // namespace tarvona
