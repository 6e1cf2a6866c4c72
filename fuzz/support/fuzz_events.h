#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <functional>

namespace tarvona::fuzzing {

// The process's Qt application, made at the first call.
QCoreApplication& fuzzApplication();

// Starts an asynchronous call and runs the event loop until it reports back
// through the callback that start receives.
inline void awaitCompletion(const std::function<void(std::function<void()> finished)>& start) {
    fuzzApplication();
    QEventLoop loop;
    bool done = false;
    start([&] {
        done = true;
        loop.quit();
    });
    if (!done) loop.exec();
}

}  // namespace tarvona::fuzzing
