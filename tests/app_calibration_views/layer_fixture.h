#pragma once

#include <QImage>
#include <memory>

#include "app/calibration/calibration_app_layer.h"
#include "app/calibration/core/scene_light_guard.h"
#include "app/l10n/app_language.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "host/calibration/calibration_markers.h"
#include "tests/app_calibration_settings/engine_fixture.h"

namespace tarvona::testing {

// The calibration layer in a 1920 × 1080 root over an engine whose host draws
// real QR markers. The root is shown by showRoot(), so that a test can store a
// profile before the layer starts loading it.
class LayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The texts are checked in Polish unless a test switches.
        AppLanguage::choose("pl");
        host.answer("calibrationMarkers",
                    [](const MethodCall& call) { return host::calibrationMarkersResponse(call.arguments); });
        root = std::make_unique<TarvonaSystemApp>();
        root->resize(1920, 1080);
        layer = new CalibrationAppLayer(root.get(), *engine, guard, scheduler);
        root->setCalibrationLayer(layer);
    }
    void TearDown() override {
        root.reset();
        EngineTest::TearDown();
    }

    void showRoot() {
        root->show();
        drainEvents();
    }

    // Starts a calibration and waits until its first board is shown; the host
    // is not asked to read it until the manual clock moves.
    void showBoard() {
        engine->calibrate();
        ASSERT_TRUE(pumpEventsUntil([&] { return engine->activeBoard().has_value(); }));
        drainEvents();
    }

    // Re-checks a stored identity profile made for this 1920 × 1080 root, so
    // that its mapping is in force: the camera sees every marker where it is shown.
    void putMappingInForce() {
        host.answer("detectCalibrationBoard", [](const MethodCall&) {
            ChannelValue::List points;
            const auto& layout = checkBoardLayout();
            for (std::size_t i = 0; i < layout.size(); ++i) {
                points.push_back(ChannelValue::map({{"id", std::int64_t(i)}, {"x", layout[i].x}, {"y", layout[i].y}}));
            }
            return MethodResponse{ChannelValue::map(
                {{"ok", true},
                 {"points", points},
                 {"meta", ChannelValue::map({{"deviceId", "cam-1"}, {"width", 1280}, {"height", 720}})}})};
        });
        writeProfile({{"viewportWidth", 1920}, {"viewportHeight", 1080}});
        showRoot();
        loadProfile();
        engine->calibrate({}, {}, CalibrateOptions{.lens = false, .reuse = true});
        ASSERT_TRUE(pumpEventsUntil([&] { return engine->activeBoard().has_value(); }));
        scheduler.advance(std::chrono::milliseconds(700));
        ASSERT_TRUE(pumpEventsUntil([&] { return !engine->calibrating(); }));
        ASSERT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
        drainEvents();
    }

    QImage picture() const { return root->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    SceneLightGuard guard;
    std::unique_ptr<TarvonaSystemApp> root;
    CalibrationAppLayer* layer = nullptr;
};

}  // namespace tarvona::testing
