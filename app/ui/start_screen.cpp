/*
 * Draws a target with a soft glow behind it and the product name beneath, all within one paint
 * event and without child widgets. Rings, glow, centre mark and title are measured from one
 * radius, 28 % of the widget's shorter side, so the picture scales with the window. The title is
 * the same string that TarvonaSystemApp sets as its window title.
 */
#include "app/ui/start_screen.h"

#include <QPainter>
#include <QRadialGradient>

#include "app/ui/app_theme.h"
#include "app/ui/tarvona_system_app.h"

namespace tarvona {

StartScreen::StartScreen(QWidget* parent) : QWidget(parent) { setObjectName("StartScreen"); }

void StartScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor::fromRgba(app_theme::background));
    const QPointF centre = rect().center();
    const qreal radius = std::min(width(), height()) * 0.28;

    QRadialGradient glow(centre, radius * 2.2);
    glow.setColorAt(0, QColor(213, 162, 65, 40));
    glow.setColorAt(1, QColor(213, 162, 65, 0));
    painter.fillRect(rect(), glow);

    // A target face: rings and a centre mark.
    const QColor gold = QColor::fromRgba(app_theme::seed);
    // The alpha falls inwards from 70 + 5 * 12 = 130 at the outer ring to 94 at ring 2; ring 1
    // takes the seed colour itself and a thicker pen.
    for (int ring = 5; ring >= 1; --ring) {
        QPen pen(ring == 1 ? gold : QColor(gold.red(), gold.green(), gold.blue(), 70 + ring * 12));
        pen.setWidthF(ring == 1 ? 3.0 : 1.5);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius * ring / 5.0, radius * ring / 5.0);
    }
    painter.setBrush(gold);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, radius * 0.06, radius * 0.06);

    QFont font(app_theme::fontFamily);
    // A radius of 50 would give 11 pixels, so 18 is the floor in small windows.
    font.setPixelSize(std::max(18, int(radius * 0.22)));
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(app_theme::onSurface));
    const QRectF titleBox(0, centre.y() + radius * 1.15, width(), radius * 0.4);
    painter.drawText(titleBox, Qt::AlignCenter, QString::fromUtf8(TarvonaSystemApp::title));
}

}  // namespace tarvona
