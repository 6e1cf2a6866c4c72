/*
 * Paints one centred line of text on a rounded dark plate. The widget sizes itself once, when
 * built, and measures with the same badgeFont() it paints with, so the width fits the text.
 */
#include "app/training/distance_badge.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/canvas_style.h"

namespace tarvona {

namespace {

QFont badgeFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

}  // namespace

DistanceBadge::DistanceBadge(const QString& text, QWidget* parent) : QWidget(parent), _text(text) {
    // Clicks pass through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeHint());
}

QSize DistanceBadge::sizeHint() const {
    // The text is centred, so the extra 16 leaves about 8 on each side.
    return {QFontMetrics(badgeFont()).horizontalAdvance(_text) + 16, plateHeight};
}

void DistanceBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(plate, argb(0xD90B1114));
    painter.setFont(badgeFont());
    painter.setPen(argb(accentAmber));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _text);
}

}  // namespace tarvona
