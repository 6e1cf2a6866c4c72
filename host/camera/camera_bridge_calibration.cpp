// Calibration markers, board detection, camera snapshots and the exposure
// check. Not built yet: the channel methods answer not-implemented, and with
// no detection, snapshot or check ever pending the frame steps take nothing.
#include "host/camera/camera_bridge.h"

namespace tarvona::host {

void CameraBridge::_calibrationMarkers(const MethodCall&, Result result) { result->notImplemented(); }
void CameraBridge::_cameraSnapshot(const MethodCall&, Result result) { result->notImplemented(); }
void CameraBridge::_detectCalibrationBoard(const MethodCall&, Result result) { result->notImplemented(); }
void CameraBridge::_prepareLaserExposure(const MethodCall&, Result result) { result->notImplemented(); }

void CameraBridge::_startCancelCalibration() {}
void CameraBridge::_finishExposure(const ChannelValue&) {}
void CameraBridge::_setCameraLocks(bool) {}
bool CameraBridge::_hasPendingBoardDetection() const { return false; }
void CameraBridge::_abandonBoardDetection(const ChannelValue&) {}

bool CameraBridge::_exposureTakesFrame(AnalysedFrame&) { return false; }
void CameraBridge::_answerPendingSnapshot(AnalysedFrame&) {}
bool CameraBridge::_boardScanTakesFrame(AnalysedFrame&) { return false; }

}  // namespace tarvona::host
