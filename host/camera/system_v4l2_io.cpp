/*
 * Carries out V4l2Io with real system calls on /dev nodes and sysfs files. Failures come back as
 * return values, so callers need not read errno: a negated errno from open, ioctl and
 * waitForFrame, nullptr from map, nothing from the sysfs readers. The object has no fields;
 * whatever state there is lives in the descriptors and mappings that the caller holds and must
 * hand back to close and unmap.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/camera/v4l2_io.h"

namespace tarvona::host {
namespace {

constexpr const char* classFolder = "/sys/class/video4linux";

class SystemV4l2Io : public V4l2Io {
public:
    std::vector<std::string> videoNodes() override {
        std::vector<std::pair<long, std::string>> numbered;
        std::error_code error;
        // With the error code passed in, a missing folder gives an empty loop and so an empty
        // list.
        for (const auto& entry : std::filesystem::directory_iterator(classFolder, error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("video", 0) != 0 || name.size() == 5) continue;
            const std::string digits = name.substr(5);
            // At most six digits keeps std::stol within range.
            if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
            numbered.emplace_back(std::stol(digits), name);
        }
        // Sorts by number, not text: "video10" comes after "video2".
        std::sort(numbered.begin(), numbered.end());
        std::vector<std::string> nodes;
        for (auto& [number, name] : numbered) nodes.push_back(std::move(name));
        return nodes;
    }

    std::optional<std::string> readAttribute(const std::string& path) override {
        std::ifstream file(path);
        if (!file) return std::nullopt;
        std::stringstream text;
        text << file.rdbuf();
        std::string value = text.str();
        const auto end = value.find_last_not_of(" \t\r\n");
        // Text of nothing but whitespace becomes an empty string, which stays distinct from an
        // unreadable file.
        value.erase(end == std::string::npos ? 0 : end + 1);
        return value;
    }

    std::optional<std::string> resolve(const std::string& path) override {
        std::error_code error;
        const auto canonical = std::filesystem::canonical(path, error);
        if (error) return std::nullopt;
        return canonical.string();
    }

    int open(const std::string& node) override {
        const int fd = ::open(("/dev/" + node).c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        return fd >= 0 ? fd : -errno;
    }

    void close(int fd) override { ::close(fd); }

    int ioctl(int fd, unsigned long request, void* argument) override {
        int result;
        do {
            result = ::ioctl(fd, request, argument);
        } while (result < 0 && errno == EINTR);
        return result < 0 ? -errno : 0;
    }

    void* map(int fd, std::size_t length, std::int64_t offset) override {
        void* address = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, static_cast<off_t>(offset));
        // mmap reports failure as MAP_FAILED, which is not a null pointer.
        return address == MAP_FAILED ? nullptr : address;
    }

    void unmap(void* address, std::size_t length) override { ::munmap(address, length); }

    int waitForFrame(int fd, int timeoutMs) override {
        pollfd entry{fd, POLLIN, 0};
        int result;
        // A signal restarts the wait with the full timeout.
        do {
            result = ::poll(&entry, 1, timeoutMs);
        } while (result < 0 && errno == EINTR);
        if (result < 0) return -errno;
        if (result == 0) return 0;
        // POLLIN is tested first, so a filled buffer is still fetched when an error is flagged
        // along with it. poll sets the error bits without being asked for them.
        if (entry.revents & POLLIN) return 1;
        return (entry.revents & POLLNVAL) ? -EBADF : -EIO;
    }
};

}  // namespace

std::shared_ptr<V4l2Io> systemV4l2Io() { return std::make_shared<SystemV4l2Io>(); }

}  // namespace tarvona::host
