#pragma once

#include <string>

#include "host/detection/core/bgra_frame.h"

namespace tarvona::host {

// The frame as an 8-bit RGB PNG whose picture data is stored, not compressed
// (deflate level 0, no row filter): about 2.7 MB for 1280 × 720, made in a few
// milliseconds, where compressing encoders take ten times as long and the
// recorder's one writer thread would fall behind a 30 fps camera. Alpha is
// left out. Empty for a frame that is not readable.
std::string encodeBgraPng(const BgraFrame& frame);

}  // namespace tarvona::host
