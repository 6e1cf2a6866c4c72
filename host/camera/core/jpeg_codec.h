#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/camera/core/captured_frame.h"
#include "host/detection/core/bgra_frame.h"

namespace tarvona::host {

// JPEG pictures as a USB camera's MJPEG road carries them, through libjpeg-turbo.
// Decoding gives full-resolution chroma by the library's smooth (fancy)
// upsampling, as every MJPEG frame reaches the detectors. One codec per thread:
// it keeps its handles from frame to frame.
class JpegCodec {
public:
    JpegCodec() = default;
    ~JpegCodec();
    JpegCodec(const JpegCodec&) = delete;
    JpegCodec& operator=(const JpegCodec&) = delete;

    // The picture into `image` and how finely it carries colour into `chroma`;
    // false when the bytes are no JPEG or declare another size than `width` ×
    // `height`. A warning (a truncated scan, for example) still leaves a whole
    // picture.
    bool decode(const std::uint8_t* data, std::size_t size, int width, int height, BgraImage& image,
                ChromaResolution& chroma);

    // The frame as a JPEG of `quality` (1..100) with its chroma halved in both
    // directions (4:2:0), as webcams send it; false when encoding fails.
    bool encode(const BgraFrame& frame, int quality, std::vector<std::uint8_t>& jpeg);

private:
    void* _decoder = nullptr;  // tjhandle
    void* _encoder = nullptr;  // tjhandle
};

}  // namespace tarvona::host
