#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/camera/core/capture_format.h"
#include "host/camera/core/captured_frame.h"

namespace tarvona::host {

// What a running source reports. Every callback runs on the source's own thread
// (for a source stepped by hand, on the stepping thread).
struct FrameSourceCallbacks {
    std::function<void(CapturedFrame)> frame;
    // Frames the camera skipped or discarded as late.
    std::function<void(std::int64_t count)> dropped;
    // The source stopped by itself (camera unplugged, recording over); no frame follows.
    std::function<void()> ended;
};

// The format and frame durations a source runs with.
struct ActiveTiming {
    int width = 0;
    int height = 0;
    FrameDuration minDuration;
    FrameDuration maxDuration;
};

// An opened camera: held for configuration from opening until destruction.
// Three kinds exist: a V4L2 camera, and the synthetic and recorded-frame sources
// that tests and tools choose. Calls come from one thread at a time.
class FrameSource {
public:
    virtual ~FrameSource() = default;

    // Sets format and frame duration before streaming; an error text on failure.
    virtual std::optional<std::string> configure(const CaptureFormat& format, FrameDuration duration) = 0;
    // Starts delivering frames; false when no stream could be started.
    virtual bool start(FrameSourceCallbacks callbacks) = 0;
    // Applies format and duration once more while streaming, as far as the camera
    // allows; an error text when the camera is gone.
    virtual std::optional<std::string> reapply(const CaptureFormat& format, FrameDuration duration) = 0;
    virtual ActiveTiming active() const = 0;
    // Stops delivering. When it returns, no callback runs any more. Repeatable.
    virtual void stop() = 0;
};

}  // namespace tarvona::host
