#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "engine/main_thread.h"

namespace tarvona {

class SerialQueue;

// Thread safe: queues task on the file queue.
void postFileTask(std::function<void()> task);

// The application's one file queue: every asynchronous file read and write runs
// on it, one after another, so that writes to the same file never interleave and
// a read-modify-write task sees the result of the task before it.
SerialQueue& fileQueue();

// Main thread only. Runs work on the file queue and then done(result) on the main
// thread, unless context has been destroyed meanwhile.
template <typename T>
void runFileTask(QObject* context, std::function<T()> work, std::function<void(T)> done) {
    QPointer<QObject> guard(context);
    auto task = std::make_shared<std::function<T()>>(std::move(work));
    auto finish = std::make_shared<std::function<void(T)>>(std::move(done));
    postFileTask([guard, task, finish] {
        auto result = std::make_shared<T>((*task)());
        postToMainThread([guard, finish, result] {
            if (guard && *finish) (*finish)(std::move(*result));
        });
    });
}

}  // namespace tarvona
