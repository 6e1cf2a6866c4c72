#include "host/camera/frame_converter.h"

#include "host/camera/core/yuyv_conversion.h"

namespace tarvona::host {
namespace {

BgraFrame viewOf(const BgraImage& image, ChromaResolution chroma = ChromaResolution::full) {
    return {image.pixels.data(), image.pixels.size(), image.width, image.height, image.stride, chroma};
}

}  // namespace

std::optional<BgraFrame> FrameConverter::view(const CapturedFrame& frame) {
    // A size above what the detectors read is refused before a byte is read or a
    // picture made: a driver's format or a picture's own header may declare any
    // size, and the products below stay well inside int.
    if (!frame.hasImage() || static_cast<long long>(frame.width) * frame.height > BgraFrame::maximumPixels) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t>& bytes = *frame.bytes;
    switch (frame.format) {
        case PixelFormat::bgra: {
            const std::size_t needed = static_cast<std::size_t>(frame.height - 1) * static_cast<std::size_t>(frame.stride) +
                                       static_cast<std::size_t>(frame.width) * 4;
            if (frame.stride < frame.width * 4 || bytes.size() < needed) return std::nullopt;
            return BgraFrame{bytes.data(), bytes.size(), frame.width, frame.height, frame.stride};
        }
        case PixelFormat::yuyv:
            if (!convertYuyvToBgra(bytes.data(), bytes.size(), frame.width, frame.height, frame.stride, _image)) {
                return std::nullopt;
            }
            return viewOf(_image);
        case PixelFormat::mjpeg:
            // A picture of another size than the camera was set to is not trusted.
            ChromaResolution chroma = ChromaResolution::full;
            if (!_jpeg.decode(bytes.data(), bytes.size(), frame.width, frame.height, _image, chroma)) {
                return std::nullopt;
            }
            return viewOf(_image, chroma);
    }
    return std::nullopt;
}

}  // namespace tarvona::host
