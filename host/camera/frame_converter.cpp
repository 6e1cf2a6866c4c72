#include "host/camera/frame_converter.h"

#include <turbojpeg.h>

#include "host/camera/core/yuyv_conversion.h"

namespace tarvona::host {
namespace {

BgraFrame viewOf(const BgraImage& image) {
    return {image.pixels.data(), image.pixels.size(), image.width, image.height, image.stride};
}

}  // namespace

FrameConverter::FrameConverter() : _decoder(tjInitDecompress()) {}

FrameConverter::~FrameConverter() {
    if (_decoder) tjDestroy(static_cast<tjhandle>(_decoder));
}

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
            if (!decodeJpeg(frame)) return std::nullopt;
            return viewOf(_image);
    }
    return std::nullopt;
}

bool FrameConverter::decodeJpeg(const CapturedFrame& frame) {
    if (!_decoder) return false;
    tjhandle decoder = static_cast<tjhandle>(_decoder);
    unsigned char* data = const_cast<unsigned char*>(frame.bytes->data());
    const auto size = static_cast<unsigned long>(frame.bytes->size());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decoder, data, size, &width, &height, &subsampling, &colorspace) != 0) return false;
    // A picture of another size than the camera was set to is not trusted.
    if (width != frame.width || height != frame.height) return false;
    _image.resize(width, height);
    const int result = tjDecompress2(decoder, data, size, _image.pixels.data(), width, _image.stride, height,
                                     TJPF_BGRA, 0);
    // A warning (for example a truncated scan) still leaves a whole picture.
    return result == 0 || tjGetErrorCode(decoder) == TJERR_WARNING;
}

}  // namespace tarvona::host
