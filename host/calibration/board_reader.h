#pragma once

#include <map>
#include <string_view>

#include "host/detection/core/bgra_frame.h"
#include "host/calibration/core/calibration_readings.h"
#include "host/calibration/core/marker_geometry.h"
#include "host/calibration/marker_scanner.h"

namespace tarvona::host {

// Reads the QR markers of one calibration board in camera frames. The QR
// reader keeps only a few finder-pattern candidates per call, so when the
// whole frame gives fewer markers than the board has, a box around each
// marker seen before and overlapping tiles of the frame are read as well; a
// later observation of a marker replaces an earlier one. Detector queue only.
class BoardReader : public MarkerScanner {
public:
    std::map<int, NormalisedPoint> read(const BgraFrame& frame, std::string_view tag, int count) override;
    // Forgets where markers were seen.
    void reset() override { _lastSeen.clear(); }

private:
    struct Region {
        int left = 0, top = 0, width = 0, height = 0;
    };
    void readRegion(const BgraFrame& frame, const Region& region, std::string_view tag, int count,
                    std::map<int, MarkerCorners>& found) const;

    std::map<int, MarkerCorners> _lastSeen;
    int _lastWidth = 0;
    int _lastHeight = 0;
};

}  // namespace tarvona::host
