#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvona {

// The alpha of a single cut-out picture (the parking opponent) in straight RGBA
// bytes (R, G, B, A, rows from the top). Immutable; copies share the bytes.
class SilhouetteMask {
public:
    // Throws std::invalid_argument unless bytes holds exactly 4 × width × height
    // bytes of a picture with positive width and height.
    SilhouetteMask(int width, int height, std::vector<std::uint8_t> bytes);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& bytes() const { return *_bytes; }

    // True when the pixel at fractions u (across) and v (down) of the picture has
    // alpha 128 or more; false for u or v not finite or outside [0, 1). The pixel
    // stays inside the picture where doubles round a fraction just below 1 up to
    // the picture's edge.
    bool contains(double u, double v) const;

private:
    int _width;
    int _height;
    std::shared_ptr<const std::vector<std::uint8_t>> _bytes;
};

}  // namespace tarvona
