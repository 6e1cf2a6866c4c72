/*
 * Asks the desktop portal over D-Bus whether animations are wanted and hands one bool to the
 * caller's callback. The call goes out asynchronously; a watcher picks up the reply, which
 * animationsFrom unwraps. An outcome other than a plain false counts as true.
 */
#include "app/startup/desktop_animation_setting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace tarvona {

namespace {

// The portal wraps the value in one variant or, in older versions, in two.
bool animationsFrom(QVariant value) {
    // Takes off at most three wrappers: a false inside two variants is reached after two rounds,
    // and a value nested deeper stays a variant and counts as true.
    for (int depth = 0; depth < 3 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    // No conversion is tried: an integer 0 or the text "false" still means true.
    return value.metaType() == QMetaType::fromType<bool>() ? value.toBool() : true;
}

}  // namespace

void readDesktopAnimationsSetting(const QDBusConnection& bus, AnimationsAnswer answer) {
    if (!bus.isConnected()) {
        answer(true);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("enable-animations");
    // The call always finishes: with the reply, an error or the time limit.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, int(animationsReplyLimit.count())));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answer = std::move(answer)](QDBusPendingCallWatcher* finished) {
                         const QDBusPendingReply<QDBusVariant> reply = *finished;
                         // The watcher has no parent, so it must free itself, and later, because
                         // its own signal is still being delivered.
                         finished->deleteLater();
                         answer(reply.isError() ? true : animationsFrom(reply.argumentAt(0)));
                     });
}

AnimationsSettingReader sessionAnimationsSettingReader() {
    return [](AnimationsAnswer answer) { readDesktopAnimationsSetting(QDBusConnection::sessionBus(), std::move(answer)); };
}

}  // namespace tarvona
