#pragma once

#include <memory>
#include <vector>

#include "engine/method_channel.h"

namespace tarvona {

// The host's side of the camera channel as far as the calibration views need it
// outside the program: real QR markers (the host's own generator), accepted
// mappings, filter strengths and experiment changes, and board readings that
// never arrive, so that a shown board stays on screen. Main thread only.
class ScriptedCameraHost {
public:
    ScriptedCameraHost();

    // The one host of the process, created on first use.
    static ScriptedCameraHost& instance();

private:
    MethodChannel _channel;
    std::vector<std::shared_ptr<MethodResult>> _waitingReadings;
};

}  // namespace tarvona
