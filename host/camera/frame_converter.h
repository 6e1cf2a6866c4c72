#pragma once

#include <optional>

#include "host/camera/core/captured_frame.h"
#include "host/camera/core/jpeg_codec.h"
#include "host/detection/core/bgra_frame.h"

namespace tarvona::host {

// Turns camera frames into BGRA: MJPEG through libjpeg-turbo, YUYV by own code,
// BGRA read in place. One converter per thread: it keeps its decoder and its
// picture from frame to frame, so steady use allocates nothing.
class FrameConverter {
public:
    // The frame as BGRA, valid until the next call or until the frame is gone;
    // none when the bytes do not make a picture of the frame's size or the size
    // is above BgraFrame::maximumPixels.
    std::optional<BgraFrame> view(const CapturedFrame& frame);

private:
    JpegCodec _jpeg;
    BgraImage _image;
};

}  // namespace tarvona::host
