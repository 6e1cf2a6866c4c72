/*
 * Helpers that let a test without a running event loop wait for asynchronous work. pumpEventsUntil
 * is the base: it turns the loop in short steps and polls a condition, and both the camera wait
 * and the method call are built on it. The tool runners block on a child process instead.
 */
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <filesystem>
#include <optional>

#include "engine/asset_path.h"

namespace tarvona::testing {

bool pumpEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // The last check counts, so a condition met just at the limit still succeeds.
        if (timer.elapsed() > timeout.count()) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The short sleep keeps the wait from spinning when no event is due.
        if (!done()) QThread::usleep(200);
    }
    return true;
}

bool runWhileCameraSettles(ManualScheduler& scheduler, const std::function<bool()>& done) {
    return pumpEventsUntil([&] {
        // Checked before the clock moves, so the scheduler is not advanced once the condition
        // holds.
        if (done()) return true;
        // With no timer pending the clock stands still, and only Qt events can bring progress.
        if (scheduler.pendingTimers() > 0) scheduler.advance(std::chrono::milliseconds(700));
        return done();
    });
}

void drainEvents() {
    // Handlers may post further events, which the next round delivers.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Outside an event loop Qt keeps deferred deletions back; a test sees them done.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

ToolRun runBuiltTool(const std::string& name, const std::vector<std::string>& arguments) {
    QProcess process;
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    process.start(QString::fromStdString((binaryFolder() / name).string()), list);
    // Also taken when the program cannot start. Leaving here destroys the QProcess, which kills a
    // program still running.
    if (!process.waitForFinished(120000)) return {-1, "did not finish"};
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

SceneFrameRun renderSceneFrame(const std::string& scene, double seconds) {
    const std::string out = (std::filesystem::current_path() / (scene + ".png")).string();
    SceneFrameRun frame;
    frame.run = runBuiltTool("tvs-scene-frame", {"--scene", scene, "--size", "320x180", "--demo", "--seconds",
                                                 std::to_string(seconds), "--language", "en", out});
    // A picture that cannot be loaded gives a null QImage, whose size is 0 × 0.
    frame.size = QImage(QString::fromStdString(out)).size();
    return frame;
}

MethodResponse invokeAndWait(MethodChannel& channel, const std::string& method, const ChannelValue& arguments) {
    std::optional<MethodResponse> response;
    channel.invokeMethod(method, arguments, [&](MethodResponse r) { response = std::move(r); });
    // The result is ignored because response itself tells whether an answer came within the
    // default five seconds.
    pumpEventsUntil([&] { return response.has_value(); });
    return response ? *response : MethodResponse{MethodError{"timeout", "no answer", {}}};
}

}  // namespace tarvona::testing
