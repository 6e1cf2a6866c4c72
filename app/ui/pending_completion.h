#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

namespace tarvona {

// A step that completes once and that others wait for, such as a load that a
// later write must not overtake. A waiter added before the completion runs when
// it completes; one added later runs at once. A waiter whose context object is
// gone by then is dropped. Main thread only.
class PendingCompletion {
public:
    bool completed() const { return _completed; }

    // Runs the waiters in the order they were added; a second call does nothing.
    void complete() {
        if (_completed) return;
        _completed = true;
        auto waiters = std::move(_waiters);
        _waiters.clear();
        for (auto& [context, then] : waiters) {
            if (context) then();
        }
    }

    void whenCompleted(QObject* context, std::function<void()> then) {
        if (_completed) {
            if (context) then();
            return;
        }
        _waiters.emplace_back(context, std::move(then));
    }

private:
    bool _completed = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> _waiters;
};

}  // namespace tarvona
