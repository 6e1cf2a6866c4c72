#pragma once

#include <cstdint>
#include <vector>

#include "host/detection/core/bgra_frame.h"
#include "host/detection/core/camera_points.h"

namespace tarvona::host {

// A rectangle of a frame in whole pixels.
struct PixelRegion {
    int left = 0, top = 0, width = 0, height = 0;

    bool operator==(const PixelRegion&) const = default;
};

// An 8-bit grey picture, rows `width` bytes apart.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The luma of a region of the frame with the camera's blur partly undone: an
// unsharp mask that adds 2.5 times the difference from a binomial blur of
// deviation 1.4 pixels, so that small QR modules a soft lens smeared into grey
// read again. The blur reaches past the region into the frame (clamped at the
// frame's edges). The picture has the region's size.
void sharpenedLuma(const BgraFrame& frame, const PixelRegion& region, GreyPicture& out);

// A grey picture enlarged by `scale` (1 or more) with bilinear interpolation,
// so that its QR modules span a few pixels more. Pixel (i, j) of the result
// shows the point ((i + 0.5) / scale, (j + 0.5) / scale) of the source.
void enlarged(const GreyPicture& source, double scale, GreyPicture& out);

// Where a point of a picture of the region, enlarged by `scale`, lies in the frame.
inline PixelPoint regionToFrame(PixelPoint point, const PixelRegion& region, double scale) {
    return {region.left + point.x / scale, region.top + point.y / scale};
}

}  // namespace tarvona::host
