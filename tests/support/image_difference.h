#pragma once

#include <QImage>
#include <QRegion>
#include <string>

namespace tarvona::testing {

// The first pixel, row by row, where two pictures of one size and format differ
// outside the left-out region, as "x,y"; empty when they show the same pixels
// there, and "sizes differ" or "formats differ" when they cannot be compared.
// Rows are compared whole; only a row that differs is looked at pixel by pixel.
std::string firstDifferingPixel(const QImage& a, const QImage& b, const QRegion& leftOut = {});

}  // namespace tarvona::testing
