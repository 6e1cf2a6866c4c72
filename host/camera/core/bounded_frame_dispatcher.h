#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <semaphore>

namespace tarvona::host {

// Admits at most one frame at a time into analysis and counts the rest as
// dropped, so a slow analysis never builds a backlog of stale frames.
class BoundedFrameDispatcher {
public:
    // Runs a task on the analysis queue, later, on its thread.
    using Executor = std::function<void(std::function<void()>)>;

    explicit BoundedFrameDispatcher(Executor queue);

    // Thread safe, never blocks: queues work when no frame is queued or in
    // analysis and returns true; else counts a drop and returns false.
    bool submit(std::function<void()> work);

    // Thread safe: the frames refused since the last call, resetting the count.
    std::int64_t takeDropped();

private:
    Executor _queue;
    std::binary_semaphore _available{1};
    std::mutex _statsLock;
    std::int64_t _dropped = 0;  // guarded by _statsLock
};

}  // namespace tarvona::host
