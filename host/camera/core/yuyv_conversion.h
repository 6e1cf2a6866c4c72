#pragma once

#include <cstddef>
#include <cstdint>

#include "host/camera/core/captured_frame.h"

namespace tarvona::host {

// Converts packed YUYV 4:2:2 (BT.601, limited range, as USB cameras send it) to
// BGRA with alpha 255. Refuses, leaving output untouched, when the size is not
// positive, the width is odd, the stride is below 2 × width or the bytes are
// fewer than the rows need. Thread safe; allocates only when output grows.
bool convertYuyvToBgra(const std::uint8_t* source, std::size_t length, int width, int height, int stride,
                       BgraImage& output);

}  // namespace tarvona::host
