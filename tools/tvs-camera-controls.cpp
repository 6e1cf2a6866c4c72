// tvs-camera-controls --device ID
//
// Prints, as JSON, the picture controls of the camera with identifier ID as
// "getControls" on "tarvona_system/camera_controls" would answer them, but
// without asking for the camera to be the running detector camera. For checks
// by hand on a machine with a camera. Without --device it lists the cameras'
// identifiers. Exit status 0 when the reply says "ok" true, 1 otherwise or when
// no camera has the identifier, 2 on bad usage.

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/json.h"
#include "host/camera/v4l2_cameras.h"
#include "host/camera_controls/core/camera_uvc_controls.h"

int main(int argc, char** argv) {
    using namespace tarvona;
    using namespace tarvona::host;

    if (argc != 1 && (argc != 3 || std::strcmp(argv[1], "--device") != 0)) {
        std::fprintf(stderr, "usage: tvs-camera-controls [--device ID]\n");
        return 2;
    }
    V4l2Cameras cameras(systemV4l2Io());
    const CameraDiscovery discovery = cameras.discover();
    if (argc == 1) {
        for (const CameraInfo& camera : discovery.cameras) std::printf("%s\t%s\n", camera.id.c_str(), camera.name.c_str());
        return 0;
    }
    const std::string id = argv[2];
    for (const CameraInfo& camera : discovery.cameras) {
        if (camera.id != id) continue;
        const Json reply =
            CameraUVCControls::snapshotForDeviceId(id, [&] { return cameras.pictureControls(camera); });
        std::printf("%s\n", prettyJson(reply).c_str());
        return reply.at("ok") == true ? 0 : 1;
    }
    std::fprintf(stderr, "no camera with identifier %s\n", id.c_str());
    return 1;
}
