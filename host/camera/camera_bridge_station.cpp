// Station tuning. Not built yet: its channel methods answer not-implemented,
// the station stays inactive, so there is nothing to cancel, no reference to
// keep and no frame to take.
#include "host/camera/camera_bridge.h"

namespace tarvona::host {

void CameraBridge::_beginStationTuning(const ChannelValue&, Result result) { result->notImplemented(); }
void CameraBridge::_lockStationExposure(Result result) { result->notImplemented(); }
void CameraBridge::_measureStationPattern(const ChannelValue&, Result result) { result->notImplemented(); }
void CameraBridge::_finishStationTuning(const ChannelValue&, Result result) { result->notImplemented(); }

void CameraBridge::_cancelStationTuning() {}
void CameraBridge::_addSceneReference(const ChannelValue&) {}
bool CameraBridge::_stationTakesFrame(AnalysedFrame&, double) { return false; }

}  // namespace tarvona::host
