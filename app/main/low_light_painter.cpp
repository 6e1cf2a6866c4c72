/*
 * Darkens the stage except for a disc around the focus. setFocus() only records the point and asks
 * for a repaint; paintEvent() rebuilds the cached image when the focus, the size or the pixel
 * ratio no longer matches, then copies it to the widget. Other repaints cost just that copy.
 */
#include "app/main/low_light_painter.h"

#include <QPainter>
#include <cmath>

#include "app/stage/core/projection_stage_drawing.h"
#include "app/ui/canvas_style.h"

namespace tarvona {

namespace {

// The alpha 0xB9 is 185 of 255, so about 73 % black.
constexpr std::uint32_t veilColour = 0xB9000000;

}  // namespace

LowLightPainter::LowLightPainter(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LowLightPainter::setFocus(Point focus) {
    if (focus == _focus) return;
    _focus = focus;
    update();
}

void LowLightPainter::paintEvent(QPaintEvent*) {
    const double ratio = devicePixelRatioF();
    // Rounding up keeps the last column and row covered at fractional ratios: 101 wide at 1.5 is
    // 151.5, so 152 pixels.
    const QSize deviceSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (_layer.size() != deviceSize || _layer.devicePixelRatio() != ratio || _layerFocus != _focus) {
        _layer = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so that the disc can be given in the widget's own
        // coordinates.
        _layer.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels; the fill gives each one the veil colour.
        _layer.fill(argb(veilColour));
        const LowLightSpot spot = lowLightSpot(_focus, {double(width()), double(height())});
        // This painter ends with the block, before the image is drawn onto the widget.
        QPainter layer(&_layer);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.setCompositionMode(QPainter::CompositionMode_Clear);
        layer.setPen(Qt::NoPen);
        // Clear mode ignores the colour, but without a brush the ellipse would have no interior to
        // clear.
        layer.setBrush(Qt::black);
        layer.drawEllipse(QPointF(spot.centre.x, spot.centre.y), spot.radius, spot.radius);
        _layerFocus = _focus;
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), _layer);
}

}  // namespace tarvona
