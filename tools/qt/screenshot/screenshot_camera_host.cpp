#include "tools/qt/screenshot/screenshot_camera_host.h"

#include "host/calibration/calibration_markers.h"

namespace tarvona {

testing::FakeCameraHost& screenshotCameraHost() {
    static testing::FakeCameraHost* host = [] {
        // Lives as long as the process, like the engine it answers.
        auto* created = new testing::FakeCameraHost();
        created->markerImages = [](const MethodCall& call) {
            return host::calibrationMarkersResponse(call.arguments);
        };
        created->holdDetections = true;
        created->answer("setLaserExperiment", MethodResponse{ChannelValue()});
        return created;
    }();
    return *host;
}

}  // namespace tarvona
