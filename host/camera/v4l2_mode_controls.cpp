/*
 * Reads and writes single controls of a V4L2 device through a descriptor that the object owns and
 * closes. Nothing is cached, so each call asks the driver again, and a refused call comes back as
 * false or none without its error number.
 */
#include "host/camera/v4l2_mode_controls.h"

#include <linux/videodev2.h>

namespace tarvona::host {

V4l2ModeControls::V4l2ModeControls(std::shared_ptr<V4l2Io> io, int fd) : _io(std::move(io)), _fd(fd) {}

V4l2ModeControls::~V4l2ModeControls() { _io->close(_fd); }

bool V4l2ModeControls::hasControl(std::uint32_t id) {
    v4l2_queryctrl query{};
    query.id = id;
    // Drivers can list a control and flag it as disabled; such a control counts as absent.
    return _io->ioctl(_fd, VIDIOC_QUERYCTRL, &query) == 0 && !(query.flags & V4L2_CTRL_FLAG_DISABLED);
}

// Being within the limits is not enough, because a menu may have holes: with a range of 0 to 3 a
// driver may offer only 1 and 3. QUERYMENU settles it for the single item.
bool V4l2ModeControls::offersMenuItem(std::uint32_t id, std::int64_t item) {
    v4l2_queryctrl query{};
    query.id = id;
    if (_io->ioctl(_fd, VIDIOC_QUERYCTRL, &query) != 0 || (query.flags & V4L2_CTRL_FLAG_DISABLED)) return false;
    if (query.type != V4L2_CTRL_TYPE_MENU || item < query.minimum || item > query.maximum) return false;
    v4l2_querymenu menu{};
    menu.id = id;
    menu.index = static_cast<std::uint32_t>(item);
    return _io->ioctl(_fd, VIDIOC_QUERYMENU, &menu) == 0;
}

std::optional<std::int64_t> V4l2ModeControls::value(std::uint32_t id) {
    v4l2_control current{};
    current.id = id;
    if (_io->ioctl(_fd, VIDIOC_G_CTRL, &current) != 0) return std::nullopt;
    return current.value;
}

bool V4l2ModeControls::setValue(std::uint32_t id, std::int64_t value) {
    v4l2_control wanted{};
    wanted.id = id;
    // This call carries 32-bit values, so larger ones do not survive the cast.
    wanted.value = static_cast<std::int32_t>(value);
    return _io->ioctl(_fd, VIDIOC_S_CTRL, &wanted) == 0;
}

std::optional<CameraControlQuery> V4l2ModeControls::query(std::uint32_t id) {
    v4l2_query_ext_ctrl query{};
    query.id = id;
    // The extended query is used because its limits are 64 bits wide.
    if (_io->ioctl(_fd, VIDIOC_QUERY_EXT_CTRL, &query) != 0) return std::nullopt;
    if (query.flags & (V4L2_CTRL_FLAG_DISABLED | V4L2_CTRL_FLAG_WRITE_ONLY)) return std::nullopt;
    return CameraControlQuery{query.minimum,
                              query.maximum,
                              static_cast<std::int64_t>(query.step),
                              query.default_value,
                              (query.flags & V4L2_CTRL_FLAG_READ_ONLY) != 0,
                              (query.flags & V4L2_CTRL_FLAG_INACTIVE) != 0};
}

}  // namespace tarvona::host
