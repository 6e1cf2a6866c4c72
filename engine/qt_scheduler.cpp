#include "engine/qt_scheduler.h"

#include <QTimer>
#include <algorithm>

namespace tarvona {

QtScheduler::QtScheduler() = default;
QtScheduler::~QtScheduler() = default;  // the timers are children of _owner

QtScheduler& QtScheduler::mainThread() {
    static QtScheduler* scheduler = new QtScheduler();  // lives as long as the process
    return *scheduler;
}

Scheduler::TimerId QtScheduler::singleShot(std::chrono::milliseconds delay, std::function<void()> task) {
    return start(delay, false, std::move(task));
}

Scheduler::TimerId QtScheduler::periodic(std::chrono::milliseconds interval, std::function<void()> task) {
    return start(std::max(interval, std::chrono::milliseconds(1)), true, std::move(task));
}

void QtScheduler::cancel(TimerId id) {
    auto found = _timers.find(id);
    if (found == _timers.end()) return;
    found->second->stop();
    found->second->deleteLater();
    _timers.erase(found);
}

Scheduler::TimerId QtScheduler::start(std::chrono::milliseconds delay, bool repeat, std::function<void()> task) {
    const TimerId id = _nextId++;
    auto* timer = new QTimer(&_owner);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeat);
    timer->setInterval(std::max(delay, std::chrono::milliseconds(0)));
    QObject::connect(timer, &QTimer::timeout, &_owner, [this, id, repeat, task = std::move(task)] {
        if (!repeat) cancel(id);
        task();
    });
    _timers[id] = timer;
    timer->start();
    return id;
}

}  // namespace tarvona
