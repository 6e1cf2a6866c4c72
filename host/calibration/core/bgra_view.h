#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvona {

// A read-only view of one 32-bit BGRA camera frame (bytes B, G, R, A per
// pixel, rows stride bytes apart).
struct BgraView {
    const std::uint8_t* data = nullptr;
    std::size_t length = 0;
    int width = 0;
    int height = 0;
    int stride = 0;

    // True when the buffer holds every pixel it claims to.
    bool valid() const {
        if (!data || width <= 0 || height <= 0 || stride < 4 * width) return false;
        const std::size_t needed = static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(stride) +
                                   4 * static_cast<std::size_t>(width);
        return length >= needed;
    }
    const std::uint8_t* pixel(int x, int y) const {
        return data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + 4 * static_cast<std::size_t>(x);
    }
};

}  // namespace tarvona
