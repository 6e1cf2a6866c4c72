/*
 * Tests V4l2ModeControls against an in-memory camera device, with no real hardware. The test fills
 * the device's control map, opens a descriptor and hands both to V4l2ModeControls, whose queries
 * come back to the map as ioctl requests. It then calls setCameraLocks and reads the map directly
 * to see what was written. The device also counts open descriptors, so the test can check that
 * destroying the controls closes theirs.
 */
#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <cerrno>
#include <map>
#include <set>

#include "host/calibration/camera_locks.h"
#include "host/camera/v4l2_mode_controls.h"

namespace tarvona::host {
namespace {

// A device with a few controls, answering the control requests as a driver does.
class ControlDevice : public V4l2Io {
public:
    // One control's state: the description that QUERYCTRL copies out whole, flags included, and
    // the current value that G_CTRL and S_CTRL read and write.
    struct Control {
        v4l2_queryctrl query{};
        std::int32_t value = 0;
        std::set<std::uint32_t> menuItems;  // the indexes QUERYMENU accepts
    };
    // Keyed by control id; an id that is not in the map is a control the device lacks, and
    // requests for it get -EINVAL.
    std::map<std::uint32_t, Control> controls;
    // Opens minus closes, so 0 means that each open was matched by a close.
    int openDescriptors = 0;

    std::vector<std::string> videoNodes() override { return {"video0"}; }
    std::optional<std::string> readAttribute(const std::string&) override { return std::nullopt; }
    std::optional<std::string> resolve(const std::string&) override { return std::nullopt; }
    // Each open gives the same descriptor, 7; only the count tells opens apart.
    int open(const std::string&) override { return ++openDescriptors, 7; }
    void close(int) override { --openDescriptors; }
    void* map(int, std::size_t, std::int64_t) override { return nullptr; }
    void unmap(void*, std::size_t) override {}
    int waitForFrame(int, int) override { return 0; }

    // Failures come back as negative errno values, not as -1 with errno set.
    int ioctl(int, unsigned long request, void* argument) override {
        switch (request) {
            case VIDIOC_QUERYCTRL: {
                auto* query = static_cast<v4l2_queryctrl*>(argument);
                const auto found = controls.find(query->id);
                if (found == controls.end()) return -EINVAL;
                *query = found->second.query;
                return 0;
            }
            case VIDIOC_QUERYMENU: {
                auto* menu = static_cast<v4l2_querymenu*>(argument);
                const auto found = controls.find(menu->id);
                // Only the index is checked; the item's name is not filled in.
                return found != controls.end() && found->second.menuItems.count(menu->index) ? 0 : -EINVAL;
            }
            case VIDIOC_G_CTRL: {
                auto* control = static_cast<v4l2_control*>(argument);
                const auto found = controls.find(control->id);
                if (found == controls.end()) return -EINVAL;
                control->value = found->second.value;
                return 0;
            }
            case VIDIOC_S_CTRL: {
                auto* control = static_cast<v4l2_control*>(argument);
                const auto found = controls.find(control->id);
                if (found == controls.end() || (found->second.query.flags & V4L2_CTRL_FLAG_READ_ONLY)) return -EINVAL;
                // Stored without a check against minimum and maximum, so the map shows exactly the
                // value that was sent.
                found->second.value = control->value;
                return 0;
            }
        }
        return -ENOTTY;
    }

    // Adding an id a second time replaces the earlier control, value and menu included.
    void add(std::uint32_t id, std::uint32_t type, std::int32_t minimum, std::int32_t maximum, std::int32_t value,
             std::uint32_t flags = 0, std::set<std::uint32_t> menuItems = {}) {
        Control control;
        control.query.id = id;
        control.query.type = type;
        control.query.minimum = minimum;
        control.query.maximum = maximum;
        control.query.flags = flags;
        control.value = value;
        control.menuItems = std::move(menuItems);
        controls[id] = control;
    }
};

TEST(V4l2ModeControls, ReadsMenusAndValuesAsTheDriverReportsThem) {
    auto device = std::make_shared<ControlDevice>();
    // A webcam: manual and aperture priority only; the menu's gaps answer EINVAL.
    device->add(V4L2_CID_EXPOSURE_AUTO, V4L2_CTRL_TYPE_MENU, 0, 3, V4L2_EXPOSURE_MANUAL, 0,
                {V4L2_EXPOSURE_MANUAL, V4L2_EXPOSURE_APERTURE_PRIORITY});
    device->add(V4L2_CID_EXPOSURE_ABSOLUTE, V4L2_CTRL_TYPE_INTEGER, 3, 2047, 250);
    device->add(V4L2_CID_FOCUS_AUTO, V4L2_CTRL_TYPE_BOOLEAN, 0, 1, 1);
    device->add(V4L2_CID_AUTO_WHITE_BALANCE, V4L2_CTRL_TYPE_BOOLEAN, 0, 1, 0, V4L2_CTRL_FLAG_DISABLED);
    {
        // The inner scope ends the life of the controls, and of the SelectedCamera that shares
        // them, before the descriptor count is checked.
        auto controls = std::make_shared<V4l2ModeControls>(device, device->open("video0"));
        // Item 0 lies within the menu's range of 0 to 3, but the device accepts only 1 and 3, so
        // the range alone cannot decide.
        EXPECT_FALSE(controls->offersMenuItem(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_AUTO));
        EXPECT_TRUE(controls->offersMenuItem(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL));
        EXPECT_FALSE(controls->offersMenuItem(V4L2_CID_EXPOSURE_AUTO, 7));           // beyond the menu
        EXPECT_FALSE(controls->offersMenuItem(V4L2_CID_FOCUS_AUTO, 1));              // not a menu
        EXPECT_EQ(continuousExposureItem(*controls), V4L2_EXPOSURE_APERTURE_PRIORITY);
        EXPECT_EQ(controls->value(V4L2_CID_EXPOSURE_ABSOLUTE), 250);
        // The zoom control was never added, so there is no value to report.
        EXPECT_FALSE(controls->value(V4L2_CID_ZOOM_ABSOLUTE));
        EXPECT_FALSE(controls->hasControl(V4L2_CID_AUTO_WHITE_BALANCE));             // disabled counts as absent

        // Locking must turn autofocus from 1 to 0 and move exposure from manual (1) to aperture
        // priority (3), the continuous item found above.
        setCameraLocks(SelectedCamera{"platform:csi0", controls}, true);
        EXPECT_EQ(device->controls[V4L2_CID_FOCUS_AUTO].value, 0);
        EXPECT_EQ(device->controls[V4L2_CID_EXPOSURE_AUTO].value, V4L2_EXPOSURE_APERTURE_PRIORITY);
        EXPECT_EQ(device->controls[V4L2_CID_AUTO_WHITE_BALANCE].value, 0);  // disabled: left alone
    }
    EXPECT_EQ(device->openDescriptors, 0);  // the device opened for the controls is closed with them
}

}  // namespace
}  // namespace tarvona::host
