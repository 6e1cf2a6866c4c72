#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvona::host {

// The system calls the V4L2 layer makes, behind one interface so tests can put
// a fake camera behind it. Thread safe.
class V4l2Io {
public:
    virtual ~V4l2Io() = default;

    // The video device nodes ("video0", "video1", ...) in numeric order.
    virtual std::vector<std::string> videoNodes() = 0;
    // The trimmed text of a sysfs attribute file; none when it cannot be read.
    virtual std::optional<std::string> readAttribute(const std::string& path) = 0;
    // The canonical path that a sysfs path leads to; none when it does not exist.
    virtual std::optional<std::string> resolve(const std::string& path) = 0;

    // Opens /dev/<node> for reading and writing without blocking: a descriptor, or −errno.
    virtual int open(const std::string& node) = 0;
    virtual void close(int fd) = 0;
    // 0, or −errno; interrupted calls are retried.
    virtual int ioctl(int fd, unsigned long request, void* argument) = 0;
    // Maps a driver buffer shared; nullptr on failure.
    virtual void* map(int fd, std::size_t length, std::int64_t offset) = 0;
    virtual void unmap(void* address, std::size_t length) = 0;
    // Waits up to timeoutMs for a filled buffer: 1 when one is ready, 0 on
    // timeout, −errno when the device reports an error (for example unplugged).
    virtual int waitForFrame(int fd, int timeoutMs) = 0;
};

// The real system calls.
std::shared_ptr<V4l2Io> systemV4l2Io();

}  // namespace tarvona::host
