/*
 * Tells whether a point of a picture, given as fractions of its sides, is opaque, by reading the
 * alpha byte of a single pixel.
 */
#include "app/parking/core/silhouette_mask.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/walk_sprites/core/walk_sheet.h"

namespace tarvona {

namespace {

// The pixel at fraction (in [0, 1)) of a side of size pixels, kept on the side.
int pixelAt(double fraction, int size) { return std::min(int(std::floor(fraction * size)), size - 1); }

}  // namespace

SilhouetteMask::SilhouetteMask(int width, int height, std::vector<std::uint8_t> bytes) : _width(width), _height(height) {
    // The signs are checked first, because a negative side would turn into a huge unsigned number
    // in the product.
    if (width <= 0 || height <= 0 || bytes.size() != std::size_t(width) * std::size_t(height) * 4)
        throw std::invalid_argument("silhouette bytes do not match its size");
    _bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

bool SilhouetteMask::contains(double u, double v) const {
    if (!isPictureFraction(u) || !isPictureFraction(v)) return false;
    const std::size_t x = std::size_t(pixelAt(u, _width)), y = std::size_t(pixelAt(v, _height));
    // In a picture 10 wide and 4 high, u 0.25 and v 0.5 give x 2 and y 2, so byte (2 * 10 + 2) * 4
    // + 3 = 91 is read.
    return (*_bytes)[(y * std::size_t(_width) + x) * 4 + 3] >= 128;
}

}  // namespace tarvona
