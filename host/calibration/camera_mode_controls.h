#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarvona {

// The mode controls of one open camera (V4L2 control ids): focus, exposure and
// white-balance modes and the exposure value read back.
class CameraModeControls {
public:
    virtual ~CameraModeControls() = default;
    virtual bool hasControl(std::uint32_t id) = 0;
    // Whether the menu control id offers the item.
    virtual bool offersMenuItem(std::uint32_t id, std::int64_t item) = 0;
    // The current value; nothing when the camera lacks the control or refuses the read.
    virtual std::optional<std::int64_t> value(std::uint32_t id) = 0;
    virtual bool setValue(std::uint32_t id, std::int64_t value) = 0;
};

// The camera that the detector is asked to run, as the calibration steps see
// it: its id and, when the device could be opened, its mode controls.
struct SelectedCamera {
    std::string id;
    std::shared_ptr<CameraModeControls> controls;
};

// The V4L2 controls of an open device; the descriptor stays owned by the caller
// unless ownsDescriptor is set.
class V4l2ModeControls : public CameraModeControls {
public:
    V4l2ModeControls(int descriptor, bool ownsDescriptor);
    ~V4l2ModeControls() override;
    V4l2ModeControls(const V4l2ModeControls&) = delete;
    V4l2ModeControls& operator=(const V4l2ModeControls&) = delete;

    bool hasControl(std::uint32_t id) override;
    bool offersMenuItem(std::uint32_t id, std::int64_t item) override;
    std::optional<std::int64_t> value(std::uint32_t id) override;
    bool setValue(std::uint32_t id, std::int64_t value) override;

private:
    int _descriptor;
    bool _owns;
};

}  // namespace tarvona
