#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/channel_value.h"
#include "host/calibration/core/camera_mode_controls.h"
#include "host/detection/core/bgra_frame.h"

namespace tarvona::host {

// What the board detection, the snapshot and the exposure check need of the
// camera bridge. Every call is made on the bridge's detector queue.
class CalibrationHost {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~CalibrationHost() = default;

    // The detector queue's monotonic clock.
    virtual Clock::time_point now() const = 0;
    // Runs task on the detector queue after delay.
    virtual void runLater(std::chrono::milliseconds delay, std::function<void()> task) = 0;
    // Runs task on the main thread; replies go this way. Tasks posted one after
    // another run in that order.
    virtual void postToMain(std::function<void()> task) = 0;
    // Sends a host-to-application event on the camera channel by way of the
    // main thread, in order with postToMain. method is a string literal.
    virtual void sendEvent(const char* method, ChannelValue arguments) = 0;

    virtual bool detectorRunning() const = 0;
    virtual void startDetector() = 0;
    // The camera the detector is asked to run; nothing when there is none.
    virtual std::optional<SelectedCamera> selectedCamera() = 0;
    // {"deviceId", "width", "height"} of a frame of the selected camera.
    virtual ChannelValue cameraMetadata(const BgraFrame& frame) = 0;
    // The camera's focus lock (setCameraLocks of the selected camera).
    virtual void setCameraLocks(bool locked) = 0;
    // Makes both laser detectors forget what they learned from earlier frames.
    virtual void resetLaserDetectors() = 0;
};

// Seconds on the host's monotonic clock, the time base of the readings.
inline double secondsOf(CalibrationHost::Clock::time_point time) {
    return std::chrono::duration<double>(time.time_since_epoch()).count();
}

}  // namespace tarvona::host
