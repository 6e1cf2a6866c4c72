/*
 * Holds the geometry and painting that sliders share. thumbX and positionAt convert between a step
 * and an x coordinate over the same padded width, so a thumb is drawn where a click would select
 * it. The paint functions keep no state: the caller passes the painter, the slider and the
 * coordinates, and paints the track before the thumb if the thumb is to lie on top.
 */
#include "app/ui/slider_look.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "app/ui/app_theme.h"
#include "engine/core/checked_convert.h"

namespace tarvona::slider_look {

namespace {

constexpr double trackHeight = 4;
constexpr int mostDots = 30;
constexpr double bubbleHeight = 22;
constexpr double bubbleTop = 2;

QColor faded(QRgb value, bool enabled, double alpha = 1) {
    QColor colour = QColor::fromRgba(value);
    colour.setAlphaF(alpha * (enabled ? 1 : 0.4));
    return colour;
}

}  // namespace

// A slider 228 wide has 200 usable pixels, so position 3 of 10 lies at 14 + 200 * 3 / 10 = 74.
// Without divisions the thumb rests at the left end.
double thumbX(int width, int position, int divisions) {
    const double usable = std::max(0.0, width - 2 * sidePadding);
    if (divisions <= 0) return sidePadding;
    return sidePadding + usable * std::clamp(position, 0, divisions) / divisions;
}

// The inverse of thumbX: at width 228 with 10 divisions, x = 80 gives 3.3 steps and so position 3.
// Clamping first makes a point in the side padding select the nearest end.
int positionAt(int width, double x, int divisions) {
    const double usable = width - 2 * sidePadding;
    if (divisions <= 0 || usable <= 0) return 0;
    const double steps = (x - sidePadding) / usable * divisions;
    return clampRound<int>(std::clamp(steps, 0.0, double(divisions)));
}

void paintTrack(QPainter& painter, const QWidget& slider, double activeFrom, double activeTo, int divisions) {
    const bool enabled = slider.isEnabled();
    const QRectF track(sidePadding, trackY - trackHeight / 2, std::max(0.0, slider.width() - 2 * sidePadding),
                       trackHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(faded(app_theme::onSurfaceMuted, enabled, 0.35));
    painter.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
    // The two ends may come in either order, as with two thumbs that have crossed.
    const double left = std::min(activeFrom, activeTo);
    const double right = std::max(activeFrom, activeTo);
    painter.setBrush(faded(app_theme::seed, enabled));
    painter.drawRoundedRect(QRectF(left, track.top(), right - left, trackHeight), trackHeight / 2, trackHeight / 2);
    // Past mostDots steps the dots are left out. Otherwise there is one more dot than divisions,
    // as both ends get one.
    if (divisions <= 0 || divisions > mostDots) return;
    for (int i = 0; i <= divisions; ++i) {
        const double x = thumbX(slider.width(), i, divisions);
        const bool active = x >= left && x <= right;
        painter.setBrush(active ? faded(app_theme::onPrimary, enabled, 0.6) : faded(app_theme::seed, enabled, 0.6));
        painter.drawEllipse(QPointF(x, trackY), 1.3, 1.3);
    }
}

void paintThumb(QPainter& painter, const QWidget& slider, double x, bool focused) {
    const bool enabled = slider.isEnabled();
    painter.setPen(Qt::NoPen);
    if (focused) {
        // The focus halo is drawn first, so that the thumb covers its middle.
        painter.setBrush(faded(app_theme::seed, enabled, 0.25));
        painter.drawEllipse(QPointF(x, trackY), thumbRadius + 6, thumbRadius + 6);
    }
    painter.setBrush(faded(app_theme::seed, enabled));
    painter.drawEllipse(QPointF(x, trackY), thumbRadius, thumbRadius);
}

void paintBubble(QPainter& painter, const QWidget& slider, double x, const QString& text) {
    if (text.isEmpty()) return;
    QFont font = slider.font();
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text) + 16;
    // The bubble is centred on x but kept inside the slider: 40 wide at x = 190 of 200, it moves
    // from 170 to 160. The inner max keeps the upper bound from going below zero, which std::clamp
    // does not allow, when the text is wider than the slider.
    const double left = std::clamp(x - width / 2, 0.0, std::max(0.0, slider.width() - width));
    const QRectF bubble(left, bubbleTop, width, bubbleHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(app_theme::seed));
    painter.drawRoundedRect(bubble, bubbleHeight / 2, bubbleHeight / 2);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(app_theme::onPrimary));
    painter.drawText(bubble, Qt::AlignCenter, text);
}

}  // namespace tarvona::slider_look
