// Camera frames as the driver hands them to the frame converter: MJPEG, YUYV and
// BGRA at any declared size (negative, odd, huge), with any stride and any
// number of bytes. The input is a format byte, a flags byte, the declared width,
// height and stride (32 bits each) and the frame's bytes. Flags bit 0 declares an
// MJPEG frame at the size its own header names, as a camera set to that size
// would. A YUYV or BGRA frame is also given one byte fewer than its declared size
// needs, which is always refused. Every frame the converter accepts is readable
// (BgraFrame::isReadable) at the declared size and every pixel is read.
#include <turbojpeg.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/support/fuzz_bytes.h"
#include "host/camera/frame_converter.h"

using namespace tarvona;
using namespace tarvona::host;

namespace {

// The bytes a YUYV or BGRA frame of this size needs; none when the size is not positive.
std::optional<unsigned long long> bytesNeeded(const CapturedFrame& frame, int bytesPerPixel) {
    if (frame.width < 1 || frame.height < 1 || frame.stride < 0) return std::nullopt;
    return static_cast<unsigned long long>(frame.height - 1) * static_cast<unsigned long long>(frame.stride) +
           static_cast<unsigned long long>(frame.width) * bytesPerPixel;
}

// Converts the frame over exactly these bytes (so that a read past them is seen)
// and checks what the converter gives.
bool convert(FrameConverter& converter, CapturedFrame frame, std::string_view bytes) {
    frame.bytes = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    const std::optional<BgraFrame> view = converter.view(frame);
    if (!view) return false;
    if (!view->isReadable() || view->width != frame.width || view->height != frame.height) std::abort();
    unsigned sum = 0;
    for (int y = 0; y < view->height; ++y) {
        for (int x = 0; x < view->width; ++x) sum += view->pixel(x, y)[0] + view->pixel(x, y)[3];
    }
    volatile unsigned kept = sum;
    (void)kept;
    return true;
}

std::optional<std::pair<int, int>> jpegHeaderSize(std::string_view bytes) {
    static const tjhandle decoder = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
    if (tjDecompressHeader3(decoder, data, static_cast<unsigned long>(bytes.size()), &width, &height, &subsampling,
                            &colorspace) != 0) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FrameConverter converter;
    fuzzing::FuzzBytes input(data, size);
    CapturedFrame frame;
    frame.format = static_cast<PixelFormat>(input.byte() % 3);
    const std::uint8_t flags = input.byte();
    frame.width = input.value<std::int32_t>();
    frame.height = input.value<std::int32_t>();
    frame.stride = input.value<std::int32_t>();
    const std::string_view bytes = input.rest();

    if (frame.format == PixelFormat::mjpeg) {
        if (flags & 1) {
            const auto declared = jpegHeaderSize(bytes);
            if (!declared) return 0;
            frame.width = declared->first;
            frame.height = declared->second;
        }
        convert(converter, frame, bytes);
        return 0;
    }
    const bool accepted = convert(converter, frame, bytes);
    const auto needed = bytesNeeded(frame, frame.format == PixelFormat::yuyv ? 2 : 4);
    if (accepted && (!needed || bytes.size() < *needed)) std::abort();
    if (needed && *needed >= 1 && bytes.size() >= *needed - 1 && convert(converter, frame, bytes.substr(0, *needed - 1))) {
        std::abort();
    }
    return 0;
}
