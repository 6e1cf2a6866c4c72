#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvona::host {

// Pixel layouts a camera frame can arrive in. Analysis always works on bgra.
enum class PixelFormat { bgra, yuyv, mjpeg };

// One camera frame as the capture delivered it: the bytes copied out of the
// driver's buffer, shared read-only between analysis and a diagnostics recording.
struct CapturedFrame {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    PixelFormat format = PixelFormat::bgra;
    int width = 0;
    int height = 0;
    int stride = 0;                    // bytes per row; unused for mjpeg
    double presentationSeconds = 0;    // monotonic clock, seconds
    std::uint64_t sequence = 0;        // the source's frame counter

    bool hasImage() const { return bytes && !bytes->empty() && width > 0 && height > 0; }
};

// A 32-bit BGRA picture owned by its holder; reused frame after frame so that
// steady capture allocates nothing.
struct BgraImage {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    int stride = 0;

    void resize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
        stride = newWidth * 4;
        pixels.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(newHeight));
    }
};

}  // namespace tarvona::host
