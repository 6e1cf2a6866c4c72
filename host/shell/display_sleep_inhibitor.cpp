#include "host/shell/display_sleep_inhibitor.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace tarvona::host {

namespace {

constexpr int callTimeout_ms = 1000;

}  // namespace

std::uint32_t ScreenSaverInhibitor::inhibit(const QString& reason) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return 0;
    QDBusInterface screenSaver("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                               "org.freedesktop.ScreenSaver", bus);
    if (!screenSaver.isValid()) return 0;
    screenSaver.setTimeout(callTimeout_ms);
    const QDBusReply<uint> reply = screenSaver.call("Inhibit", QStringLiteral("Tarvona System"), reason);
    return reply.isValid() ? reply.value() : 0;
}

void ScreenSaverInhibitor::release(std::uint32_t cookie) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusInterface screenSaver("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                               "org.freedesktop.ScreenSaver", bus);
    screenSaver.setTimeout(callTimeout_ms);
    screenSaver.call("UnInhibit", cookie);
}

}  // namespace tarvona::host
