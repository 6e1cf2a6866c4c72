#include "host/shell/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

namespace tarvona::host {

namespace {

// The pipe between the handler and the main thread: [0] read, [1] write.
int quitPipe[2] = {-1, -1};

// Only async-signal-safe calls: the signal number goes into the pipe, and errno
// is left as the interrupted code had it.
void onQuitSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(quitPipe[1], &byte, 1);
    errno = savedErrno;
}

bool setHandler(int signalNumber, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(signalNumber, &action, previous) == 0;
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    if (quitPipe[0] >= 0) return;  // another one is installed
    if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        quitPipe[0] = quitPipe[1] = -1;
        return;
    }
    _notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &QuitSignals::_readPipe);
    _installed = setHandler(SIGTERM, &_previousTerm) && setHandler(SIGHUP, &_previousHangUp);
}

QuitSignals::~QuitSignals() {
    if (!_notifier) return;
    ::sigaction(SIGTERM, &_previousTerm, nullptr);
    ::sigaction(SIGHUP, &_previousHangUp, nullptr);
    delete _notifier;
    ::close(quitPipe[0]);
    ::close(quitPipe[1]);
    quitPipe[0] = quitPipe[1] = -1;
}

void QuitSignals::_readPipe() {
    unsigned char byte = 0;
    int last = 0;
    while (::read(quitPipe[0], &byte, 1) == 1) last = byte;
    if (last == 0) return;
    QCoreApplication::quit();
    Q_EMIT received(last);
}

}  // namespace tarvona::host
