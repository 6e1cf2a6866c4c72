/*
 * One binary-semaphore slot gates the analysis queue: submit takes it on the calling thread and
 * the queued task gives it back, while refused frames are tallied under a separate mutex.
 */
#include "host/camera/core/bounded_frame_dispatcher.h"

#include <utility>

namespace tarvona::host {

BoundedFrameDispatcher::BoundedFrameDispatcher(Executor queue) : _queue(std::move(queue)) {}

bool BoundedFrameDispatcher::submit(std::function<void()> work) {
    if (!_available.try_acquire()) {
        std::lock_guard lock(_statsLock);
        ++_dropped;
        return false;
    }
    // The task captures this, so the dispatcher must outlive the work it has queued.
    _queue([this, work = std::move(work)] {
        // The slot is given back however the work ends.
        struct Release {
            std::binary_semaphore& slot;
            ~Release() { slot.release(); }
        } release{_available};
        work();
    });
    return true;
}

std::int64_t BoundedFrameDispatcher::takeDropped() {
    std::lock_guard lock(_statsLock);
    return std::exchange(_dropped, 0);
}

}  // namespace tarvona::host
