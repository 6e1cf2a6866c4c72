#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace tarvona::host {

// Makes SIGTERM and SIGHUP (a logout, a service stop, a closed terminal) end the
// program the way a normal quit does: the event loop returns, and main drains the
// file queue before anything is destroyed. The handler only writes one byte to a
// pipe, which is safe inside a signal handler; a notifier on the pipe's other end
// quits the application on the main thread. A signal that arrives before the event
// loop runs waits in the pipe and quits it as soon as it starts. One at a time;
// the previous handlers come back when it is destroyed.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // Whether the pipe and both handlers are in place.
    bool installed() const { return _installed; }

Q_SIGNALS:
    // A quit signal reached the main thread (the application has been told to quit).
    void received(int signalNumber);

private:
    void _readPipe();

    QSocketNotifier* _notifier = nullptr;
    struct sigaction _previousTerm {};
    struct sigaction _previousHangUp {};
    bool _installed = false;
};

}  // namespace tarvona::host
