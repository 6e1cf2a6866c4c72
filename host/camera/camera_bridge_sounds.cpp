// Training sounds and speech. Not built yet: both answer not-implemented.
#include "host/camera/camera_bridge.h"

namespace tarvona::host {

void CameraBridge::_speakCommand(const MethodCall&, Result result) { result->notImplemented(); }
void CameraBridge::_playTrainingSound(const MethodCall&, Result result) { result->notImplemented(); }

}  // namespace tarvona::host
