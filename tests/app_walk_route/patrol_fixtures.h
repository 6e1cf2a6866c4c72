#pragma once

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "app/walk_route/patrol_model.h"

namespace tarvona::patrol_fixtures {

inline PatrolSprite spriteOf(const QImage& image) {
    auto bytes = straightRgbaBytes(image);
    const auto bounds = coverSpriteBounds(image.width(), image.height(), bytes);
    EXPECT_TRUE(bounds);
    return PatrolSprite(image, std::move(bytes), bounds.value_or(CoverBounds{}));
}

// A 10 × 20 opaque block inside a one-pixel transparent border: aspect 0.5.
inline QImage blockSprite() {
    QImage image(12, 22, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    for (int y = 1; y < 21; ++y)
        for (int x = 1; x < 11; ++x) image.setPixelColor(x, y, QColor(30, 90, 40, 255));
    return image;
}

// Bounds 10 × 10: the right half opaque, the left half transparent but for the
// bottom row, which spans the whole width.
inline QImage halfSprite() {
    QImage image(12, 12, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    for (int y = 1; y < 11; ++y)
        for (int x = 1; x < 11; ++x)
            if (x >= 6 || y == 10) image.setPixelColor(x, y, QColor(60, 110, 50, 255));
    return image;
}

// A walk sheet of one pixel per frame with the given alpha in every frame.
inline QImage solidSheet(int alpha = 255) {
    QImage image(4, 4, QImage::Format_RGBA8888);
    image.fill(QColor(120, 100, 90, alpha));
    return image;
}

inline PatrolSettings walkSettings(double speed = 1.0, bool sway = false) {
    PatrolSettings settings;
    settings.speed = speed;
    settings.sway = sway;
    return settings;
}

// The run started and past its ready delay, at active time t.
inline void startAt(PatrolModel& model, double t) {
    model.beginOnSignal();
    model.clock = model.runStart + t;
}

// The screen point over fractions u, v of a pose's picture as drawn: mirrored,
// then sheared about the bottom edge.
inline Point pointOn(const PatrolPose& pose, double u, double v) {
    const Rect& r = pose.rect;
    const double across = pose.flip ? 1 - u : u;
    const double y = r.top + v * r.height();
    return {r.left + across * r.width() + pose.shear * (y - r.bottom), y};
}

}  // namespace tarvona::patrol_fixtures
