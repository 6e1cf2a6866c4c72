/*
 * Finds V4L2 capture nodes, describes them as cameras and opens them. Discovery walks the nodes in
 * number order, joins the USB data from sysfs with what the driver answers, and keeps the first
 * node for each identifier. The node name stored as the camera's handle is what the other methods
 * later open. Each operation opens a descriptor of its own: discovery, permission checks and
 * timing reads close it again, while a frame source or a controls object takes it over.
 */
#include "host/camera/v4l2_cameras.h"

#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "host/camera/core/camera_identity.h"
#include "host/camera/v4l2_frame_source.h"
#include "host/camera/v4l2_mode_controls.h"

namespace tarvona::host {
namespace {

std::string sysfsFolder(const std::string& node) { return "/sys/class/video4linux/" + node; }

// Accepts the text only when all of it is a number in the given base: "046d" in base 16 gives
// 1133, while "1-2" stops at the dash and gives none. errno is cleared first because strtoull sets
// it on overflow but leaves it alone on success.
std::optional<std::uint64_t> parseNumber(const std::optional<std::string>& text, int base) {
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text->c_str(), &end, base);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return value;
}

// What sysfs tells of the USB device behind a node, when it is one.
struct UsbDevice {
    std::string id;
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    bool builtIn = false;
};

// Yields none unless the vendor, product, bus and port attributes can all be read, which is how a
// node that is not on USB is told apart.
std::optional<UsbDevice> usbDeviceOf(V4l2Io& io, const std::string& node) {
    // The node's device is a USB interface ("1-2:1.0"); its parent is the USB device.
    const auto interfacePath = io.resolve(sysfsFolder(node) + "/device");
    if (!interfacePath) return std::nullopt;
    // Cutting at the last slash turns ".../1-2/1-2:1.0" into ".../1-2".
    const std::string devicePath = interfacePath->substr(0, interfacePath->rfind('/'));
    const auto vendor = parseNumber(io.readAttribute(devicePath + "/idVendor"), 16);
    const auto product = parseNumber(io.readAttribute(devicePath + "/idProduct"), 16);
    const auto bus = parseNumber(io.readAttribute(devicePath + "/busnum"), 10);
    const auto ports = io.readAttribute(devicePath + "/devpath");
    if (!vendor || !product || !bus || !ports || *vendor > 0xFFFF || *product > 0xFFFF) return std::nullopt;
    UsbDevice usb;
    usb.vendor = static_cast<std::uint16_t>(*vendor);
    usb.product = static_cast<std::uint16_t>(*product);
    usb.id = usbCameraId(usbLocation(static_cast<std::int64_t>(*bus), *ports), usb.vendor, usb.product);
    // A missing attribute compares unequal to "fixed", so the camera then counts as external.
    usb.builtIn = io.readAttribute(devicePath + "/removable") == std::optional<std::string>("fixed");
    return usb;
}

// Driver strings sit in fixed-size arrays; the bounded length keeps the read inside the array even
// if no terminator is present.
std::string text(const __u8* bytes, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), size));
}

// Pads with zeros to four digits, so 0x46d becomes "046d".
std::string hex4(std::uint16_t value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04x", value);
    return buffer;
}

// Both JPEG codes share one layout. A code that yields none is left out of the camera's formats.
std::optional<PixelFormat> decodableFormat(std::uint32_t code) {
    switch (code) {
        case V4L2_PIX_FMT_MJPEG:
        case V4L2_PIX_FMT_JPEG: return PixelFormat::mjpeg;
        case V4L2_PIX_FMT_YUYV: return PixelFormat::yuyv;
        default: return std::nullopt;
    }
}

FrameDuration duration(const v4l2_fract& fraction) { return {fraction.numerator, fraction.denominator}; }

