#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tarvona::host {

// Byte buffers for frames copied out of the camera's buffers, reused once every
// holder has let go, so steady capture allocates nothing. Thread safe.
class FrameBufferPool {
public:
    explicit FrameBufferPool(std::size_t capacity) : _capacity(capacity) {}

    // A buffer of size bytes that nobody else holds, or nullptr when all
    // `capacity` buffers are still held (the frame is then dropped).
    std::shared_ptr<std::vector<std::uint8_t>> acquire(std::size_t size);

private:
    const std::size_t _capacity;
    std::mutex _mutex;
    std::vector<std::shared_ptr<std::vector<std::uint8_t>>> _buffers;
};

}  // namespace tarvona::host
