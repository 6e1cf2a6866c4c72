#include "engine/serial_queue.h"

#include <pthread.h>

#include <exception>
#include <future>

#include "engine/core/log.h"

namespace tarvona {

SerialQueue::SerialQueue(std::string name) : _name(std::move(name)) {
    _thread = std::thread([this] { run(); });
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _tasks.clear();
    }
    _wake.notify_all();
    _thread.join();
}

void SerialQueue::async(std::function<void()> task) { asyncAfter(std::chrono::milliseconds(0), std::move(task)); }

void SerialQueue::asyncAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _tasks.emplace(std::make_pair(Clock::now() + delay, _sequence++), std::move(task));
    }
    _wake.notify_one();
}

void SerialQueue::sync(const std::function<void()>& task) {
    std::promise<void> done;
    auto finished = done.get_future();
    async([&] {
        task();
        done.set_value();
    });
    finished.wait();
}

void SerialQueue::clear() {
    std::lock_guard lock(_mutex);
    _tasks.clear();
}

bool SerialQueue::isCurrent() const { return std::this_thread::get_id() == _thread.get_id(); }

void SerialQueue::run() {
    // Linux limits thread names to 15 characters: drop the common prefix first.
    std::string shortName = _name.rfind("tarvona.", 0) == 0 ? _name.substr(8) : _name;
    pthread_setname_np(pthread_self(), shortName.substr(0, 15).c_str());
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (_tasks.empty()) {
            _wake.wait(lock);
            continue;
        }
        auto first = _tasks.begin();
        if (first->first.first > Clock::now()) {
            _wake.wait_until(lock, first->first.first);
            continue;
        }
        auto task = std::move(first->second);
        _tasks.erase(first);
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            logLine("task on " + _name + " failed: " + e.what());
        }
        lock.lock();
    }
}

}  // namespace tarvona
