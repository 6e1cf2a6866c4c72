#pragma once

#include <string>

#include "host/detection/core/bgra_frame.h"

namespace tarvona::host {

// The frame as an 8-bit RGB PNG for the diagnostics recorder, made for speed:
// every row with the "Sub" filter (each byte less the same byte of the pixel to
// its left) and deflated with Huffman coding only, without searching for
// repeats. A noisy 1280 × 720 camera frame takes about a third of the time of
// zlib level 1 with adaptive filters and gives a smaller file than storing,
// so the recorder's one writer thread keeps up with a 30 fps camera on two
// cores without flooding the disk. Alpha is left out. Empty for a frame that is
// not readable or when deflating fails.
std::string encodeBgraPng(const BgraFrame& frame);

}  // namespace tarvona::host
