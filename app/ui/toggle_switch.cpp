/*
 * Paints the switch from the button's checked, enabled and focus states, while QAbstractButton
 * supplies the clicks, the keys and the repaint after a change. The widget stores no state of its
 * own. The track has a fixed size, and the colours and the thumb's place are worked out anew in
 * each paint.
 */
#include "app/ui/toggle_switch.h"

#include <QPainter>

#include "app/ui/app_theme.h"

namespace tarvona {

namespace {

constexpr int trackWidth = 46;
constexpr int trackHeight = 26;
constexpr int thumbMargin = 4;

}  // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    // Without this a click would leave isChecked() false and the thumb at the left.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const { return {trackWidth, trackHeight}; }

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The track keeps its 46 by 26 pixels and is centred when the widget is given more room.
    const QRectF track = QRectF(0, 0, trackWidth, trackHeight).translated((width() - trackWidth) / 2.0,
                                                                          (height() - trackHeight) / 2.0);
    const bool on = isChecked();
    const QColor accent = QColor::fromRgba(app_theme::seed);
    const QColor muted = QColor::fromRgba(app_theme::onSurfaceMuted);
    QColor fill = on ? accent : QColor::fromRgba(app_theme::surfaceHigh);
    QColor outline = on ? accent : muted;
    QColor thumb = on ? QColor::fromRgba(app_theme::onPrimary) : muted;
    if (!isEnabled()) {
        fill.setAlphaF(0.35);
        outline.setAlphaF(0.35);
        thumb.setAlphaF(0.45);
    }
    painter.setPen(QPen(outline, 2));
    painter.setBrush(fill);
    // Half of the 2 pixel pen lies outside the path, so the path is drawn 1 pixel inside the track
    // and its corner radius shrinks from 13 to 12.
    painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), trackHeight / 2.0 - 1, trackHeight / 2.0 - 1);
    // The thumb is 26 - 8 = 18 pixels wide when on and 14 when off. Its centre is reckoned from
    // the 18 in both states, so it lies 13 pixels from its end of the track: at 33 when on, at 13
    // when off.
    const double diameter = trackHeight - 2 * thumbMargin - (on ? 0 : 4);
    const double centreX = on ? track.right() - thumbMargin - (trackHeight - 2 * thumbMargin) / 2.0
                              : track.left() + thumbMargin + (trackHeight - 2 * thumbMargin) / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(thumb);
    painter.drawEllipse(QPointF(centreX, track.center().y()), diameter / 2, diameter / 2);
    if (hasFocus()) {
        painter.setPen(QPen(accent, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), trackHeight / 2.0 + 2, trackHeight / 2.0 + 2);
    }
}

}  // namespace tarvona
