#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "app/startup/desktop_animation_setting.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

// The desktop portal's Settings interface as a stand-in: answers Read with what
// the test gives for the asked namespace and key.
class PortalSettings : public QDBusVirtualObject {
public:
    // Must be set before a call arrives: invoking an empty std::function throws.
    std::function<QDBusMessage(const QDBusMessage& call)> read;

    // Returning false tells Qt D-Bus that the call was not handled here, so another interface or
    // method gets no scripted answer.
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override {
        if (call.interface() != "org.freedesktop.portal.Settings" || call.member() != "Read") return false;
        connection.send(read(call));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }
};

// Wraps the answer in one D-Bus variant. The portal's Read may deliver a variant inside a variant,
// which a case gets by passing an answer that is itself wrapped.
QDBusMessage value(const QDBusMessage& call, const QVariant& answer) {
    return call.createReply(QVariant::fromValue(QDBusVariant(answer)));
}

// A session bus of the test's own (a dbus-daemon of its own configuration), with
// the portal's name owned by one connection and the film asking on another.
class DesktopAnimationSetting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const QString config = folder.filePath("bus.conf");
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("<busconfig><type>session</type><listen>unix:dir=" + folder.path().toUtf8() +
                    "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                    "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>"));
        // Closed before the daemon starts, so the whole configuration is on disk when it is read.
        file.close();
        // With --nofork the daemon remains the process that QProcess controls, so TearDown can end
        // it. The printed address is the way to learn which socket it chose in the folder.
        daemon.start("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address"});
        ASSERT_TRUE(daemon.waitForStarted()) << "dbus-daemon is missing";
        ASSERT_TRUE(daemon.waitForReadyRead());
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
    }
    void TearDown() override {
        // Qt keeps connections by name for the whole process. Without this the next test would get
        // the old connection, to a daemon that is gone.
        QDBusConnection::disconnectFromBus("portal-side");
        QDBusConnection::disconnectFromBus("film-side");
        daemon.kill();
        daemon.waitForFinished();
    }
    void startPortal() {
        QDBusConnection portalSide = QDBusConnection::connectToBus(address, "portal-side");
        ASSERT_TRUE(portalSide.isConnected());
        // The object is registered before the service name is claimed, so whoever finds the name
        // also finds the object.
        ASSERT_TRUE(portalSide.registerVirtualObject("/org/freedesktop/portal/desktop", &portal));
        ASSERT_TRUE(portalSide.registerService("org.freedesktop.portal.Desktop"));
    }
    // The film's answer, once it came.
    bool answerOf(const QDBusConnection& bus) {
        std::optional<bool> answer;
        readDesktopAnimationsSetting(bus, [&](bool enabled) { answer = enabled; });
        EXPECT_TRUE(pumpEventsUntil([&] { return answer.has_value(); }));
        return answer.value_or(false);
    }

    QTemporaryDir folder;
    QProcess daemon;
    QString address;
    PortalSettings portal;
};

TEST_F(DesktopAnimationSetting, OnlyAPortalAnsweringFalseTurnsTheAnimationsOff) {
    startPortal();
    const QDBusConnection filmSide = QDBusConnection::connectToBus(address, "film-side");
    const struct {
        const char* what;
        std::function<QDBusMessage(const QDBusMessage&)> read;
        bool animations;
    } cases[] = {
        {"off, wrapped twice",
         [](const QDBusMessage& call) {
             // Answers false just for the expected namespace and key. A question about anything
             // else gets true, and the case fails.
             const bool asked = call.arguments() == QVariantList{"org.gnome.desktop.interface", "enable-animations"};
             return value(call, QVariant::fromValue(QDBusVariant(!asked)));
         },
         false},
        {"off, wrapped once", [](const QDBusMessage& call) { return value(call, false); }, false},
        {"on", [](const QDBusMessage& call) { return value(call, true); }, true},
        {"not a truth value", [](const QDBusMessage& call) { return value(call, QStringLiteral("false")); }, true},
        {"no such key",
         [](const QDBusMessage& call) {
             return call.createErrorReply("org.freedesktop.portal.Error.NotFound", "Requested setting not found");
         },
         true},
    };
    for (const auto& c : cases) {
        portal.read = c.read;
        EXPECT_EQ(answerOf(filmSide), c.animations) << c.what;
    }
}

// First the bus works but nobody owns the portal's name; then the connection itself fails.
TEST_F(DesktopAnimationSetting, WithoutAPortalOrABusTheAnimationsStayOn) {
    EXPECT_TRUE(answerOf(QDBusConnection::connectToBus(address, "film-side")));
    // The name has to be released first, or connectToBus would hand back the working connection
    // instead of trying the dead address.
    QDBusConnection::disconnectFromBus("film-side");
    const QDBusConnection noBus = QDBusConnection::connectToBus("unix:path=" + folder.filePath("none"), "film-side");
    ASSERT_FALSE(noBus.isConnected());
    EXPECT_TRUE(answerOf(noBus));
}

}  // namespace
}  // namespace tarvona
