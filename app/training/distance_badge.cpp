#include "app/training/distance_badge.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/canvas_style.h"

namespace tarvona {

DistanceBadge::DistanceBadge(const QString& text, QWidget* parent) : QWidget(parent), _text(text) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeHint());
}

void DistanceBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(plate, argb(0xD90B1114));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(argb(accentAmber));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _text);
}

}  // namespace tarvona
