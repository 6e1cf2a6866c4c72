/*
 * Decides whether a frame's size and buffer let the detectors index its pixels.
 */
#include "host/detection/core/bgra_frame.h"

namespace tarvona {

bool BgraFrame::isReadable() const {
    if (pixels == nullptr || width < 1 || height < 1) return false;
    if (static_cast<long long>(width) * height > maximumPixels) return false;
    if (stride < 4LL * width) return false;
    // The last row needs no padding: 2 x 2 pixels at stride 12 need 12 + 8 = 20 bytes.
    const unsigned long long needed =
        static_cast<unsigned long long>(height - 1) * static_cast<unsigned long long>(stride) + 4ULL * width;
    return byteLength >= needed;
}

}  // namespace tarvona
