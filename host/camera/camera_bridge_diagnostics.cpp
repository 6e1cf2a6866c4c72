// Camera diagnostics recordings and detection diagnostics. Not built yet:
// "recordCameraDiagnostics" answers not-implemented, so no recording ever runs
// and there is nothing to record frames, drops or decisions into.
#include "host/camera/camera_bridge.h"

namespace tarvona::host {

void CameraBridge::_recordCameraDiagnostics(bool, Result result) { result->notImplemented(); }
void CameraBridge::_recordDetectionDecision(const ChannelValue&) {}
void CameraBridge::_recordSceneReference(const ChannelValue&) {}

CameraBridge::RecordingTicket CameraBridge::_appendToRecording(const CapturedFrame&) {
    return {_diagnosticRecorder, std::nullopt};
}

void CameraBridge::_recordAnalysisDrop(const RecordingTicket&) {}
void CameraBridge::_recordCameraDrop(std::int64_t) {}
void CameraBridge::_reportFrameAnalysis(AnalysedFrame&, const RecordingTicket&, const LaserFrameResult&, double,
                                        double) {}
void CameraBridge::_restartDetectionDiagnostics() {}

}  // namespace tarvona::host
