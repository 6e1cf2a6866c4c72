#pragma once

#include <QDBusConnection>
#include <QString>
#include <cstdint>

namespace tarvona::host {

// Keeps the display awake: the desktop's screen saver inhibition in the
// program, a counting fake in tests.
class DisplaySleepInhibitor {
public:
    virtual ~DisplaySleepInhibitor() = default;
    // Main thread. Gives the inhibition's cookie, or 0 when none could be taken.
    virtual std::uint32_t inhibit(const QString& reason) = 0;
    virtual void release(std::uint32_t cookie) = 0;
};

// org.freedesktop.ScreenSaver over the session bus. Without a session bus or
// without the service, inhibit gives 0 and nothing is reported.
class ScreenSaverInhibitor : public DisplaySleepInhibitor {
public:
    explicit ScreenSaverInhibitor(QDBusConnection bus = QDBusConnection::sessionBus()) : _bus(std::move(bus)) {}
    std::uint32_t inhibit(const QString& reason) override;
    void release(std::uint32_t cookie) override;

private:
    QDBusConnection _bus;
};

}  // namespace tarvona::host
