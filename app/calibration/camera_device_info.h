#pragma once

#include <string>
#include <vector>

namespace tarvona {

// One capture format of a camera, as the host lists it.
struct CameraFormatInfo {
    int width = 0;
    int height = 0;
    int maxFps = 0;  // the highest frame rate of the format
    std::string label;
};

// One camera from the host's "listDevices", with its formats in the host's order
// of preference.
struct CameraDeviceInfo {
    std::string id;  // sent back to the host to select the camera
    std::string name;
    std::string deviceType;
    std::string position;
    std::string modelId;
    std::vector<CameraFormatInfo> formats;
};

// One display from the host's "listDisplays".
struct DisplayDeviceInfo {
    int index = 0;  // 0 is the main display
    int width = 0;  // in points
    int height = 0;
    double scale = 1.0;
    bool primary = false;
};

}  // namespace tarvona
