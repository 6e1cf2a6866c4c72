#pragma once

#include "tests/support/fake_camera_host.h"

namespace tarvona {

// The host's side of the camera channel for pictures of the calibration views:
// the shared fake camera host, drawing real QR markers with the host's own
// generator, accepting mappings, filter strengths and experiment changes, and
// holding every board reading, so that a shown board stays on screen. Created
// on first use; main thread only.
testing::FakeCameraHost& screenshotCameraHost();

}  // namespace tarvona
