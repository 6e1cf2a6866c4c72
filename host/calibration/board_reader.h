#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "host/calibration/core/calibration_readings.h"
#include "host/calibration/core/marker_geometry.h"
#include "host/calibration/core/marker_picture.h"
#include "host/calibration/marker_scanner.h"
#include "host/detection/core/bgra_frame.h"

namespace tarvona::host {

// Reads the QR markers of one calibration board in camera frames.
//
// The QR reader keeps only a few finder-pattern candidates per call, and a
// real camera blurs, keystones and lights the small codes unevenly. So, while
// markers are missing: the whole frame is read when some marker was never seen;
// then a box around each marker seen before, and last overlapping tiles of the
// frame. Each region is read as the camera gave it, then sharpened against the
// blur, enlarged 1.5 and 2 times and with the reader's other binarizer, until
// the board is complete. Corners found in an enlarged region are mapped back to
// the frame and refined there. The first reading of a marker in a frame stands.
// Detector queue only.
class BoardReader : public MarkerScanner {
public:
    std::map<int, NormalisedPoint> read(const BgraFrame& frame, std::string_view tag, int count) override;
    // Forgets where markers were seen.
    void reset() override { _lastSeen.clear(); }

    // How a region is read: from which picture, with which binarizer.
    struct Way;

private:
    std::vector<PixelRegion> boxesOfMissingMarkers(const BgraFrame& frame,
                                                   const std::map<int, MarkerCorners>& found) const;
    void readRegion(const BgraFrame& frame, const PixelRegion& region, const Way& way, std::string_view tag, int count,
                    std::map<int, MarkerCorners>& found);

    std::map<int, MarkerCorners> _lastSeen;
    int _lastWidth = 0;
    int _lastHeight = 0;
    // Working pictures, kept between frames.
    GreyPicture _sharpened;
    GreyPicture _enlarged;
};

}  // namespace tarvona::host