// Asks for interval 0, 1, 2 and so on until the driver refuses an index; a refusal at 0 leaves the
// list empty. A discrete interval becomes a range with equal ends, for example 1/30 s to 1/30 s.
// These are frame durations, so the minimum is the fastest rate.
std::vector<FrameRateRange> frameRanges(V4l2Io& io, int fd, std::uint32_t code, int width, int height) {
    std::vector<FrameRateRange> ranges;
    v4l2_frmivalenum interval{};
    interval.pixel_format = code;
    interval.width = static_cast<__u32>(width);
    interval.height = static_cast<__u32>(height);
    for (interval.index = 0; io.ioctl(fd, VIDIOC_ENUM_FRAMEINTERVALS, &interval) == 0; ++interval.index) {
        if (interval.type == V4L2_FRMIVAL_TYPE_DISCRETE) {
            ranges.push_back({duration(interval.discrete), duration(interval.discrete)});
        } else {
            ranges.push_back({duration(interval.stepwise.min), duration(interval.stepwise.max)});
            break;  // a stepwise answer is the only one
        }
    }
    return ranges;
}

// Walks formats, then the sizes of each format, then the intervals of each size, ending each level
// at the first refused index. The driver's own code is kept beside the layout because configure
// must send back exactly that code, and two codes map to mjpeg.
std::vector<CaptureFormat> captureFormats(V4l2Io& io, int fd) {
    std::vector<CaptureFormat> formats;
    v4l2_fmtdesc description{};
    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (description.index = 0; io.ioctl(fd, VIDIOC_ENUM_FMT, &description) == 0; ++description.index) {
        const auto layout = decodableFormat(description.pixelformat);
        if (!layout) continue;
        v4l2_frmsizeenum size{};
        size.pixel_format = description.pixelformat;
        for (size.index = 0; io.ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
            const bool discrete = size.type == V4L2_FRMSIZE_TYPE_DISCRETE;
            // Stepwise sizes: the largest one stands for the range.
            const int width = static_cast<int>(discrete ? size.discrete.width : size.stepwise.max_width);
            const int height = static_cast<int>(discrete ? size.discrete.height : size.stepwise.max_height);
            formats.push_back({*layout, description.pixelformat, width, height,
                               frameRanges(io, fd, description.pixelformat, width, height)});
            // A size that is not discrete describes the whole range in one answer, so there is no
            // next index to ask for.
            if (!discrete) break;
        }
    }
    return formats;
}

// The capabilities field covers the whole physical device, device_caps only the opened node.
// Preferring the latter keeps a camera's metadata node from passing as a capture node.
std::uint32_t deviceCapabilities(const v4l2_capability& capability) {
    return (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
}

bool isAccessRefusal(int error) { return error == -EACCES || error == -EPERM; }

// Access is denied only when nodes exist and every one refused with EACCES or EPERM.
class AccessTally {
public:
    void opened() { _anyOpened = true; }
    // One failure of another kind, such as -EBUSY, clears the flag for good, and the result is
    // then not denied.
    void failed(int error) { _allRefused = _allRefused && isAccessRefusal(error); }
    CameraPermission permission(bool anyNode) const {
        // Without any node the answer is authorized: there was nothing to refuse access.
        return anyNode && !_anyOpened && _allRefused ? CameraPermission::denied : CameraPermission::authorized;
    }

private:
    bool _anyOpened = false;
    bool _allRefused = true;
};

}  // namespace

V4l2Cameras::V4l2Cameras(std::shared_ptr<V4l2Io> io) : _io(std::move(io)) {}

