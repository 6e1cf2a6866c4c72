#pragma once

#include <QWidget>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/main_thread.h"
#include "engine/method_channel.h"
#include "host/camera/camera_bridge.h"
#include "host/camera/core/replay_frame_source.h"
#include "tests/support/test_support.h"

namespace tarvona::host::testing {

// The application's end of the camera channel: calls the bridge and records the
// events the bridge sends back, with whether each arrived on the main thread.
class ApplicationSide {
public:
    struct Event {
        std::string method;
        ChannelValue arguments;
        bool onMainThread = false;
    };

    ApplicationSide() {
        _channel.setMethodCallHandler([this](const MethodCall& call, std::shared_ptr<MethodResult> result) {
            events.push_back({call.method, call.arguments, isMainThread()});
            result->success();
        });
    }

    MethodResponse call(const std::string& method, const ChannelValue& arguments = {}) {
        return tarvona::testing::invokeAndWait(_channel, method, arguments);
    }
    // Calls without waiting; onResponse runs on the main thread.
    void invoke(const std::string& method, const ChannelValue& arguments, MethodResponseCallback onResponse) {
        _channel.invokeMethod(method, arguments, std::move(onResponse));
    }
    // The value of a call that must answer with one.
    ChannelValue value(const std::string& method, const ChannelValue& arguments = {}) {
        const MethodResponse response = call(method, arguments);
        const ChannelValue* value = std::get_if<ChannelValue>(&response);
        return value ? *value : ChannelValue("<no value>");
    }

    std::vector<Event> eventsOf(const std::string& method) const {
        std::vector<Event> matching;
        for (const Event& event : events) {
            if (event.method == method) matching.push_back(event);
        }
        return matching;
    }

    std::vector<Event> events;

private:
    MethodChannel _channel{"tarvona_system/camera", ChannelSide::application};
};

// The i-th of the answers a test collects from calls whose answer may come
// later, waiting for it while events are pumped.
inline ChannelValue answerAt(const std::vector<MethodResponse>& answers, std::size_t i) {
    tarvona::testing::pumpEventsUntil([&] { return answers.size() > i; });
    if (answers.size() <= i) return ChannelValue("<no answer>");
    const auto* value = std::get_if<ChannelValue>(&answers[i]);
    return value ? *value : ChannelValue("<not a value>");
}

// A clock the test moves by hand: monotonic seconds, and the wall clock a fixed
// offset later; with timers that run only when the test moves the clock.
struct ManualCameraClock {
    static constexpr double wallOffset = 1'700'000'000.0;
    std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(0.0);

    struct Timers {
        std::mutex lock;
        std::vector<std::pair<double, std::function<void()>>> waiting;  // due time and task, in setting order
    };
    std::shared_ptr<Timers> timers = std::make_shared<Timers>();

    CameraClock clock() const {
        return {[now = now] { return now->load(); }, [now = now] { return wallOffset + now->load(); }};
    }

    // The bridge's detector timer on this clock.
    std::function<void(std::chrono::milliseconds, std::function<void()>)> timer() const {
        return [now = now, timers = timers](std::chrono::milliseconds delay, std::function<void()> task) {
            std::lock_guard guard(timers->lock);
            timers->waiting.emplace_back(now->load() + static_cast<double>(delay.count()) / 1000, std::move(task));
        };
    }

    // Moves the clock to seconds and runs the timers due by then, in the order they were set.
    void advanceTo(double seconds) {
        now->store(seconds);
        std::vector<std::function<void()>> due;
        {
            std::lock_guard guard(timers->lock);
            auto& waiting = timers->waiting;
            for (auto it = waiting.begin(); it != waiting.end();) {
                if (it->first <= seconds + 1e-9) {
                    due.push_back(std::move(it->second));
                    it = waiting.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& task : due) task();
    }
};

// Grey 64 x 48 frames, for tests that need a running camera but no picture.
inline ReplayFrameSource::FrameProvider greyFrames() {
    return [](std::uint64_t index) -> std::optional<CapturedFrame> {
        static const auto grey = std::make_shared<const std::vector<std::uint8_t>>(64 * 48 * 4, 90);
        return CapturedFrame{grey, PixelFormat::bgra, 64, 48, 64 * 4, 0, index};
    };
}

// One camera named "replay" whose frames a test steps through by hand.
struct ReplayCamera {
    CameraInfo info;
    ReplayFrameSource::FrameProvider provider;
    // The source the bridge opened last; the backend keeps it alive while it runs.
    std::shared_ptr<ReplayFrameSource*> opened = std::make_shared<ReplayFrameSource*>(nullptr);
    std::shared_ptr<std::atomic<int>> opens = std::make_shared<std::atomic<int>>(0);

    ReplayCamera(int width, int height, ReplayFrameSource::FrameProvider frames) : provider(std::move(frames)) {
        info.id = "replay";
        info.name = "Nagranie";
        info.deviceType = "Kamera USB / zewnetrzna";
        info.formats = {{PixelFormat::bgra, 0, width, height, {{{1, 30}, {1, 30}}}}};
    }

    std::shared_ptr<CameraBackend> backend() const {
        const int width = info.formats[0].width;
        const int height = info.formats[0].height;
        return std::make_shared<SingleCameraBackend>(info, [=, opened = opened, opens = opens, provider = provider] {
            ++*opens;
            auto source = std::make_unique<ReplayFrameSource>(width, height, 30, provider,
                                                              ReplayFrameSource::Pacing::manual);
            *opened = source.get();
            return source;
        });
    }
};

}  // namespace tarvona::host::testing
