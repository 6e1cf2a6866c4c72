/*
 * Runs posted tasks one at a time on a worker thread, taking them from a map ordered by due time
 * and then by posting number. async and sync both post through asyncAfter, which wakes the loop in
 * run; sync then blocks on a future. One mutex guards the map, the numbering and the stop flag,
 * and is released while a task runs, so a task can post to its own queue.
 */
#include "engine/serial_queue.h"

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <future>
#include <map>
#include <mutex>

#include "engine/core/log.h"

namespace tarvona {

// Shared by the queue object and its thread, so the thread may outlive the object.
struct SerialQueue::State {
    using Clock = std::chrono::steady_clock;
    std::string name;
    std::mutex mutex;
    std::condition_variable wake;
    std::multimap<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> tasks;
    std::uint64_t sequence = 0;
    bool stopping = false;

    void run() {
        // Linux limits thread names to 15 characters: drop the common prefix first.
        const std::string shortName = name.rfind("tarvona.", 0) == 0 ? name.substr(8) : name;
        // A longer name would make the call fail and set nothing: "tarvona.camera-analysis-left"
        // becomes "camera-analysis".
        pthread_setname_np(pthread_self(), shortName.substr(0, 15).c_str());
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (tasks.empty()) {
                wake.wait(lock);
                continue;
            }
            auto first = tasks.begin();
            if (first->first.first > Clock::now()) {
                // A task posted meanwhile may be due sooner, so after every wake the loop looks at
                // the front again.
                wake.wait_until(lock, first->first.first);
                continue;
            }
            auto task = std::move(first->second);
            // Taken out of the map before unlocking, so that clear or the destructor cannot
            // destroy the task while it runs.
            tasks.erase(first);
            lock.unlock();
            try {
                task();
            } catch (const std::exception& e) {
                logLine("task on " + name + " failed: " + e.what());
            }
            // Captures (and the owners they keep alive) are released here, outside the lock.
            task = nullptr;
            lock.lock();
        }
    }
};

SerialQueue::SerialQueue(std::string name) : _state(std::make_shared<State>()) {
    _state->name = std::move(name);
    _thread = std::thread([state = _state] { state->run(); });
}

SerialQueue::~SerialQueue() {
    std::multimap<std::pair<State::Clock::time_point, std::uint64_t>, std::function<void()>> dropped;
    {
        std::lock_guard lock(_state->mutex);
        _state->stopping = true;
        dropped.swap(_state->tasks);
    }
    _state->wake.notify_all();
    if (isCurrent()) {
        // A thread cannot join itself. The detached loop keeps the state alive through its own
        // pointer and sees stopping once the task returns.
        _thread.detach();
    } else {
        _thread.join();
    }
    // dropped tasks are destroyed here, outside the lock.
}

const std::string& SerialQueue::name() const { return _state->name; }

void SerialQueue::async(std::function<void()> task) { asyncAfter(std::chrono::milliseconds(0), std::move(task)); }

void SerialQueue::asyncAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    {
        std::lock_guard lock(_state->mutex);
        if (_state->stopping) return;
        _state->tasks.emplace(std::make_pair(State::Clock::now() + delay, _state->sequence++), std::move(task));
    }
    _state->wake.notify_one();
}

void SerialQueue::sync(const std::function<void()>& task) {
    std::promise<void> done;
    auto finished = done.get_future();
    async([&] {
        try {
            task();
            done.set_value();
        } catch (...) {
            // Caught here, the exception reaches the caller through the future and not the log in
            // run.
            done.set_exception(std::current_exception());
        }
    });
    finished.get();
}

void SerialQueue::clear() {
    // Declared before the lock, so the tasks are destroyed after it is released; a destructor
    // among their captures may then use this queue without a deadlock.
    std::multimap<std::pair<State::Clock::time_point, std::uint64_t>, std::function<void()>> dropped;
    std::lock_guard lock(_state->mutex);
    dropped.swap(_state->tasks);
}

bool SerialQueue::isCurrent() const { return std::this_thread::get_id() == _thread.get_id(); }

}  // namespace tarvona
