#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "host/camera/core/frame_source.h"

namespace tarvona::host {

// The synthetic and the recorded-frame source: frames come from a provider, one
// size at one rate, either paced in real time on the source's own thread or
// stepped by hand, which makes tests deterministic.
class ReplayFrameSource : public FrameSource {
public:
    // The frame at a 0-based index, or none past the last frame.
    using FrameProvider = std::function<std::optional<CapturedFrame>(std::uint64_t index)>;
    enum class Pacing { realTime, manual };

    ReplayFrameSource(int width, int height, std::int64_t fps, FrameProvider provider, Pacing pacing);
    ~ReplayFrameSource() override;

    // The single format this source offers.
    CaptureFormat format() const;

    std::optional<std::string> configure(const CaptureFormat& format, FrameDuration duration) override;
    bool start(FrameSourceCallbacks callbacks) override;
    std::optional<std::string> reapply(const CaptureFormat& format, FrameDuration duration) override;
    ActiveTiming active() const override;
    void stop() override;

    // Manual pacing: delivers the next frame on the calling thread, with the
    // presentation time index ÷ fps; past the last frame it reports the end once.
    // False when nothing was delivered. Thread safe against stop().
    bool deliverNext();

private:
    void deliver(std::uint64_t index, double presentationSeconds);
    void runPaced();

    const int _width;
    const int _height;
    const std::int64_t _fps;
    const FrameProvider _provider;
    const Pacing _pacing;

    std::mutex _mutex;  // guards the callbacks and the stepping state
    FrameSourceCallbacks _callbacks;
    bool _started = false;
    bool _ended = false;
    std::uint64_t _next = 0;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

}  // namespace tarvona::host
