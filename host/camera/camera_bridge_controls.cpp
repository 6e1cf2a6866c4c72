// USB camera picture controls on "tarvona_system/camera_controls". Not built
// yet: every call answers not-implemented.
#include "host/camera/camera_bridge.h"

namespace tarvona::host {

void CameraBridge::_handleHardware(const MethodCall&, Result result) { result->notImplemented(); }

}  // namespace tarvona::host
