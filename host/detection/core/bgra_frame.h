#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvona {

// How finely a frame carries colour. A webcam's MJPEG frames carry one colour
// sample per 2 × 2 (or 2 × 1) pixels and quantise it coarsely: a small laser
// spot keeps its brightness but loses most of its redness.
enum class ChromaResolution { full, halved };

// A camera frame as the detectors read it: 32-bit pixels in blue, green, red,
// alpha byte order, rows `stride` bytes apart, borrowed from the caller.
struct BgraFrame {
    const std::uint8_t* pixels = nullptr;
    std::size_t byteLength = 0;  // bytes that may be read from pixels
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes per row
    ChromaResolution chroma = ChromaResolution::full;

    // Frames above this many pixels are refused, which keeps every pixel index,
    // array size and product well inside int.
    static constexpr long long maximumPixels = 9'000'000;

    // True when the size is positive and within maximumPixels, the rows hold
    // their pixels (stride >= 4 * width) and byteLength covers the last pixel,
    // (height - 1) * stride + 4 * width bytes. No detector reads other frames.
    bool isReadable() const;

    const std::uint8_t* pixel(int x, int y) const {
        return pixels + static_cast<std::ptrdiff_t>(y) * stride + 4 * static_cast<std::ptrdiff_t>(x);
    }
};

}  // namespace tarvona
