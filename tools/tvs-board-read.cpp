// tvs-board-read --image FILE --tag TAG --count N
//
// Feeds one camera picture to the calibration-board reader as a steady stream
// of frames at 30 per second, the way the host's detector queue sees a camera
// that looks at a board, and prints the reply the application would get, as
// JSON. Exit status 0 when the board was read, 1 when the reply says "ok"
// false, 2 on bad usage or an unreadable picture.

#include <QImage>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/json.h"
#include "engine/json_channel_value.h"
#include "engine/core/scheduler.h"
#include "host/calibration/board_reader.h"
#include "host/calibration/calibration_board_detection.h"

namespace {

using namespace tarvona;
using namespace tarvona::host;

// The detector queue of a host without a camera, on a clock that moves only
// with the frames.
class ReplayHost : public CalibrationHost {
public:
    ManualScheduler scheduler;

    Clock::time_point now() const override { return scheduler.now(); }
    void runLater(std::chrono::milliseconds delay, std::function<void()> task) override {
        scheduler.singleShot(delay, std::move(task));
    }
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

int usage() {
    std::fprintf(stderr, "usage: tvs-board-read --image FILE --tag TAG --count N\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string image, tag;
    std::optional<long> count;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--image")) {
            image = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--tag")) {
            tag = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--count")) {
            char* end = nullptr;
            count = std::strtol(argv[i + 1], &end, 10);
            if (*end != '\0') return usage();
        } else {
            return usage();
        }
    }
    if (argc % 2 == 0 || image.empty() || !count) return usage();

    QImage picture(QString::fromStdString(image));
    if (picture.isNull()) {
        std::fprintf(stderr, "tvs-board-read: cannot read the picture %s\n", image.c_str());
        return 2;
    }
    picture = picture.convertToFormat(QImage::Format_RGB32);
    const BgraFrame frame{picture.constBits(), static_cast<std::size_t>(picture.sizeInBytes()), picture.width(),
                         picture.height(), static_cast<int>(picture.bytesPerLine())};

    ChannelValue reply;
    const auto request = boardRequestOf(ChannelValue::map({{"tag", tag}, {"count", static_cast<std::int64_t>(*count)}}));
    if (!request) {
        reply = failureReply("Wymagana plansza z identyfikatorami.");
    } else {
        ReplayHost host;
        BoardReader reader;
        CalibrationBoardDetection detection(host, reader);
        bool answered = false;
        detection.start(*request, [&](const ChannelValue& value) {
            reply = value;
            answered = true;
        });
        // A frame every 1/30 s until the reply, which the 15 s time-out guarantees.
        for (int frameIndex = 0; !answered; ++frameIndex) {
            detection.scan(frame);
            host.scheduler.advance(std::chrono::milliseconds((frameIndex % 3 == 2) ? 34 : 33));
        }
    }
    std::printf("%s\n", prettyJson(channelValueToJson(reply)).c_str());
    const ChannelValue* ok = reply.find("ok");
    return ok && ok->asBool() == true ? 0 : 1;
}
