/*
 * Builds a BGRA picture in memory: the constructor paints a plain background, fill and set paint
 * over it, and frame hands out a view. That view points into the object's own bytes, so the object
 * must outlive it.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "host/detection/core/bgra_frame.h"

namespace tarvona::testing {

// A small BGRA frame that a test paints pixel by pixel.
class TestFrame {
public:
    TestFrame(int width, int height, int red, int green, int blue) : _width(width), _height(height) {
        _bytes.resize(static_cast<std::size_t>(width) * height * 4);
        fill(0, 0, width, height, red, green, blue);
    }

    // Paints the rectangle of w x h pixels at (x, y).
    TestFrame& fill(int x, int y, int w, int h, int red, int green, int blue) {
        for (int row = y; row < y + h; ++row) {
            for (int column = x; column < x + w; ++column) set(column, row, red, green, blue);
        }
        return *this;
    }

    // The pixel must lie inside the frame, as the index is used as given. Colours belong in
    // 0..255; the cast keeps the low 8 bits, so 256 would be stored as 0.
    TestFrame& set(int x, int y, int red, int green, int blue) {
        std::uint8_t* p = &_bytes[(static_cast<std::size_t>(y) * _width + x) * 4];
        p[0] = static_cast<std::uint8_t>(blue);
        p[1] = static_cast<std::uint8_t>(green);
        p[2] = static_cast<std::uint8_t>(red);
        p[3] = 255;
        return *this;
    }

    BgraFrame frame() const { return BgraFrame{_bytes.data(), _bytes.size(), _width, _height, 4 * _width}; }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _bytes;
};

}  // namespace tarvona::testing
