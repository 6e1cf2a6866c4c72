/*
 * Shows one still picture to the board detection again and again on a hand-driven clock until it
 * replies, so a wait of seconds costs no real waiting. The arguments first become a request. The
 * detection then takes its time and its delayed tasks from the host, while the loop alternates one
 * scan with one clock step. The reply reaches the caller through a local that the callback fills.
 */
#include "tools/board_read/picture_board_read.h"

#include "engine/core/scheduler.h"
#include "host/calibration/board_reader.h"
#include "host/calibration/calibration_board_detection.h"

namespace tarvona::host {

namespace {

// The detector queue of a host without a camera, on a clock that moves only
// with the frames.
class ReplayHost : public CalibrationHost {
public:
    ManualScheduler scheduler;

    Clock::time_point now() const override { return scheduler.now(); }
    void runLater(std::chrono::milliseconds delay, std::function<void()> task) override {
        // Queued on the same clock that now() reads, so delays and frame times agree.
        scheduler.singleShot(delay, std::move(task));
    }
    // Runs the task before returning, since no event loop turns here to pick it up later.
    void postToMain(std::function<void()> task) override { task(); }
    void sendEvent(const char*, ChannelValue) override {}
    bool detectorRunning() const override { return true; }
    void startDetector() override {}
    std::optional<SelectedCamera> selectedCamera() override { return std::nullopt; }
    ChannelValue cameraMetadata(const BgraFrame& frame) override {
        return ChannelValue::map({{"deviceId", "unknown"},
                                  {"width", static_cast<std::int64_t>(frame.width)},
                                  {"height", static_cast<std::int64_t>(frame.height)}});
    }
    void setCameraLocks(bool) override {}
    void resetLaserDetectors() override {}
};

}  // namespace

ChannelValue readBoardInPicture(const BgraFrame& picture, const ChannelValue& arguments) {
    const auto request = boardRequestOf(arguments);
    if (!request) return failureReply("Wymagana plansza z identyfikatorami.");
    ReplayHost host;
    BoardReader reader;
    CalibrationBoardDetection detection(host, reader);
    ChannelValue reply;
    bool answered = false;
    detection.start(*request, [&](const ChannelValue& value) {
        reply = value;
        answered = true;
    });
    // A frame every 1/30 s until the reply, which the 15 s time-out guarantees.
    for (int frameIndex = 0; !answered; ++frameIndex) {
        detection.scan(picture);
        // Steps of 33, 33 and 34 ms make exactly 100 ms for three frames, so whole milliseconds
        // keep 30 frames per second without drift; 15 s comes to 450 frames.
        host.scheduler.advance(std::chrono::milliseconds((frameIndex % 3 == 2) ? 34 : 33));
    }
    return reply;
}

}  // namespace tarvona::host
