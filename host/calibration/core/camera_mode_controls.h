#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarvona::host {

// The mode controls of one open camera, by V4L2 control id: focus, exposure
// and white-balance modes and the exposure value read back.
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

}  // namespace tarvona::host
