/*
 * Hands each repaint to the stored paint callback, with an antialiased painter and the widget's
 * whole rectangle as the area.
 */
#include "app/ui/painted_overlay.h"

#include <QPainter>

namespace tarvona {

PaintedOverlay::PaintedOverlay(Paint paint, QWidget* parent) : QWidget(parent), _paint(std::move(paint)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PaintedOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    _paint(painter, rect());
}

}  // namespace tarvona
