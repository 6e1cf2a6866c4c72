#include "host/camera/core/frame_buffer_pool.h"

#include <atomic>

namespace tarvona::host {

std::shared_ptr<std::vector<std::uint8_t>> FrameBufferPool::acquire(std::size_t size) {
    std::lock_guard lock(_mutex);
    for (auto& buffer : _buffers) {
        if (buffer.use_count() == 1) {
            // Pairs with the release of the last other holder: its reads are done.
            std::atomic_thread_fence(std::memory_order_acquire);
            buffer->resize(size);
            return buffer;
        }
    }
    if (_buffers.size() >= _capacity) return nullptr;
    _buffers.push_back(std::make_shared<std::vector<std::uint8_t>>(size));
    return _buffers.back();
}

}  // namespace tarvona::host
