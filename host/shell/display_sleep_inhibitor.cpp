/*
 * Asks the session bus's screen saver service to hold or drop an inhibition, with blocking calls
 * that give up after one second, so a silent service cannot hold the caller longer than that per
 * call.
 */
#include "host/shell/display_sleep_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

namespace tarvona::host {

namespace {

constexpr int callTimeout_ms = 1000;

QDBusMessage screenSaverCall(const QString& method) {
    return QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                          "org.freedesktop.ScreenSaver", method);
}

}  // namespace

std::uint32_t ScreenSaverInhibitor::inhibit(const QString& reason) {
    if (!_bus.isConnected()) return 0;
    QDBusMessage call = screenSaverCall("Inhibit");
    call << QStringLiteral("TarvonaSystem") << reason;
    const QDBusReply<uint> reply = _bus.call(call, QDBus::Block, callTimeout_ms);
    // An error reply and a timeout both become 0, the same value as without a bus, so the caller
    // has one test for failure.
    return reply.isValid() ? reply.value() : 0;
}

void ScreenSaverInhibitor::release(std::uint32_t cookie) {
    if (!_bus.isConnected()) return;
    QDBusMessage call = screenSaverCall("UnInhibit");
    call << cookie;
    _bus.call(call, QDBus::Block, callTimeout_ms);
}

}  // namespace tarvona::host
