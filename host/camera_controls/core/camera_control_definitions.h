#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvona::host {

// How a control's range and options are found.
enum class CameraControlKind { exposureMode, range, toggle, powerLine };

// One picture control the application may read and set: its id and Polish
// label, the V4L2 control that carries it, its unit text and whether it changes
// the picture geometry.
struct CameraControlDefinition {
    std::string_view id;
    std::string_view label;
    std::uint32_t v4l2Id;
    CameraControlKind kind;
    std::string_view unit;
    bool geometry;
};

// The fifteen controls, in the order of every reply.
extern const std::array<CameraControlDefinition, 15> cameraControlDefinitions;

const CameraControlDefinition* findCameraControl(std::string_view id);

// An option of a choice control.
struct CameraControlOption {
    std::int64_t value;
    std::string_view label;
};

// The exposure modes as the application numbers them (manual 1, automatic 2,
// shutter priority 4, aperture priority 8), each with the V4L2 menu item
// (V4L2_EXPOSURE_*) that selects it.
struct ExposureModeOption {
    CameraControlOption option;
    std::int64_t menuItem;
};
extern const std::array<ExposureModeOption, 4> exposureModeOptions;
// The mode of a V4L2 menu item, and back; none for an item or mode not listed.
std::optional<std::int64_t> exposureModeOfMenuItem(std::int64_t menuItem);
std::optional<std::int64_t> menuItemOfExposureMode(std::int64_t mode);

// The power-line settings 0..3, the same numbers on both sides.
extern const std::array<CameraControlOption, 4> powerLineOptions;

}  // namespace tarvona::host
