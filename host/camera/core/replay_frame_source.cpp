/*
 * Plays frames from a provider as if they came from a camera. Both pacings meet in deliver(),
 * which fetches the frame, stamps it and runs the callback; the paced thread calls it in a loop,
 * deliverNext() once per call. The mutex is held while a callback runs, so a callback must not
 * call stop() or deliverNext().
 */
#include "host/camera/core/replay_frame_source.h"

#include <pthread.h>

#include <chrono>

namespace tarvona::host {

ReplayFrameSource::ReplayFrameSource(int width, int height, std::int64_t fps, FrameProvider provider, Pacing pacing)
    : _width(width), _height(height), _fps(fps > 0 ? fps : 30), _provider(std::move(provider)), _pacing(pacing) {}

ReplayFrameSource::~ReplayFrameSource() { stop(); }

CaptureFormat ReplayFrameSource::format() const {
    const FrameDuration period{1, _fps};
    return {PixelFormat::bgra, 0, _width, _height, {{period, period}}};
}

std::optional<std::string> ReplayFrameSource::configure(const CaptureFormat& format, FrameDuration) {
    if (format.width != _width || format.height != _height) return "format nieobsługiwany przez źródło klatek";
    return std::nullopt;
}

bool ReplayFrameSource::start(FrameSourceCallbacks callbacks) {
    // Ends an earlier run and joins its thread before the state is reset, so start() also works as
    // a restart from index 0.
    stop();
    {
        std::lock_guard lock(_mutex);
        _callbacks = std::move(callbacks);
        _started = true;
        _ended = false;
        _next = 0;
    }
    _stopping = false;
    if (_pacing == Pacing::realTime) _thread = std::thread([this] { runPaced(); });
    return true;
}

std::optional<std::string> ReplayFrameSource::reapply(const CaptureFormat&, FrameDuration) { return std::nullopt; }

ActiveTiming ReplayFrameSource::active() const {
    const FrameDuration period{1, _fps};
    return {_width, _height, period, period};
}

void ReplayFrameSource::stop() {
    // Set before the join, or the paced loop would not end. The join comes before the lock because
    // that thread takes the same mutex in deliver().
    _stopping = true;
    if (_thread.joinable()) _thread.join();
    std::lock_guard lock(_mutex);
    _started = false;
    _callbacks = {};
}

bool ReplayFrameSource::deliverNext() {
    std::uint64_t index;
    {
        std::lock_guard lock(_mutex);
        if (!_started || _ended) return false;
        index = _next;
    }
    // Frame 45 at 30 fps is stamped 1.5 s.
    deliver(index, static_cast<double>(index) / static_cast<double>(_fps));
    std::lock_guard lock(_mutex);
    return !_ended;
}

void ReplayFrameSource::deliver(std::uint64_t index, double presentationSeconds) {
    std::optional<CapturedFrame> frame = _provider(index);
    // The lock keeps stop() from clearing the callbacks while one runs.
    std::lock_guard lock(_mutex);
    // The provider ran without the lock, so stop() may have come in between; the state is checked
    // again.
    if (!_started || _ended) return;
    if (!frame) {
        _ended = true;
        if (_callbacks.ended) _callbacks.ended();
        return;
    }
    _next = index + 1;
    frame->presentationSeconds = presentationSeconds;
    frame->sequence = index;
    if (_callbacks.frame) _callbacks.frame(std::move(*frame));
}

void ReplayFrameSource::runPaced() {
    pthread_setname_np(pthread_self(), "camera.replay");
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::nanoseconds(1'000'000'000 / _fps);
    auto due = Clock::now();
    for (std::uint64_t index = 0; !_stopping; ++index) {
        std::this_thread::sleep_until(due);
        // stop() may have been called during the sleep.
        if (_stopping) break;
        const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
        deliver(index, now);
        {
            std::lock_guard lock(_mutex);
            if (_ended) break;
        }
        // Counted from the last due time, not from now, so delays do not add up; after a slow
        // frame the next ones follow without sleeping until the schedule is met.
        due += period;
    }
}

}  // namespace tarvona::host