// A node goes one of three ways: refused nodes are described from sysfs alone, nodes failing for
// another reason are skipped, and opened ones are queried and closed again. The tally sees every
// node, including those that are not listed.
CameraDiscovery V4l2Cameras::discover() {
    CameraDiscovery discovery;
    std::set<std::string> ids;
    const std::vector<std::string> nodes = _io->videoNodes();
    AccessTally access;
    for (const std::string& node : nodes) {
        const auto usb = usbDeviceOf(*_io, node);
        CameraInfo camera;
        camera.handle = node;
        camera.deviceType = usb ? (usb->builtIn ? "Wbudowana kamera" : "Kamera USB / zewnetrzna") : "";
        const int fd = _io->open(node);
        if (fd < 0) {
            access.failed(fd);
            // A node without access is still listed, once per device (its first node).
            const auto index = _io->readAttribute(sysfsFolder(node) + "/index");
            // A missing index attribute does not exclude the node; only a readable value other
            // than "0" does.
            if (!isAccessRefusal(fd) || (index && *index != "0")) continue;
            // The bus information used below needs an open descriptor, so without USB data the
            // node name has to identify a refused camera.
            camera.id = usb ? usb->id : "v4l2:" + node;
            camera.name = _io->readAttribute(sysfsFolder(node) + "/name").value_or(node);
            camera.modelId = usb ? hex4(usb->vendor) + ":" + hex4(usb->product) : node;
            if (ids.insert(camera.id).second) discovery.cameras.push_back(std::move(camera));
            continue;
        }
        access.opened();
        v4l2_capability capability{};
        const bool captures = _io->ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0 &&
                              (deviceCapabilities(capability) & V4L2_CAP_VIDEO_CAPTURE);
        if (captures) {
            const std::string driver = text(capability.driver, sizeof capability.driver);
            const std::string busInfo = text(capability.bus_info, sizeof capability.bus_info);
            // The USB identifier comes first, then the bus information, then the node name.
            // Several nodes of one device can share an identifier, and the set then keeps the
            // first.
            camera.id = usb ? usb->id : "v4l2:" + (busInfo.empty() ? node : busInfo);
            camera.name = text(capability.card, sizeof capability.card);
            if (camera.name.empty()) camera.name = node;
            if (!usb) camera.deviceType = driver;
            camera.modelId = driver + " " + (usb ? hex4(usb->vendor) + ":" + hex4(usb->product) : busInfo);
            camera.formats = captureFormats(*_io, fd);
        }
        _io->close(fd);
        // captures is tested before the insertion, so a node that does not capture never puts its
        // empty identifier into the set.
        if (captures && ids.insert(camera.id).second) discovery.cameras.push_back(std::move(camera));
    }
    discovery.permission = access.permission(!nodes.empty());
    return discovery;
}

// Stops at the first node that opens, since one success already rules out denied. Otherwise the
// tally decides by the same rule as in discover.
CameraPermission V4l2Cameras::permission() {
    const std::vector<std::string> nodes = _io->videoNodes();
    AccessTally access;
    for (const std::string& node : nodes) {
        const int fd = _io->open(node);
        if (fd >= 0) {
            _io->close(fd);
            return CameraPermission::authorized;
        }
        access.failed(fd);
    }
    return access.permission(!nodes.empty());
}

// Tells a node that cannot be used for video capture (cannotOpen) from one that captures but lacks
// streaming I/O (cannotReceive), which the mmap buffers depend on. The descriptor is closed here
// on both failures after opening; on success the frame source owns it.
OpenedCamera V4l2Cameras::open(const CameraInfo& camera) {
    const int fd = _io->open(camera.handle);
    if (fd < 0) return {nullptr, OpenedCamera::Failure::cannotOpen};
    v4l2_capability capability{};
    if (_io->ioctl(fd, VIDIOC_QUERYCAP, &capability) != 0 ||
        !(deviceCapabilities(capability) & V4L2_CAP_VIDEO_CAPTURE)) {
        _io->close(fd);
        return {nullptr, OpenedCamera::Failure::cannotOpen};
    }
    if (!(deviceCapabilities(capability) & V4L2_CAP_STREAMING)) {
        _io->close(fd);
        return {nullptr, OpenedCamera::Failure::cannotReceive};
    }
    return {std::make_unique<V4l2FrameSource>(_io, fd), OpenedCamera::Failure::none};
}

// Reads through a short-lived descriptor, so it needs no frame source.
std::optional<ActiveTiming> V4l2Cameras::activeTiming(const CameraInfo& camera) {
    const int fd = _io->open(camera.handle);
    if (fd < 0) return std::nullopt;
    const auto timing = readActiveTiming(*_io, fd);
    _io->close(fd);
    return timing;
}

// Drops the error number; a camera that cannot be opened gives a null pointer.
std::shared_ptr<CameraModeControls> V4l2Cameras::modeControls(const CameraInfo& camera) {
    return pictureControls(camera).device;
}

OpenedControlDevice V4l2Cameras::pictureControls(const CameraInfo& camera) {
    const int fd = _io->open(camera.handle);
    // The descriptor holds a negated errno here, so negating it again reports the positive one:
    // -13 becomes 13.
    if (fd < 0) return {nullptr, -fd};
    return {std::make_shared<V4l2ModeControls>(_io, fd), 0};
}

}  // namespace tarvona::host
