#pragma once

#include <gtest/gtest.h>

#include <QSizeF>
#include <QString>
#include <ostream>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/core/calibration_board.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "engine/core/scheduler.h"
#include "engine/file_tasks.h"
#include "tests/support/test_support.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tarvona::testing {

// A calibration engine over a scripted host on "tarvona_system/camera" and a
// manual clock, with the hidden folder emptied before every test.
class EngineTest : public ::testing::Test {
protected:
    FakeHost host{PlatformCameraChannel::channelName};
    ManualScheduler scheduler;
    std::unique_ptr<CameraCalibration> engine;

    static std::filesystem::path hiddenFolder() {
        return std::filesystem::path(std::getenv("HOME")) / ".tarvona_system";
    }
    static std::filesystem::path profilePath() { return CameraCalibration::profileFile(); }
    static std::filesystem::path scenesPath() { return hiddenFolder() / "scene_visual_settings.json"; }

    void SetUp() override {
        // Writes a previous test queued (the profile, the language) are over before the folder goes.
        drainFileTasks();
        std::filesystem::remove_all(hiddenFolder());
        host.answer("setLaserFilterStrength", ChannelValue{});
        host.answer("setScreenMapping", ChannelValue{});
        engine = std::make_unique<CameraCalibration>(PlatformCameraChannel::instance(), scheduler);
    }
    void TearDown() override {
        engine.reset();
        drainEvents();
    }

    // A stored profile for a 1280 × 720 viewport whose mapping is the identity,
    // with the given keys added or replaced.
    static void writeProfile(const Json& changes = Json::object()) {
        Json profile = {{"sceneBrightness", 0.7},
                        {"filterStrength", 0.4},
                        {"neutralProjection", false},
                        {"version", 2},
                        {"mapping", {{"h", {1, 0, 0, 0, 1, 0, 0, 0, 1}}, {"radial", 0}, {"aspect", 1}}},
                        {"camera", {{"deviceId", "cam-1"}, {"width", 1280}, {"height", 720}}},
                        {"viewportWidth", 1280},
                        {"viewportHeight", 720},
                        {"widthCm", nullptr},
                        {"meanPixels", 0.4},
                        {"maxPixels", 0.9},
                        {"verifiedAt", "2026-01-02T10:00:00.000"}};
        profile.update(changes);
        ASSERT_TRUE(writeFileAtomically(profilePath(), compactJson(profile)));
    }
    void loadProfile() {
        bool loaded = false;
        engine->load([&] { loaded = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return loaded; }));
    }

    // Puts the stored identity mapping in force by re-checking the profile: the
    // camera reads every marker of the check board exactly where it is shown.
    void recheckIdentity() {
        host.answer("calibrationMarkers", [](const MethodCall&) {
            return MethodResponse{ChannelValue(ChannelValue::List(9, ChannelValue(ChannelValue::Bytes{1, 2, 3})))};
        });
        host.answer("detectCalibrationBoard", [](const MethodCall& call) {
            ChannelValue::List points;
            const auto& layout = checkBoardLayout();
            for (std::size_t i = 0; i < layout.size(); ++i) {
                points.push_back(ChannelValue::map({{"id", std::int64_t(i)}, {"x", layout[i].x}, {"y", layout[i].y}}));
            }
            (void)call;
            return MethodResponse{ChannelValue::map(
                {{"ok", true},
                 {"points", points},
                 {"meta", ChannelValue::map({{"deviceId", "cam-1"}, {"width", 1280}, {"height", 720}})}})};
        });
        writeProfile();
        loadProfile();
        engine->setViewport(QSizeF(1280, 720), 1);
        engine->calibrate({}, {}, CalibrateOptions{.lens = false, .reuse = true});
        showCheckBoard();
        scheduler.advance(std::chrono::milliseconds(700));
        ASSERT_TRUE(pumpEventsUntil([&] { return !engine->calibrating(); }));
        ASSERT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
    }
    void showCheckBoard() {
        ASSERT_TRUE(pumpEventsUntil([&] { return engine->activeBoard().has_value(); }));
    }

    std::vector<double> sentStrengths() const {
        std::vector<double> strengths;
        for (const MethodCall& call : host.callsOf("setLaserFilterStrength")) {
            strengths.push_back(*call.arguments.find("strength")->asNumber());
        }
        return strengths;
    }

    // Runs an asynchronous engine operation to its end.
    template <typename Operation>
    void await(Operation operation) {
        bool done = false;
        operation([&] { done = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
    }
};

// Holds the application's file queue until released (or destroyed), so that a
// test can act while a file task waits.
class FileQueueGate {
public:
    FileQueueGate() {
        auto future = _open.get_future().share();
        postFileTask([future] { future.wait(); });
    }
    ~FileQueueGate() { release(); }
    void release() {
        if (!_released) _open.set_value();
        _released = true;
    }

private:
    std::promise<void> _open;
    bool _released = false;
};

}  // namespace tarvona::testing
