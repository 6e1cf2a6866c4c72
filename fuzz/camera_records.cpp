// The home's readers of the host's camera and display lists: a "listDevices" or
// "listDisplays" reply, decoded by the channel codec, gives records or a refusal
// naming the key, never anything else.
#include "app/calibration/camera_device_info.h"
#include "engine/message_codec.h"

using namespace tarvona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = message_codec::decode(ByteBuffer(data, data + size));
    if (!decoded.value) return 0;
    try {
        const auto cameras = platformRecords<CameraDeviceInfo>(decoded.value->find("devices"), "devices");
        for (const CameraDeviceInfo& camera : cameras) clampedSelection(7, camera.formats.size());
    } catch (const PlatformRecordError&) {
    }
    try {
        platformRecords<DisplayDeviceInfo>(decoded.value->find("displays"), "displays");
    } catch (const PlatformRecordError&) {
    }
    return 0;
}
