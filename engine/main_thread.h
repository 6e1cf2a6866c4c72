#pragma once

#include <functional>

namespace tarvona {

// Thread safe, non-blocking: runs task on the Qt main thread on a later turn of
// its event loop. Tasks posted from one thread run in the order they were posted.
// An exception thrown by task is caught and logged; it never reaches the event loop.
void postToMainThread(std::function<void()> task);

// True on the thread that owns the QCoreApplication.
bool isMainThread();

}  // namespace tarvona
