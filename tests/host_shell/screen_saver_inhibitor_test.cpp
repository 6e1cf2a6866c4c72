/*
 * Runs the inhibitor against a real message bus started for the test, so the user's own session is
 * not involved. PrivateBus starts the daemon and offers its address; the fake screen saver
 * registers there under the desktop's name and records what it is asked, and the inhibitor
 * connects as a second client. The fake lives on another thread, so its records are atomics or
 * guarded by a mutex. When no bus starts, the address stays empty and the first test is skipped.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <mutex>

#include "host/shell/display_sleep_inhibitor.h"

extern char** environ;

namespace tarvona::host {

// The desktop's screen saver as the inhibitor meets it on the bus.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::atomic<int> inhibits{0};
    std::atomic<uint> released{0};
    std::mutex mutex;
    QString application, reason;

public Q_SLOTS:
    uint Inhibit(const QString& applicationName, const QString& reasonForInhibit) {
        std::lock_guard lock(mutex);
        application = applicationName;
        reason = reasonForInhibit;
        // The count is raised before it is added, so the first call answers 1001 and a second one
        // 1002, far from the 0 that the tests expect when nothing is held.
        return 1000 + static_cast<uint>(++inhibits);
    }
    void UnInhibit(uint cookie) { released = cookie; }
};

namespace {

// A private message bus in a folder of its own, stopped by its process id.
class PrivateBus {
public:
    PrivateBus() {
        if (access("/usr/bin/dbus-daemon", X_OK) != 0) return;
        std::string folder = (std::filesystem::temp_directory_path() / "tarvona-bus-XXXXXX").string();
        if (!mkdtemp(folder.data())) return;
        _folder = folder;
        const std::string socket = _folder + "/bus";
        // argv needs writable char pointers that stay valid through the spawn, hence the named
        // strings. With --nofork the daemon stays the spawned process, so _pid is the one to stop
        // later.
        std::string daemon = "/usr/bin/dbus-daemon", session = "--session", nofork = "--nofork",
                    address = "--address=unix:path=" + socket;
        char* argv[] = {daemon.data(), session.data(), nofork.data(), address.data(), nullptr};
        if (posix_spawn(&_pid, argv[0], nullptr, nullptr, argv, environ) != 0) _pid = 0;
        // The spawn returns before the daemon listens, so the socket is looked for every 20 ms,
        // for up to 10 seconds.
        QElapsedTimer waited;
        waited.start();
        while (_pid > 0 && !std::filesystem::exists(socket) && waited.elapsed() < 10000) QThread::msleep(20);
        if (std::filesystem::exists(socket)) _address = QString::fromStdString("unix:path=" + socket);
    }
    ~PrivateBus() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            // Reaps the daemon, so that it is gone before its folder is removed.
            waitpid(_pid, nullptr, 0);
        }
        std::error_code ignored;
        if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
    }
    const QString& address() const { return _address; }

private:
    pid_t _pid = 0;
    std::string _folder;
    QString _address;
};

TEST(ScreenSaverInhibitor, InhibitsAndReleasesOverTheSessionBus) {
    PrivateBus bus;
    if (bus.address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed or did not start";

    // The screen saver answers on a thread of its own while the inhibitor's call waits.
    QThread serviceThread;
    serviceThread.start();
    FakeScreenSaver screenSaver;
    screenSaver.moveToThread(&serviceThread);
    QDBusConnection service = QDBusConnection::connectToBus(bus.address(), "tarvona-screen-saver");
    ASSERT_TRUE(service.isConnected());
    ASSERT_TRUE(service.registerService("org.freedesktop.ScreenSaver"));
    ASSERT_TRUE(service.registerObject("/org/freedesktop/ScreenSaver", &screenSaver, QDBusConnection::ExportAllSlots));

    {
        ScreenSaverInhibitor inhibitor(QDBusConnection::connectToBus(bus.address(), "tarvona-program"));
        const std::uint32_t cookie = inhibitor.inhibit("TarvonaSystem active training session");
        EXPECT_EQ(cookie, 1001u);
        {
            std::lock_guard lock(screenSaver.mutex);
            EXPECT_EQ(screenSaver.application, "TarvonaSystem");
            EXPECT_EQ(screenSaver.reason, "TarvonaSystem active training session");
        }
        inhibitor.release(cookie);
        // The value is read as soon as release() returns, so the call must have reached the screen
        // saver by then.
        EXPECT_EQ(screenSaver.released.load(), 1001u);
    }
    // The object leaves the bus and its thread ends before the locals are destroyed; destroying a
    // QThread that still runs aborts the program.
    service.unregisterObject("/org/freedesktop/ScreenSaver");
    serviceThread.quit();
    serviceThread.wait();
    QDBusConnection::disconnectFromBus("tarvona-program");
    QDBusConnection::disconnectFromBus("tarvona-screen-saver");
}

TEST(ScreenSaverInhibitor, WithoutTheServiceOrABusNothingIsHeld) {
    PrivateBus bus;
    // Without a daemon this half is passed over, and the unreachable address below is still
    // tested.
    if (!bus.address().isEmpty()) {
        ScreenSaverInhibitor inhibitor(QDBusConnection::connectToBus(bus.address(), "tarvona-lonely"));
        EXPECT_EQ(inhibitor.inhibit("TarvonaSystem active training session"), 0u);
        inhibitor.release(5);
        QDBusConnection::disconnectFromBus("tarvona-lonely");
    }
    ScreenSaverInhibitor nowhere(QDBusConnection::connectToBus(QString("unix:path=/nonexistent/bus"), "tarvona-nowhere"));
    EXPECT_EQ(nowhere.inhibit("TarvonaSystem active training session"), 0u);
    QDBusConnection::disconnectFromBus("tarvona-nowhere");
}

}  // namespace
}  // namespace tarvona::host

#include "screen_saver_inhibitor_test.moc"
