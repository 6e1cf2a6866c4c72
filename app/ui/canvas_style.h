#pragma once

#include <QColor>
#include <QPen>
#include <cstdint>

namespace tarvona {

// A colour given as 0xAARRGGBB.
inline QColor argb(std::uint32_t value) { return QColor::fromRgba(value); }

// A colour given as 0xAARRGGBB with its alpha multiplied by opacity (clamped to 0..1).
inline QColor argbFaded(std::uint32_t value, double opacity) {
    QColor colour = argb(value);
    colour.setAlphaF(float(colour.alphaF() * (opacity > 0 ? (opacity < 1 ? opacity : 1.0) : 0.0)));
    return colour;
}

// The accent amber of aiming aids and markings.
constexpr std::uint32_t accentAmber = 0xFFD4A23E;

// The shadow that figures cast on the stage: black at 35 % opacity.
constexpr std::uint32_t castShadowColour = 0x59000000;

// A solid stroke; flat ends and mitred corners unless a cap is asked for.
inline QPen strokePen(std::uint32_t colour, double width, Qt::PenCapStyle cap = Qt::FlatCap) {
    QPen pen(argb(colour), width, Qt::SolidLine, cap, Qt::MiterJoin);
    return pen;
}

}  // namespace tarvona
