#pragma once

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/main_thread.h"

namespace tarvona {

class SerialQueue;

// Thread safe: queues task on the file queue.
void postFileTask(std::function<void()> task);

// The application's one file queue: every asynchronous file read and write runs
// on it, one after another, so that writes to the same file never interleave and
// a read-modify-write task sees the result of the task before it. It lives as
// long as the process; drainFileTasks() empties it before the program ends.
SerialQueue& fileQueue();

// Main thread only, once the event loop has ended and before the objects that
// queued file work are destroyed: runs every queued file task, then the
// completions those tasks posted to the main thread, and again until neither
// is left. Completions whose context is gone are dropped as always.
void drainFileTasks();

namespace detail {
template <typename T>
inline constexpr bool emptyMeansFailure = std::is_same_v<T, bool>;
template <typename T>
inline constexpr bool emptyMeansFailure<std::optional<T>> = true;
template <typename T>
inline constexpr bool emptyMeansFailure<std::shared_ptr<T>> = true;
template <typename T>
inline constexpr bool holdsReason = false;
template <typename... A>
inline constexpr bool holdsReason<std::variant<A...>> = (std::is_same_v<A, std::string> || ...);

void logFileTaskFailure(const std::string& reason);
}  // namespace detail

// The result a file task delivers when its work throws: T::failed(reason) or
// the enumerator T::failed where T declares it; the reason itself in a variant
// with a text alternative; else false, an empty optional, a null pointer or a
// null value (a QImage).
template <typename T>
T fileTaskFailure(const std::string& reason) {
    if constexpr (requires { { T::failed(reason) } -> std::same_as<T>; }) {
        return T::failed(reason);
    } else if constexpr (std::is_enum_v<T> && requires { T::failed; }) {
        return T::failed;
    } else if constexpr (detail::holdsReason<T>) {
        return T(std::in_place_type<std::string>, reason);
    } else if constexpr (requires(const T& value) { { value.isNull() } -> std::same_as<bool>; }) {
        return T{};  // a null picture or text
    } else {
        static_assert(detail::emptyMeansFailure<T>, "a file task's result must say how it fails");
        return T{};
    }
}

// Main thread only. Runs work on the file queue and then done(result) on the main
// thread, unless context has been destroyed meanwhile. Work that throws delivers
// fileTaskFailure<T>(what it threw).
template <typename T>
void runFileTask(QObject* context, std::function<T()> work, std::function<void(T)> done) {
    QPointer<QObject> guard(context);
    auto task = std::make_shared<std::function<T()>>(std::move(work));
    auto finish = std::make_shared<std::function<void(T)>>(std::move(done));
    postFileTask([guard, task, finish] {
        std::shared_ptr<T> result;
        try {
            result = std::make_shared<T>((*task)());
        } catch (const std::exception& e) {
            detail::logFileTaskFailure(e.what());
            result = std::make_shared<T>(fileTaskFailure<T>(e.what()));
        } catch (...) {
            detail::logFileTaskFailure("unknown exception");
            result = std::make_shared<T>(fileTaskFailure<T>("unknown exception"));
        }
        postToMainThread([guard, finish, result] {
            if (guard && *finish) (*finish)(std::move(*result));
        });
    });
}

}  // namespace tarvona
