#pragma once

#include <future>

#include "engine/file_tasks.h"

namespace tarvona::testing {

// Holds the application's file queue until released (or destroyed), so that a
// test can act while reads and writes wait behind a slow one.
class FileQueueHold {
public:
    FileQueueHold() {
        postFileTask([released = _release.get_future().share()] { released.wait(); });
    }
    ~FileQueueHold() { release(); }
    FileQueueHold(const FileQueueHold&) = delete;
    FileQueueHold& operator=(const FileQueueHold&) = delete;

    void release() {
        if (_released) return;
        _released = true;
        _release.set_value();
    }

private:
    std::promise<void> _release;
    bool _released = false;
};

}  // namespace tarvona::testing
