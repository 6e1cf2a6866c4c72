// What a V4L2 device answers: discovery (capabilities, formats, frame sizes and
// intervals, sysfs identity) and the picture-control table (control queries,
// menus, values), from a fake device whose every answer comes from the input.
#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "fuzz/support/fuzz_bytes.h"
#include "host/camera/v4l2_cameras.h"
#include "host/camera/v4l2_mode_controls.h"
#include "host/camera_controls/core/camera_uvc_controls.h"

using namespace tarvona;
using namespace tarvona::host;

namespace {

// Each call takes its answer from the input: a status byte, then the bytes of the
// structure the driver fills (its leading index or id, which the caller sets, is
// kept). An input used up answers EINVAL, which ends every enumeration.
class FuzzedV4l2Io : public V4l2Io {
public:
    explicit FuzzedV4l2Io(fuzzing::FuzzBytes& input) : _input(input) {}

    std::vector<std::string> videoNodes() override { return {"video0", "video1"}; }
    std::optional<std::string> readAttribute(const std::string&) override { return answerText(); }
    std::optional<std::string> resolve(const std::string&) override { return answerText(); }
    int open(const std::string&) override { return _input.byte() % 8 == 0 ? -EACCES : 3; }
    void close(int) override {}
    int ioctl(int, unsigned long request, void* argument) override {
        if (_input.empty()) return -EINVAL;
        const std::uint8_t status = _input.byte();
        if (status % 4 == 0) return -EINVAL;
        if (status % 4 == 1 && status > 128) return -EIO;
        const std::size_t size = _IOC_SIZE(request);
        const std::size_t kept = std::min<std::size_t>(size, 4);
        const std::string_view answer = _input.text(size - kept);
        std::memcpy(static_cast<char*>(argument) + kept, answer.data(), answer.size());
        return 0;
    }
    void* map(int, std::size_t, std::int64_t) override { return nullptr; }
    void unmap(void*, std::size_t) override {}
    int waitForFrame(int, int) override { return -ENODEV; }

private:
    std::optional<std::string> answerText() {
        const std::uint8_t length = _input.byte();
        if (length == 0) return std::nullopt;
        return std::string(_input.text(length % 32));
    }

    fuzzing::FuzzBytes& _input;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzBytes input(data, size);
    auto io = std::make_shared<FuzzedV4l2Io>(input);
    V4l2Cameras cameras(io);
    for (const CameraInfo& camera : cameras.discover().cameras) {
        cameras.activeTiming(camera);
        if (auto modes = cameras.modeControls(camera)) modes->hasControl(V4L2_CID_EXPOSURE_AUTO);
        cameras.pictureControls(camera);
    }
    const auto opener = [io] { return OpenedControlDevice{std::make_shared<V4l2ModeControls>(io, 3), 0}; };
    const std::string deviceId = "0x100460825";
    CameraUVCControls::snapshotForDeviceId(deviceId, opener);
    CameraUVCControls::setControl(deviceId, "brightness", input.value<double>(), opener);
    CameraUVCControls::setControl(deviceId, "exposureMode", input.value<std::int16_t>(), opener);
    return 0;
}
