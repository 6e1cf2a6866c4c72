#pragma once

#include <QImage>
#include <QRgb>

namespace tarvona::testing {

// A strongly red colour: red well above green and blue, what the camera's laser
// detector would take for a spot when a picture shows it.
inline bool isStronglyRed(QRgb colour) {
    const int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
    return r >= 110 && r > g + 50 && r > b + 50;
}

// The share of a picture's pixels that are strongly red where the picture shows
// (alpha of 128 or more), colours taken without premultiplication.
inline double strongRedShare(const QImage& picture) {
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    long long red = 0;
    for (int y = 0; y < straight.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            if (qAlpha(row[x]) >= 128 && isStronglyRed(row[x])) ++red;
        }
    }
    return straight.isNull() ? 0 : double(red) / (double(straight.width()) * straight.height());
}

}  // namespace tarvona::testing
