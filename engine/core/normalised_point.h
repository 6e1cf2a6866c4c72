#pragma once

namespace tarvona {

// A point normalised to its frame, for the application and the host alike:
// 0..1 on both axes, origin at the top left, y downwards. Camera points are
// fractions of the camera frame ((0, 0) its top-left corner, (1, 1) its
// bottom-right corner), screen (picture) points fractions of the calibrated
// viewport. Values outside 0..1 are points beyond the frame.
struct NormalisedPoint {
    double x = 0;
    double y = 0;

    bool operator==(const NormalisedPoint&) const = default;
};

}  // namespace tarvona
