#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/channel_value.h"

namespace tarvona {

// A host record that cannot be read: a value of the wrong kind, or a number that
// is not finite or does not fit. The text names the key.
class PlatformRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One capture format of a camera, as the host lists it.
struct CameraFormatInfo {
    int width = 0;
    int height = 0;
    int maxFps = 0;  // the highest frame rate of the format
    std::string label;

    // From one map of the host's "formats" list; absent numbers are 0 and an
    // absent label is written as "1280x720 @ 30 fps". Throws PlatformRecordError.
    static CameraFormatInfo fromPlatformMap(const ChannelValue& map);
    friend bool operator==(const CameraFormatInfo&, const CameraFormatInfo&) = default;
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

    // From one map of the host's "devices" list: texts with their fallbacks, the
    // map entries of "formats" (other entries skipped). Throws PlatformRecordError.
    static CameraDeviceInfo fromPlatformMap(const ChannelValue& map);
    friend bool operator==(const CameraDeviceInfo&, const CameraDeviceInfo&) = default;
};

// One display from the host's "listDisplays".
struct DisplayDeviceInfo {
    int index = 0;  // 0 is the main display
    int width = 0;  // in points
    int height = 0;
    double scale = 1.0;
    bool primary = false;

    // From one map of the host's "displays" list. Throws PlatformRecordError.
    static DisplayDeviceInfo fromPlatformMap(const ChannelValue& map);
    friend bool operator==(const DisplayDeviceInfo&, const DisplayDeviceInfo&) = default;
};

// The records of every map entry of list (other entries skipped); none for a
// list that is absent or null. Throws PlatformRecordError for a value that is not a list.
template <typename Record>
std::vector<Record> platformRecords(const ChannelValue* list, const char* key);

// A selected index clamped into 0 .. max(0, count − 1): the camera card and the
// home choose the same entry.
std::size_t clampedSelection(std::int64_t index, std::size_t count);

}  // namespace tarvona
