#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace tarvona {

// A named worker thread that runs tasks one after another, in the order they
// are due; tasks due at the same time run in the order posted.
class SerialQueue {
public:
    explicit SerialQueue(std::string name);
    // Drops the pending tasks and lets the running one finish. From another thread
    // it waits for that task; from a task of this queue (the queue's owner released
    // there) it returns at once and the thread ends after the task.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& name() const;

    // Thread safe, non-blocking.
    void async(std::function<void()> task);
    // Thread safe, non-blocking: runs task after delay.
    void asyncAfter(std::chrono::milliseconds delay, std::function<void()> task);
    // Thread safe, blocking: runs task on the queue and waits for it; rethrows what
    // task throws. Must not be called from the queue's own thread.
    void sync(const std::function<void()>& task);
    // Drops every pending task (the running one finishes).
    void clear();
    // True when called from this queue's thread.
    bool isCurrent() const;

private:
    struct State;
    std::shared_ptr<State> _state;
    std::thread _thread;
};

}  // namespace tarvona
