#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/json.h"
#include "host/camera_controls/core/camera_control_definitions.h"
#include "host/camera_controls/core/camera_control_device.h"

namespace tarvona::host {

// One control as read from the camera, in the application's numbers (the
// exposure mode as 1, 2, 4 or 8).
struct CameraControlState {
    const CameraControlDefinition* definition = nullptr;
    std::int64_t value = 0;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    std::int64_t step = 1;
    std::int64_t defaultValue = 0;
    bool writable = false;  // the camera takes writes and no automatic mode governs it
    std::vector<CameraControlOption> options;

    // The control map of a reply.
    Json toJson() const;
    // Whether value, a whole number, may be written: within the range, on the
    // step grid and, for a choice, one of the options. Checked as a real
    // number first, so no value is converted out of range.
    bool accepts(double value) const;
};

// The control of definition, or none when the camera cannot report it
// completely: not readable, an empty range, a current value outside its range,
// a toggle that is neither 0 nor 1, or a choice of fewer than two options.
std::optional<CameraControlState> readCameraControl(CameraControlDevice& device,
                                                    const CameraControlDefinition& definition);

}  // namespace tarvona::host
