#pragma once

#include <memory>

#include "host/calibration/board_reader.h"
#include "host/calibration/calibration_board_detection.h"
#include "host/calibration/camera_snapshot.h"
#include "host/calibration/laser_exposure_check.h"

namespace tarvona::host {

// The camera bridge's requests that wait for frames: the board detection, the
// snapshot and the exposure check. Detector queue only, like the bridge state
// it belongs to.
class CalibrationRequests {
public:
    // scanner reads the board's markers; the QR board reader when none is given.
    explicit CalibrationRequests(CalibrationHost& host, std::unique_ptr<MarkerScanner> scanner = nullptr);

    CalibrationBoardDetection& board() { return _board; }
    CameraSnapshot& snapshot() { return _snapshot; }
    LaserExposureCheck& exposure() { return _exposure; }

    // "cancelCalibration": a new board generation, then the exposure check, the
    // board detection and the snapshot are ended.
    void cancel();

private:
    std::unique_ptr<MarkerScanner> _scanner;
    CalibrationBoardDetection _board;
    CameraSnapshot _snapshot;
    LaserExposureCheck _exposure;
};

}  // namespace tarvona::host
