/*
 * Converts YUYV to BGRA in integer arithmetic with 8 fractional bits. Two neighbouring pixels
 * share one U and V, so their colour terms are worked out once and combined with each pixel's own
 * luma.
 */
#include "host/camera/core/yuyv_conversion.h"

#include <algorithm>

namespace tarvona::host {
namespace {

inline std::uint8_t clampByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// One pixel from its luma and the pair's shared chroma terms.
inline void writePixel(std::uint8_t* out, int luma, int redTerm, int greenTerm, int blueTerm) {
    // 298 ÷ 256 stretches luma 16..235 to 0..255, and 128 rounds the later shift. Luma 235 without
    // colour gives (298 × 219 + 128) >> 8 = 255.
    const int scaled = 298 * (luma - 16) + 128;
    out[0] = clampByte((scaled + blueTerm) >> 8);
    out[1] = clampByte((scaled + greenTerm) >> 8);
    out[2] = clampByte((scaled + redTerm) >> 8);
    out[3] = 255;
}

}  // namespace

bool convertYuyvToBgra(const std::uint8_t* source, std::size_t length, int width, int height, int stride,
                       BgraImage& output) {
    if (!source || width <= 0 || height <= 0 || width % 2 != 0 || stride < width * 2) return false;
    // The last row needs no padding: width 4, height 2 and stride 16 need 16 + 8 = 24 bytes, not
    // 32.
    const std::size_t needed = static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(stride) +
                               static_cast<std::size_t>(width) * 2;
    if (length < needed) return false;

    output.resize(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = source + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        std::uint8_t* out = output.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(output.stride);
        for (int x = 0; x < width; x += 2, in += 4, out += 8) {
            // The four bytes are Y0, U, Y1, V; chroma is centred on 128.
            const int u = in[1] - 128;
            const int v = in[3] - 128;
            const int redTerm = 409 * v;
            const int greenTerm = -100 * u - 208 * v;
            const int blueTerm = 516 * u;
            writePixel(out, in[0], redTerm, greenTerm, blueTerm);
            writePixel(out + 4, in[2], redTerm, greenTerm, blueTerm);
        }
    }
    return true;
}

}  // namespace tarvona::host
