#pragma once

#include <linux/videodev2.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/camera/v4l2_io.h"

namespace tarvona::host::testing {

// One fake video node with the sysfs entries a real one has.
struct FakeV4l2Device {
    struct Usb {
        int bus = 1;
        std::string ports = "2";
        std::uint16_t vendor = 0x046d;
        std::uint16_t product = 0x0825;
        std::string removable = "removable";
    };
    struct Format {
        std::uint32_t fourcc = V4L2_PIX_FMT_MJPEG;
        int width = 1280;
        int height = 720;
        std::vector<v4l2_fract> intervals{{1, 30}};
    };

    std::string node = "video0";
    int openError = 0;  // errno that open fails with
    std::string card = "Fake Camera";
    std::string driver = "uvcvideo";
    std::string busInfo = "usb-0000:00:14.0-2";
    std::uint32_t capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    std::string sysfsIndex = "0";
    std::optional<Usb> usb = Usb{};
    std::vector<Format> formats{Format{}};
    int setFormatError = 0;  // errno that S_FMT fails with
};

// A V4L2 system with fake devices, buffers the test fills and sysfs files.
// Every call is thread safe, as the capture thread and the test both use it.
class FakeV4l2Io : public V4l2Io {
public:
    void addDevice(FakeV4l2Device device);

    // Fills the next buffer the driver holds with bytes and marks it done;
    // false when the capture holds every buffer.
    bool produceFrame(const std::string& node, const std::vector<std::uint8_t>& bytes, std::uint32_t sequence,
                      double timestampSeconds);
    // While held, waiting for a frame times out, so frames pile up.
    void holdDelivery(bool held);
    // The device disappears: waits and dequeues fail with ENODEV.
    void unplug(const std::string& node);

    int openDescriptors() const;
    int mappedBuffers() const;
    bool streaming(const std::string& node) const;
    // The last S_FMT and S_PARM the device accepted.
    std::optional<v4l2_pix_format> lastFormat(const std::string& node) const;
    std::optional<v4l2_fract> lastInterval(const std::string& node) const;

    std::vector<std::string> videoNodes() override;
    std::optional<std::string> readAttribute(const std::string& path) override;
    std::optional<std::string> resolve(const std::string& path) override;
    int open(const std::string& node) override;
    void close(int fd) override;
    int ioctl(int fd, unsigned long request, void* argument) override;
    void* map(int fd, std::size_t length, std::int64_t offset) override;
    void unmap(void* address, std::size_t length) override;
    int waitForFrame(int fd, int timeoutMs) override;

private:
    struct Buffer {
        std::vector<std::uint8_t> bytes;
        std::uint32_t used = 0;
        std::uint32_t sequence = 0;
        double timestamp = 0;
    };
    struct State {
        FakeV4l2Device device;
        bool unplugged = false;
        bool streaming = false;
        std::vector<Buffer> buffers;
        std::vector<std::uint32_t> queued;  // held by the driver, to fill
        std::vector<std::uint32_t> done;    // filled, to dequeue
        std::optional<v4l2_pix_format> format;
        std::optional<v4l2_fract> interval;
    };

    int ioctlLocked(State& state, unsigned long request, void* argument);
    State* stateOf(int fd);
    const FakeV4l2Device::Format* findFormat(const State& state, std::uint32_t fourcc, int width, int height) const;

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, State> _devices;
    std::map<std::string, std::string> _files;
    std::map<std::string, std::string> _links;
    std::map<int, std::string> _descriptors;
    int _nextDescriptor = 100;
    int _mapped = 0;
    bool _held = false;
};

}  // namespace tarvona::host::testing
