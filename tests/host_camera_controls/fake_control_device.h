/*
 * Answers the control-device interface from a map of control ids to range, current value and menu,
 * with no camera behind it. Reads leave the map as it is; a write is logged first and then either
 * refused or stored, so attempts and results can be checked apart. The members are public, so a
 * caller can build the map by hand, or start from webcam() and alter single entries before use.
 */
#pragma once

#include <linux/videodev2.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "host/camera_controls/core/camera_control_device.h"

namespace tarvona::host::testing {

// A camera's V4L2 controls in memory; every write that reaches it is recorded.
class FakeControlDevice : public CameraControlDevice {
public:
    struct Control {
        CameraControlQuery query;
        std::int64_t value = 0;
        // Empty for a control without a menu, which then refuses every item.
        std::set<std::int64_t> menu;  // the menu items QUERYMENU accepts
        bool readable = true;         // G_CTRL succeeds
    };

    // An id missing here is a control the camera does not have: the methods answer false or
    // nullopt for it.
    std::map<std::uint32_t, Control> controls;
    // In call order with repeats kept, including writes that were refused or named an unknown id.
    std::vector<std::pair<std::uint32_t, std::int64_t>> writes;
    bool refuseWrites = false;

    bool hasControl(std::uint32_t id) override { return controls.count(id) > 0; }
    bool offersMenuItem(std::uint32_t id, std::int64_t item) override {
        // Looked up with find, because operator[] would add an empty control and hasControl()
        // would then answer true.
        const auto found = controls.find(id);
        return found != controls.end() && found->second.menu.count(item) > 0;
    }
    std::optional<std::int64_t> value(std::uint32_t id) override {
        const auto found = controls.find(id);
        // An unreadable control and a missing one give the same answer here; hasControl() or
        // query() tells them apart.
        if (found == controls.end() || !found->second.readable) return std::nullopt;
        return found->second.value;
    }
    bool setValue(std::uint32_t id, std::int64_t value) override {
        writes.emplace_back(id, value);
        if (refuseWrites || !hasControl(id)) return false;
        // Stored as given, with no check against range, step, menu or the read-only flag.
        // operator[] cannot add an entry here, since hasControl() has just passed.
        controls[id].value = value;
        return true;
    }
    std::optional<CameraControlQuery> query(std::uint32_t id) override {
        const auto found = controls.find(id);
        if (found == controls.end()) return std::nullopt;
        return found->second.query;
    }

    // A webcam as uvcvideo shows it: manual exposure, automatic white balance
    // (its temperature inactive), manual focus, a read-only backlight setting,
    // and the power-line menu 0..2.
    static std::shared_ptr<FakeControlDevice> webcam() {
        auto device = std::make_shared<FakeControlDevice>();
        // The last two members are read-only and inactive, in that order, so range() describes a
        // writable, active control. The temperature (false, true) and backlight (true, false)
        // entries spell theirs out.
        auto range = [](std::int64_t min, std::int64_t max, std::int64_t step, std::int64_t def) {
            return CameraControlQuery{min, max, step, def, false, false};
        };
        auto control = [](CameraControlQuery query, std::int64_t value, std::set<std::int64_t> menu = {}) {
            return Control{query, value, std::move(menu), true};
        };
        // Exposure auto ranges over 0..3 but its menu holds only items 1 and 3, so a value inside
        // the range can still be refused as a menu item.
        device->controls = {
            {V4L2_CID_EXPOSURE_AUTO, control(range(0, 3, 1, 3), V4L2_EXPOSURE_MANUAL,
                                             {V4L2_EXPOSURE_MANUAL, V4L2_EXPOSURE_APERTURE_PRIORITY})},
            {V4L2_CID_EXPOSURE_ABSOLUTE, control(range(3, 2047, 1, 250), 250)},
            {V4L2_CID_GAIN, control(range(0, 255, 1, 0), 0)},
            {V4L2_CID_BRIGHTNESS, control(range(-64, 64, 1, 0), 0)},
            {V4L2_CID_CONTRAST, control(range(0, 64, 1, 32), 32)},
            {V4L2_CID_GAMMA, control(range(72, 500, 1, 100), 100)},
            {V4L2_CID_SATURATION, control(range(0, 128, 1, 64), 64)},
            {V4L2_CID_SHARPNESS, control(range(0, 6, 1, 3), 3)},
            {V4L2_CID_AUTO_WHITE_BALANCE, control(range(0, 1, 1, 1), 1)},
            {V4L2_CID_WHITE_BALANCE_TEMPERATURE, control({2800, 6500, 10, 4600, false, true}, 4600)},
            {V4L2_CID_BACKLIGHT_COMPENSATION, control({0, 2, 1, 1, true, false}, 1)},
            {V4L2_CID_POWER_LINE_FREQUENCY, control(range(0, 2, 1, 1), 1, {0, 1, 2})},
            {V4L2_CID_FOCUS_AUTO, control(range(0, 1, 1, 1), 0)},
            {V4L2_CID_FOCUS_ABSOLUTE, control(range(0, 250, 5, 0), 0)},
            {V4L2_CID_ZOOM_ABSOLUTE, control(range(100, 500, 0, 100), 100)},
        };
        return device;
    }
};

}  // namespace tarvona::host::testing
