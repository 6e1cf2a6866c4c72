/*
 * Imitates the V4L2 system calls and the sysfs entries of cameras in memory. Buffers circulate as
 * indexes: VIDIOC_QBUF puts one in `queued`, produceFrame() fills the oldest and moves it to
 * `done`, and VIDIOC_DQBUF hands it back to the caller. A test thread can produce frames while a
 * capture thread waits, since one mutex guards the state and `_changed` wakes the waiter.
 * Streaming, format and buffers belong to the node, not to the descriptor, so several descriptors
 * of one node share them. Failures come back as negative errno values.
 */
#include "tests/support/fake_v4l2_io.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

namespace tarvona::host::testing {
namespace {

// At most size - 1 characters are copied and the last byte is not written, so the target must
// already be zeroed to end in a terminator. A 16-byte driver field keeps 15 characters.
void copyText(__u8* target, std::size_t size, const std::string& text) {
    std::strncpy(reinterpret_cast<char*>(target), text.c_str(), size - 1);
}

}  // namespace

// Lays out the sysfs paths a reader follows to identify the camera. For video0 on bus 1, port 2,
// the device link leads to the interface folder /sys/devices/pci0000:00/usb1/1-2/1-2:1.0, while
// the vendor, product and port files lie one folder up, in 1-2. A device that is not on USB gets
// only a platform link and none of those files.
void FakeV4l2Io::addDevice(FakeV4l2Device device) {
    std::lock_guard lock(_mutex);
    const std::string node = device.node;
    const std::string classFolder = "/sys/class/video4linux/" + node;
    _files[classFolder + "/name"] = device.card;
    _files[classFolder + "/index"] = device.sysfsIndex;
    if (device.usb) {
        const std::string usbDevice = "/sys/devices/pci0000:00/usb" + std::to_string(device.usb->bus) + "/" +
                                      std::to_string(device.usb->bus) + "-" + device.usb->ports;
        _links[classFolder + "/device"] = usbDevice + "/" + std::to_string(device.usb->bus) + "-" + device.usb->ports + ":1.0";
        char hex[8];
        // Four digits with leading zeros, as sysfs writes ids: 0x46d becomes 046d.
        std::snprintf(hex, sizeof hex, "%04x", device.usb->vendor);
        _files[usbDevice + "/idVendor"] = hex;
        std::snprintf(hex, sizeof hex, "%04x", device.usb->product);
        _files[usbDevice + "/idProduct"] = hex;
        _files[usbDevice + "/busnum"] = std::to_string(device.usb->bus);
        _files[usbDevice + "/devpath"] = device.usb->ports;
        _files[usbDevice + "/removable"] = device.usb->removable;
    } else {
        _links[classFolder + "/device"] = "/sys/devices/platform/" + device.driver + ".0";
    }
    // Moved last, because the lines above still read the device. Adding a node again replaces its
    // description but keeps its streaming state and buffers.
    _devices[node].device = std::move(device);
}

// Returns false, dropping the frame, when the node is not streaming or the caller has queued no
// buffer. An unknown node throws from at().
bool FakeV4l2Io::produceFrame(const std::string& node, const std::vector<std::uint8_t>& bytes,
                              std::uint32_t sequence, double timestampSeconds) {
    std::lock_guard lock(_mutex);
    State& state = _devices.at(node);
    if (!state.streaming || state.queued.empty()) return false;
    const std::uint32_t index = state.queued.front();
    state.queued.erase(state.queued.begin());
    Buffer& buffer = state.buffers[index];
    // A frame longer than the buffer is cut: 100 bytes into a 64-byte buffer leave `used` at 64. A
    // shorter one leaves older bytes behind it, so readers must go by `used`.
    std::memcpy(buffer.bytes.data(), bytes.data(), std::min(bytes.size(), buffer.bytes.size()));
    buffer.used = static_cast<std::uint32_t>(std::min(bytes.size(), buffer.bytes.size()));
    buffer.sequence = sequence;
    buffer.timestamp = timestampSeconds;
    state.done.push_back(index);
    _changed.notify_all();
    return true;
}

// While held, finished frames stay in `done` and only waitForFrame() hides them; VIDIOC_DQBUF
// would still return them. The notification lets a waiter see the frames as soon as the hold ends.
void FakeV4l2Io::holdDelivery(bool held) {
    std::lock_guard lock(_mutex);
    _held = held;
    _changed.notify_all();
}

// The entry stays in the map, so open descriptors still resolve to a state and report -ENODEV.
// Waiters are woken to return that error at once instead of running into their timeout.
void FakeV4l2Io::unplug(const std::string& node) {
    std::lock_guard lock(_mutex);
    _devices.at(node).unplugged = true;
    _changed.notify_all();
}

int FakeV4l2Io::openDescriptors() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_descriptors.size());
}

