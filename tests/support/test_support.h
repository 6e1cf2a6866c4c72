#pragma once

#include <QSize>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scheduler.h"
#include "engine/method_channel.h"
#include "tests/support/fake_host.h"

namespace tarvona::testing {

// Runs the Qt event loop until done() holds or the timeout passes; returns done().
bool pumpEventsUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
// Runs the event loop and, whenever a timer waits, moves scheduler on by the
// camera's settling time after a calibration board is shown, until done holds
// (or the wait times out); returns done().
bool runWhileCameraSettles(ManualScheduler& scheduler, const std::function<bool()>& done);
// Runs the event loop until no posted event (deferred deletions included) is left.
void drainEvents();

// The end of a program run by runBuiltTool: its exit code (-1 when it did not
// finish) and what it wrote to standard error.
struct ToolRun {
    int exitCode = -1;
    std::string err;
};
// Runs a program of the build's bin folder with the arguments and waits for it, two minutes at most.
ToolRun runBuiltTool(const std::string& name, const std::vector<std::string>& arguments);
// Runs tvs-scene-frame for the scene at 320 × 180, in English, with its
// demonstration shooting for the seconds, into a PNG in the current folder; the
// run, and the size of the picture it wrote (empty when none).
struct SceneFrameRun {
    ToolRun run;
    QSize size;
};
SceneFrameRun renderSceneFrame(const std::string& scene, double seconds);

// Invokes a method and waits for its answer on the event loop.
MethodResponse invokeAndWait(MethodChannel& channel, const std::string& method, const ChannelValue& arguments = {});

}  // namespace tarvona::testing
