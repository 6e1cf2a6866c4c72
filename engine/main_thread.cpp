/*
 * Hands tasks to the thread of the Qt application object through its event queue, and tells
 * whether the caller is on that thread. Posting needs an existing QCoreApplication; without one
 * the task is logged and dropped.
 */
#include "engine/main_thread.h"

#include <QCoreApplication>
#include <QThread>
#include <exception>
#include <memory>

#include "engine/core/log.h"

namespace tarvona {

void postToMainThread(std::function<void()> task) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        logLine("postToMainThread: no application object; task dropped");
        return;
    }
    auto shared = std::make_shared<std::function<void()>>(std::move(task));
    QMetaObject::invokeMethod(
        app,
        [shared] {
            try {
                (*shared)();
            } catch (const std::exception& e) {
                logLine(std::string("main-thread task failed: ") + e.what());
            } catch (...) {
                logLine("main-thread task failed with an unknown exception");
            }
        },
        Qt::QueuedConnection);
}

bool isMainThread() {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object no thread counts as the main one.
    return app && QThread::currentThread() == app->thread();
}

}  // namespace tarvona
