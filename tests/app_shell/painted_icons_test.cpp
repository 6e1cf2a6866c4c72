/*
 * Draws the icons one by one onto a transparent image and measures what was painted, with no
 * reference pictures. Each glyph has to stay inside its box and fill a share of it between two
 * limits, so a blank, spilling or badly misdrawn glyph fails. The limits are loose enough to leave
 * room for small changes to a shape.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/ui/painted_icons.h"

namespace tarvona {
namespace {

// The share of a 48 × 48 box that the glyph fills, and whether anything spills out of it.
struct Coverage {
    double inside = 0;
    bool outside = false;
};

// Draws in a 48 px box set 8 px in from every edge of a 64 px image, so paint that spills over the
// box still lands on the image and can be seen.
Coverage coverage(PaintedIcon icon) {
    QImage image(64, 64, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, which would otherwise be counted as paint.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawPaintedIcon(painter, icon, 8, 8, 48, Qt::white);
    painter.end();
    Coverage result;
    int filled = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Pixels less than half opaque are skipped, so the faint smoothed edge of a glyph
            // neither counts as filled nor as spilling out.
            if (qAlpha(image.pixel(x, y)) < 128) continue;
            if (x < 8 || y < 8 || x >= 56 || y >= 56) result.outside = true;
            ++filled;
        }
    }
    // The box holds 2304 pixels, so the limits 0.05 and 0.15 for the add icon allow 116 to 345
    // filled ones. Pixels outside the box are counted too.
    result.inside = filled / (48.0 * 48.0);
    return result;
}

TEST(PaintedIcons, EveryGlyphStaysInItsBoxAndReadsAsItsShape) {
    struct Case {
        PaintedIcon icon;
        double least;  // share of the box at least filled
        double most;   // and at most
    };
    const Case cases[] = {
        {PaintedIcon::add, 0.05, 0.15},      {PaintedIcon::grid, 0.2, 0.35},
        {PaintedIcon::back, 0.05, 0.2},      {PaintedIcon::focus, 0.1, 0.3},
        {PaintedIcon::question, 0.2, 0.4},   {PaintedIcon::warning, 0.3, 0.5},
        {PaintedIcon::check, 0.45, 0.62},    {PaintedIcon::info, 0.2, 0.4},
        {PaintedIcon::record, 0.25, 0.35},
        {PaintedIcon::remove, 0.03, 0.08},   {PaintedIcon::close, 0.06, 0.15},
        {PaintedIcon::zoomIn, 0.15, 0.26},   {PaintedIcon::zoomOut, 0.14, 0.25},
        {PaintedIcon::tune, 0.18, 0.32},
        {PaintedIcon::refresh, 0.12, 0.25},  {PaintedIcon::bookmarkAdd, 0.15, 0.3},
        {PaintedIcon::videoCamera, 0.28, 0.42},
        {PaintedIcon::videoCameraOff, 0.24, 0.37}, {PaintedIcon::expand, 0.07, 0.15},
        {PaintedIcon::flare, 0.12, 0.24},    {PaintedIcon::history, 0.15, 0.28},
        {PaintedIcon::stopwatch, 0.15, 0.27}, {PaintedIcon::restart, 0.12, 0.24},
        {PaintedIcon::expandMore, 0.04, 0.11}, {PaintedIcon::chevronRight, 0.04, 0.11},
        {PaintedIcon::star, 0.17, 0.3},      {PaintedIcon::starOutline, 0.12, 0.3},
        {PaintedIcon::bin, 0.15, 0.35},
        {PaintedIcon::target, 0.26, 0.38},   {PaintedIcon::laser, 0.08, 0.18},
        {PaintedIcon::volume, 0.16, 0.26},   {PaintedIcon::volumeOff, 0.14, 0.24},
        {PaintedIcon::play, 0.13, 0.25},     {PaintedIcon::pause, 0.15, 0.24},
        {PaintedIcon::skipNext, 0.15, 0.25},
        {PaintedIcon::sway, 0.11, 0.21},     {PaintedIcon::save, 0.35, 0.5},
        {PaintedIcon::sync, 0.12, 0.22},
        {PaintedIcon::miss, 0.15, 0.3},      {PaintedIcon::monitor, 0.2, 0.4},
        {PaintedIcon::construction, 0.2, 0.4}, {PaintedIcon::signIn, 0.15, 0.35},
        {PaintedIcon::eye, 0.15, 0.3},       {PaintedIcon::eyeOff, 0.17, 0.33},
        {PaintedIcon::openBook, 0.32, 0.5},  {PaintedIcon::headset, 0.17, 0.32},
        {PaintedIcon::saveToTray, 0.15, 0.3}, {PaintedIcon::dashboardEdit, 0.32, 0.5},
        {PaintedIcon::pointer, 0.15, 0.3},   {PaintedIcon::flame, 0.25, 0.45},
        {PaintedIcon::playlist, 0.12, 0.25}, {PaintedIcon::verified, 0.3, 0.5},
        {PaintedIcon::ruler, 0.25, 0.37},
        {PaintedIcon::polyline, 0.12, 0.28},
    };
    for (const Case& c : cases) {
        // Names the icon by its number in a failure, since the rows have no text of their own.
        SCOPED_TRACE(static_cast<int>(c.icon));
        const Coverage measured = coverage(c.icon);
        EXPECT_FALSE(measured.outside);
        EXPECT_GE(measured.inside, c.least);
        EXPECT_LE(measured.inside, c.most);
    }
}

}  // namespace
}  // namespace tarvona
