/*
 * Lets the calibration steps run on one thread without a camera, a window or real time.
 * FakeCalibrationHost takes both the current time and delayed tasks from one manual scheduler, so
 * advance() moves the clock and fires time-outs together. Its selected camera carries
 * FakeModeControls, whose maps act as the hardware, while locks, events and detector calls are
 * recorded for tests to compare. ReplyLog collects what a request answers.
 */
#pragma once

#include <linux/videodev2.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scheduler.h"
#include "host/calibration/calibration_host.h"
#include "host/calibration/core/camera_mode_controls.h"

namespace tarvona::host::testing {

// A camera's mode controls held in memory.
class FakeModeControls : public CameraModeControls {
public:
    // An entry here is what makes a control exist. Reading a missing id with [] adds it with value
    // 0, and hasControl then says true.
    std::map<std::uint32_t, std::int64_t> values;
    std::map<std::uint32_t, std::set<std::int64_t>> menus;
    // Accepted writes in order, repeats included; refused ones leave no trace.
    std::vector<std::pair<std::uint32_t, std::int64_t>> writes;
    bool refuseWrites = false;

    bool hasControl(std::uint32_t id) override { return values.count(id) > 0; }
    bool offersMenuItem(std::uint32_t id, std::int64_t item) override {
        const auto menu = menus.find(id);
        return menu != menus.end() && menu->second.count(item) > 0;
    }
    std::optional<std::int64_t> value(std::uint32_t id) override {
        const auto found = values.find(id);
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    bool setValue(std::uint32_t id, std::int64_t value) override {
        // The menu is not consulted, so a value outside it is stored as well. Callers have to ask
        // offersMenuItem first.
        if (refuseWrites || !hasControl(id)) return false;
        writes.emplace_back(id, value);
        values[id] = value;
        return true;
    }

    // A webcam whose exposure menu offers manual and aperture priority.
    static std::shared_ptr<FakeModeControls> webcam() {
        auto controls = std::make_shared<FakeModeControls>();
        // Each start value is the opposite of what a lock sets: exposure goes from manual to
        // aperture priority, focus from 1 to 0, white balance from 0 to 1.
        controls->values = {{V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL},
                            {V4L2_CID_EXPOSURE_ABSOLUTE, 150},
                            {V4L2_CID_FOCUS_AUTO, 1},
                            {V4L2_CID_AUTO_WHITE_BALANCE, 0}};
        controls->menus[V4L2_CID_EXPOSURE_AUTO] = {V4L2_EXPOSURE_MANUAL, V4L2_EXPOSURE_APERTURE_PRIORITY};
        return controls;
    }
};

// The camera bridge as the calibration steps see it, on one thread with a
// manual clock. Replies and events run at once and are logged in order.
class FakeCalibrationHost : public CalibrationHost {
public:
    ManualScheduler scheduler;
    bool running = true;
    int detectorStarts = 0;
    int detectorResets = 0;
    std::optional<SelectedCamera> camera = SelectedCamera{"platform:camera", FakeModeControls::webcam()};
    std::vector<bool> locks;
    std::vector<std::pair<std::string, ChannelValue>> events;
    std::vector<std::string> log;  // "event <name>" and "reply" in the order they were posted

    Clock::time_point now() const override { return scheduler.now(); }
    void runLater(std::chrono::milliseconds delay, std::function<void()> task) override {
        scheduler.singleShot(delay, std::move(task));
    }
    void postToMain(std::function<void()> task) override {
        // Logged before the task runs, so events the task sends appear after their reply. The task
        // finishes before this returns, so a reply can re-enter the caller.
        log.push_back("reply");
        task();
    }
    void sendEvent(const char* method, ChannelValue arguments) override {
        log.push_back(std::string("event ") + method);
        events.emplace_back(method, std::move(arguments));
    }
    bool detectorRunning() const override { return running; }
    void startDetector() override {
        ++detectorStarts;
        running = true;
    }
    std::optional<SelectedCamera> selectedCamera() override { return camera; }
    ChannelValue cameraMetadata(const BgraFrame& frame) override {
        return ChannelValue::map({{"deviceId", camera ? camera->id : std::string("unknown")},
                                  {"width", static_cast<std::int64_t>(frame.width)},
                                  {"height", static_cast<std::int64_t>(frame.height)}});
    }
    // Just notes the request; the focus value in the controls stays as it was.
    void setCameraLocks(bool locked) override { locks.push_back(locked); }
    void resetLaserDetectors() override { ++detectorResets; }

    // Needs a camera whose controls are set: a test that resets either must not call this
    // afterwards.
    FakeModeControls& controls() { return static_cast<FakeModeControls&>(*camera->controls); }
    void advance(int milliseconds) { scheduler.advance(std::chrono::milliseconds(milliseconds)); }
};

// Records every reply a request gets.
struct ReplyLog {
    std::vector<ChannelValue> replies;
    std::function<void(const ChannelValue&)> callback() {
        // Captures this, so the log must stay in place until the request has been answered.
        return [this](const ChannelValue& value) { replies.push_back(value); };
    }
    std::string status(std::size_t i = 0) const {
        // at() throws when that reply never came; a reply without a text status gives an empty
        // string.
        const ChannelValue* status = replies.at(i).find("status");
        return status && status->isText() ? *status->asText() : std::string();
    }
};

}  // namespace tarvona::host::testing
