/*
 * Implements the camera mode controls as V4L2 ioctls on one open descriptor. Every request goes
 * through one retry helper, and failures come back as false or an empty value.
 */
#include "host/calibration/camera_mode_controls.h"

#include <libv4l2.h>
#include <linux/videodev2.h>

#include <cerrno>

namespace tarvona {

namespace {

int control(int descriptor, unsigned long request, void* argument) {
    int result;
    // A signal can interrupt the ioctl before it completes; EINTR means try again, and other
    // errors go to the caller.
    do {
        result = v4l2_ioctl(descriptor, request, argument);
    } while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

V4l2ModeControls::V4l2ModeControls(int descriptor, bool ownsDescriptor) : _descriptor(descriptor), _owns(ownsDescriptor) {}

V4l2ModeControls::~V4l2ModeControls() {
    if (_owns && _descriptor >= 0) v4l2_close(_descriptor);
}

bool V4l2ModeControls::hasControl(std::uint32_t id) {
    v4l2_queryctrl query{};
    query.id = id;
    return control(_descriptor, VIDIOC_QUERYCTRL, &query) == 0 && !(query.flags & V4L2_CTRL_FLAG_DISABLED);
}

bool V4l2ModeControls::offersMenuItem(std::uint32_t id, std::int64_t item) {
    v4l2_queryctrl query{};
    query.id = id;
    if (control(_descriptor, VIDIOC_QUERYCTRL, &query) != 0 || (query.flags & V4L2_CTRL_FLAG_DISABLED)) return false;
    // The range is checked before the cast below, which would turn a negative item into a huge
    // index.
    if (query.type != V4L2_CTRL_TYPE_MENU || item < query.minimum || item > query.maximum) return false;
    v4l2_querymenu menu{};
    menu.id = id;
    menu.index = static_cast<std::uint32_t>(item);
    // Menus may have gaps, so the range alone is not enough: a control spanning 0 to 3 may offer
    // just 1 and 3.
    return control(_descriptor, VIDIOC_QUERYMENU, &menu) == 0;
}

std::optional<std::int64_t> V4l2ModeControls::value(std::uint32_t id) {
    v4l2_control current{};
    current.id = id;
    if (control(_descriptor, VIDIOC_G_CTRL, &current) != 0) return std::nullopt;
    return current.value;
}

bool V4l2ModeControls::setValue(std::uint32_t id, std::int64_t value) {
    v4l2_control wanted{};
    wanted.id = id;
    wanted.value = static_cast<std::int32_t>(value);
    return control(_descriptor, VIDIOC_S_CTRL, &wanted) == 0;
}

}  // namespace tarvona