int FakeV4l2Io::mappedBuffers() const {
    std::lock_guard lock(_mutex);
    return _mapped;
}

bool FakeV4l2Io::streaming(const std::string& node) const {
    std::lock_guard lock(_mutex);
    return _devices.at(node).streaming;
}

// Empty until a format has been set, and kept after streaming stops, so a test can ask for it at
// any time.
std::optional<v4l2_pix_format> FakeV4l2Io::lastFormat(const std::string& node) const {
    std::lock_guard lock(_mutex);
    return _devices.at(node).format;
}

std::optional<v4l2_fract> FakeV4l2Io::lastInterval(const std::string& node) const {
    std::lock_guard lock(_mutex);
    return _devices.at(node).interval;
}

std::vector<std::string> FakeV4l2Io::videoNodes() {
    std::lock_guard lock(_mutex);
    std::vector<std::string> nodes;
    for (const auto& [node, state] : _devices) {
        if (!state.unplugged) nodes.push_back(node);
    }
    return nodes;
}

std::optional<std::string> FakeV4l2Io::readAttribute(const std::string& path) {
    std::lock_guard lock(_mutex);
    const auto found = _files.find(path);
    if (found == _files.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> FakeV4l2Io::resolve(const std::string& path) {
    std::lock_guard lock(_mutex);
    const auto found = _links.find(path);
    if (found == _links.end()) return std::nullopt;
    return found->second;
}

int FakeV4l2Io::open(const std::string& node) {
    std::lock_guard lock(_mutex);
    const auto found = _devices.find(node);
    if (found == _devices.end() || found->second.unplugged) return -ENOENT;
    // `openError` holds a positive errno value; zero lets the open succeed.
    if (found->second.device.openError) return -found->second.device.openError;
    _descriptors[_nextDescriptor] = node;
    return _nextDescriptor++;
}

// Only the descriptor goes. Closing neither stops the stream nor releases buffers, so the caller's
// own VIDIOC_STREAMOFF and unmapping remain visible to a test.
void FakeV4l2Io::close(int fd) {
    std::lock_guard lock(_mutex);
    _descriptors.erase(fd);
}

// Call with the mutex held. Null means that the descriptor was never opened or is already closed.
FakeV4l2Io::State* FakeV4l2Io::stateOf(int fd) {
    const auto found = _descriptors.find(fd);
    return found == _descriptors.end() ? nullptr : &_devices.at(found->second);
}

// A negative width matches a format by its code alone; otherwise both dimensions must match
// exactly. The pointer refers into the device's own list.
const FakeV4l2Device::Format* FakeV4l2Io::findFormat(const State& state, std::uint32_t fourcc, int width,
                                                      int height) const {
    for (const auto& format : state.device.formats) {
        if (format.fourcc == fourcc && (width < 0 || (format.width == width && format.height == height))) {
            return &format;
        }
    }
    return nullptr;
}

int FakeV4l2Io::ioctl(int fd, unsigned long request, void* argument) {
    std::lock_guard lock(_mutex);
    State* state = stateOf(fd);
    if (!state) return -EBADF;
    if (state->unplugged) return -ENODEV;
    return ioctlLocked(*state, request, argument);
}

// Runs under the lock taken by ioctl(). The enumerations answer one index per request and end with
// -EINVAL, which tells the caller to stop asking.
int FakeV4l2Io::ioctlLocked(State& state, unsigned long request, void* argument) {
    const FakeV4l2Device& device = state.device;
    switch (request) {
        case VIDIOC_QUERYCAP: {
            auto* capability = static_cast<v4l2_capability*>(argument);
            *capability = {};
            copyText(capability->driver, sizeof capability->driver, device.driver);
            copyText(capability->card, sizeof capability->card, device.card);
            copyText(capability->bus_info, sizeof capability->bus_info, device.busInfo);
            capability->device_caps = device.capabilities;
            // This flag tells the caller that `device_caps` is filled in.
            capability->capabilities = device.capabilities | V4L2_CAP_DEVICE_CAPS;
            return 0;
        }
        case VIDIOC_ENUM_FMT: {
            auto* description = static_cast<v4l2_fmtdesc*>(argument);
            // One entry per distinct fourcc, in the order the formats first name it.
            std::vector<std::uint32_t> codes;
            for (const auto& format : device.formats) {
                if (std::find(codes.begin(), codes.end(), format.fourcc) == codes.end()) codes.push_back(format.fourcc);
            }
            if (description->index >= codes.size()) return -EINVAL;
            description->pixelformat = codes[description->index];
            return 0;
        }
        case VIDIOC_ENUM_FRAMESIZES: {
            auto* size = static_cast<v4l2_frmsizeenum*>(argument);
            std::uint32_t index = 0;
            for (const auto& format : device.formats) {
                if (format.fourcc != size->pixel_format) continue;
                // The index counts only sizes of the requested pixel format. With MJPEG 1280×720,
                // YUYV 640×480 and MJPEG 640×480, index 1 for MJPEG gives the third entry.
                if (index++ == size->index) {
                    size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
                    size->discrete = {static_cast<__u32>(format.width), static_cast<__u32>(format.height)};
                    return 0;
                }
            }
            return -EINVAL;
        }
        case VIDIOC_ENUM_FRAMEINTERVALS: {
            auto* interval = static_cast<v4l2_frmivalenum*>(argument);
            const auto* format = findFormat(state, interval->pixel_format, static_cast<int>(interval->width),
                                            static_cast<int>(interval->height));
            if (!format || interval->index >= format->intervals.size()) return -EINVAL;
            interval->type = V4L2_FRMIVAL_TYPE_DISCRETE;
            interval->discrete = format->intervals[interval->index];
            return 0;
        }
        case VIDIOC_S_FMT: {
            if (device.setFormatError) return -device.setFormatError;
            if (state.streaming) return -EBUSY;
            auto* requested = static_cast<v4l2_format*>(argument);
            v4l2_pix_format& pix = requested->fmt.pix;
            const auto* format = findFormat(state, pix.pixelformat, static_cast<int>(pix.width),
                                            static_cast<int>(pix.height));
            // An unsupported request is changed to the first format instead of being refused, and
            // the caller reads the outcome from the same struct. The device needs at least one
            // format for this.
            if (!format) format = &device.formats.front();
            pix.pixelformat = format->fourcc;
            pix.width = static_cast<__u32>(format->width);
            pix.height = static_cast<__u32>(format->height);
            // YUYV takes two bytes per pixel: 640×480 gives 1280 bytes a line and 614400 in all.
            // The other formats have no line length here and get one byte per pixel as room,
            // 921600 for 1280×720.
            pix.bytesperline = format->fourcc == V4L2_PIX_FMT_YUYV ? pix.width * 2 : 0;
            pix.sizeimage = format->fourcc == V4L2_PIX_FMT_YUYV ? pix.bytesperline * pix.height : pix.width * pix.height;
            state.format = pix;
            return 0;
        }
        case VIDIOC_G_FMT: {
            if (!state.format) return -EINVAL;
            static_cast<v4l2_format*>(argument)->fmt.pix = *state.format;
            return 0;
        }
        case VIDIOC_S_PARM: {
            if (state.streaming) return -EBUSY;
            // The interval is stored as asked, without comparing it with the list the format
            // offers.
            state.interval = static_cast<v4l2_streamparm*>(argument)->parm.capture.timeperframe;
            return 0;
        }
        case VIDIOC_G_PARM: {
            if (!state.interval) return -EINVAL;
            static_cast<v4l2_streamparm*>(argument)->parm.capture.timeperframe = *state.interval;
            return 0;
        }
        case VIDIOC_REQBUFS: {
            auto* request = static_cast<v4l2_requestbuffers*>(argument);
            if (state.streaming) return -EBUSY;
            // Room for the set format's picture, as a driver sizes its buffers.
            const std::size_t size = state.format ? std::max<std::size_t>(state.format->sizeimage, 64) : 64;
            // The old buffers are freed here, so pointers from earlier map() calls must no longer
            // be used. The requested count is granted in full, and zero leaves none. Set the
            // format first, or each buffer has only 64 bytes.
            state.buffers.assign(request->count, Buffer{std::vector<std::uint8_t>(size)});
            state.queued.clear();
            state.done.clear();
            return 0;
        }
        case VIDIOC_QUERYBUF: {
            auto* buffer = static_cast<v4l2_buffer*>(argument);
            if (buffer->index >= state.buffers.size()) return -EINVAL;
            buffer->length = static_cast<__u32>(state.buffers[buffer->index].bytes.size());
            // The offset is only a key that map() divides back into an index: buffer 2 gives 8192,
            // and 8192 / 4096 is 2. Buffers larger than 4096 bytes therefore do not overlap.
            buffer->m.offset = buffer->index * 4096;
            return 0;
        }
        case VIDIOC_QBUF: {
            auto* buffer = static_cast<v4l2_buffer*>(argument);
            if (buffer->index >= state.buffers.size()) return -EINVAL;
            // Accepted before streaming starts too, so that the first frame finds a buffer.
            state.queued.push_back(buffer->index);
            return 0;
        }
        case VIDIOC_DQBUF: {
            // Never blocks; waiting is the work of waitForFrame(). A buffer taken here receives no
            // new frame until it is queued again.
            if (state.done.empty()) return -EAGAIN;
            auto* buffer = static_cast<v4l2_buffer*>(argument);
            const std::uint32_t index = state.done.front();
            state.done.erase(state.done.begin());
            const Buffer& filled = state.buffers[index];
            buffer->index = index;
            buffer->bytesused = filled.used;
            buffer->sequence = filled.sequence;
            buffer->flags = V4L2_BUF_FLAG_TIMESTAMP_MONOTONIC;
            buffer->timestamp.tv_sec = static_cast<time_t>(filled.timestamp);
            // The seconds are split into whole seconds and microseconds: 12.25 becomes 12 and
            // 250000.
            buffer->timestamp.tv_usec = static_cast<suseconds_t>(std::lround((filled.timestamp - std::floor(filled.timestamp)) * 1e6));
            return 0;
        }
        case VIDIOC_STREAMON:
            state.streaming = true;
            return 0;
        case VIDIOC_STREAMOFF:
            state.streaming = false;
            // Stopping hands all buffers back, finished but unread frames included, so the caller
            // must queue them again before a restart can deliver anything.
            state.queued.clear();
            state.done.clear();
            return 0;
        default:
            return -ENOTTY;
    }
}

void* FakeV4l2Io::map(int fd, std::size_t length, std::int64_t offset) {
    std::lock_guard lock(_mutex);
    State* state = stateOf(fd);
    const std::size_t index = static_cast<std::size_t>(offset / 4096);
    // A bad descriptor, an unknown buffer or a length beyond the buffer gives null and is not
    // counted. A shorter length is accepted.
    if (!state || index >= state->buffers.size() || length > state->buffers[index].bytes.size()) return nullptr;
    ++_mapped;
    return state->buffers[index].bytes.data();
}

// Only the count changes, since the memory belongs to the node's buffers. It returns to zero once
// each successful map() has been matched.
void FakeV4l2Io::unmap(void*, std::size_t) {
    std::lock_guard lock(_mutex);
    --_mapped;
}

int FakeV4l2Io::waitForFrame(int fd, int timeoutMs) {
    std::unique_lock lock(_mutex);
    const auto ready = [&] {
        State* state = stateOf(fd);
        return !state || state->unplugged || (!_held && !state->done.empty());
    };
    // The wait lets go of the mutex, which is what allows produceFrame() or unplug() to run
    // meanwhile. The result is 0 on timeout, 1 for a frame and negative for an error; an unplugged
    // device reports -ENODEV even with frames left in `done`.
    if (!_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) return 0;
    State* state = stateOf(fd);
    if (!state) return -EBADF;
    return state->unplugged ? -ENODEV : 1;
}

}  // namespace tarvona::host::testing
