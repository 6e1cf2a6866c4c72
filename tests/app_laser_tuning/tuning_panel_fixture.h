#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_hardware_controller.h"
#include "app/calibration/camera_hardware_settings_store.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/calibration/laser_preset_picker.h"
#include "app/calibration/laser_tuning_store.h"
#include "app/l10n/app_language.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/core/scheduler.h"
#include "engine/file_tasks.h"
#include "tests/support/fake_camera_host.h"
#include "tests/support/slider_events.h"
#include "tests/support/test_support.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tarvona::testing {

// A shown 1280 × 720 root in Polish over a calibration engine of its own on the
// fake camera host, with the process-wide camera controller and detector
// settings set back to a fresh start and no stored tuning, presets or camera
// settings.
class TuningPanelFixture : public ::testing::Test {
protected:
    TuningPanelFixture() {
        // The previous test's writes are over before its files go.
        drainFileTasks();
        for (const std::string& file : {LaserTuningStore::file(), LaserPresetPicker::_file(),
                                        CameraHardwareSettingsStore::localFile()}) {
            std::filesystem::remove(file);
        }
        AppLanguage::choose("pl");
        engine = std::make_unique<CameraCalibration>(PlatformCameraChannel::instance(), scheduler);
        engine->setViewport(QSizeF(1280, 720), 1);
        CameraCalibration::setInstance(engine.get());
        controller().disconnect();
        controller().activateScene(std::nullopt);
        LaserDetectionRuntime::instance().setSettings(LaserDetectionSettings::indoor());
        root = std::make_unique<TarvonaSystemApp>();
        root->resize(1280, 720);
        root->show();
        drainEvents();
    }
    ~TuningPanelFixture() override {
        root.reset();
        controller().disconnect();
        CameraCalibration::setInstance(nullptr);
        engine.reset();
        drainEvents();
        AppLanguage::choose("pl");
    }

    static CameraHardwareController& controller() { return CameraHardwareController::instance(); }

    // The controller connected to the device, with the camera's controls read.
    void connectCamera(const QString& deviceId) {
        bool done = false;
        controller().connect(deviceId, "Kamera USB", true, [&] { done = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return done && !controller().busy(); }));
    }
    bool waitIdle() { return pumpEventsUntil([&] { return !controller().busy(); }); }

    // A widget placed on a screen of the root at the panel's place and width.
    template <typename View, typename... Arguments>
    View* show(Arguments&&... arguments) {
        auto* screen = new QWidget();
        auto* view = new View(std::forward<Arguments>(arguments)..., screen);
        view->setGeometry(1280 - 18 - 440, 82, 440, 720 - 82 - 18);
        root->routes()->push(screen);
        drainEvents();
        return view;
    }

    void putMappingInForce() { engine->putMappingInForce(ScreenMapping{{1, 0, 0, 0, 1, 0, 0, 0, 1}}); }

    ManualScheduler scheduler;
    FakeCameraHost host;
    std::unique_ptr<CameraCalibration> engine;
    std::unique_ptr<TarvonaSystemApp> root;
};

}  // namespace tarvona::testing
