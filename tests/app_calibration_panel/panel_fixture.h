#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QString>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/calibration/calibration_app_layer.h"
#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_calibration_panel.h"
#include "app/calibration/core/scene_light_guard.h"
#include "app/calibration/manual_points_dialog.h"
#include "app/l10n/app_language.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/core/scheduler.h"
#include "engine/file_tasks.h"
#include "tests/support/fake_camera_host.h"
#include "tests/support/test_support.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tarvona::testing {

// A shown 1280 × 720 root with the calibration layer over the process-wide
// engine, which runs on the fake camera host and a manual clock, in Polish and
// without a stored profile.
class PanelFixture : public ::testing::Test {
protected:
    PanelFixture() {
        // The previous test's writes (the profile, the language) are over before its profile goes.
        drainFileTasks();
        std::filesystem::remove(CameraCalibration::profileFile());
        AppLanguage::choose("pl");
        engine = std::make_unique<CameraCalibration>(PlatformCameraChannel::instance(), scheduler);
        CameraCalibration::setInstance(engine.get());
        root = std::make_unique<TarvonaSystemApp>();
        root->resize(1280, 720);
        layer = new CalibrationAppLayer(root.get(), *engine, guard, scheduler);
        root->setCalibrationLayer(layer);
        root->show();
        drainEvents();
    }
    ~PanelFixture() override {
        root.reset();
        CameraCalibration::setInstance(nullptr);
        engine.reset();
        drainEvents();
        AppLanguage::choose("pl");
    }

    // A new panel in a dialog, as the home opens it.
    CameraCalibrationPanel* openPanel() {
        auto* panel = new CameraCalibrationPanel();
        root->dialogs()->open(panel);
        drainEvents();
        return panel;
    }

    // Runs events and lets the camera settle after each board until done holds.
    bool runUntil(const std::function<bool()>& done) { return runWhileCameraSettles(scheduler, done); }
    bool finishCalibration() {
        return runUntil([&] { return !engine->calibrating(); });
    }
    void calibrateSuccessfully() {
        engine->calibrate();
        ASSERT_TRUE(finishCalibration());
        ASSERT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
    }

    // The picking dialog on top, once it is open.
    ManualPointsDialog* pickingDialog() {
        ManualPointsDialog* dialog = nullptr;
        runUntil([&] { return (dialog = qobject_cast<ManualPointsDialog*>(root->dialogs()->top())) != nullptr; });
        return dialog;
    }

    ManualScheduler scheduler;
    FakeCameraHost host;
    SceneLightGuard guard;
    std::unique_ptr<CameraCalibration> engine;
    std::unique_ptr<TarvonaSystemApp> root;
    CalibrationAppLayer* layer = nullptr;
};

// A left press at position (in picture's own coordinates, fractions of a pixel kept).
inline void pressAt(QWidget* picture, QPointF position) {
    QMouseEvent press(QEvent::MouseButtonPress, position, picture->mapToGlobal(position), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &press);
}

// A press on the dialog's drawn snapshot at a point of the camera picture (0..1).
inline void pressCameraPoint(ManualPointsDialog& dialog, NormalisedPoint camera) {
    const QRectF drawn = dialog.picture()->pictureRect();
    pressAt(dialog.picture(), drawn.topLeft() + QPointF(camera.x * drawn.width(), camera.y * drawn.height()));
}

}  // namespace tarvona::testing
