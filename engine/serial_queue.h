#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace tarvona {

// A named worker thread that runs tasks one after another, in the order they
// are due; tasks due at the same time run in the order posted.
class SerialQueue {
public:
    explicit SerialQueue(std::string name);
    // Waits for the running task, drops the pending ones and joins the thread.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& name() const { return _name; }

    // Thread safe, non-blocking.
    void async(std::function<void()> task);
    // Thread safe, non-blocking: runs task after delay.
    void asyncAfter(std::chrono::milliseconds delay, std::function<void()> task);
    // Thread safe, blocking: runs task on the queue and waits for it. Must not be
    // called from the queue's own thread.
    void sync(const std::function<void()>& task);
    // Drops every pending task (the running one finishes).
    void clear();
    // True when called from this queue's thread.
    bool isCurrent() const;

private:
    using Clock = std::chrono::steady_clock;
    void run();

    std::string _name;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::multimap<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> _tasks;
    std::uint64_t _sequence = 0;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace tarvona
