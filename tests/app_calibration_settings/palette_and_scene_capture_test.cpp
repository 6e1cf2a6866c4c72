/*
 * Checks the training palette and the scene reference layer as real widgets over the engine from
 * EngineTest. The palette test changes the engine and reads the drawn colour back from a grab of
 * the widget, so both the reported strength and the pixels must follow. The capture test builds a
 * root window, lets a mapping come and go, and then sends the recording shortcut. Both need a
 * mapping in force: the first sets one directly, the second gains it by re-checking a stored
 * profile.
 */
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include "app/calibration/calibration_app_layer.h"
#include "app/calibration/core/scene_light_guard.h"
#include "app/calibration/scene_reference_layer.h"
#include "app/calibration/training_projection_palette.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/app_calibration_settings/engine_fixture.h"

namespace tarvona::testing {
namespace {

using PaletteTest = EngineTest;

// The grab renders the widget on the spot, so a test need not wait for a repaint. The middle is
// taken from the image's own size, which also holds when the screen scales pixels.
QRgb centreOf(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

TEST_F(PaletteTest, DrawsItsChildThroughTheFilterWhileTheSwitchIsOnAndACameraWatches) {
    auto* white = new QWidget();
    white->setAutoFillBackground(true);
    QPalette colours = white->palette();
    colours.setColor(QPalette::Window, Qt::white);
    white->setPalette(colours);
    TrainingProjectionPalette palette(white, *engine);
    palette.resize(200, 100);
    palette.show();

    // No camera watches the picture: true colours, though the switch is on.
    ASSERT_TRUE(engine->neutralProjection());
    EXPECT_FALSE(palette.filterStrength().has_value());
    EXPECT_EQ(centreOf(palette), qRgb(255, 255, 255));

    engine->setViewport({1600, 900}, 1);
    // An identity mapping whose aspect, 16:9, is that of the 1600 × 900 viewport.
    engine->putMappingInForce(ScreenMapping{{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 16.0 / 9});
    ASSERT_EQ(palette.filterStrength(), 0.5);
    EXPECT_EQ(qRed(centreOf(palette)), 51);  // 0.2 of 255
    engine->setFilterStrength(1);  // follows the dragged slider
    EXPECT_EQ(palette.filterStrength(), 1.0);
    EXPECT_EQ(qRed(centreOf(palette)), 28);  // 0.11 of 255
    await([&](auto done) { engine->setNeutralProjection(false, done); });
    EXPECT_FALSE(palette.filterStrength().has_value());
    EXPECT_EQ(centreOf(palette), qRgb(255, 255, 255));
    // The strength of 1 set before the switch went off has survived, so the same 28 comes back.
    await([&](auto done) { engine->setNeutralProjection(true, done); });
    EXPECT_EQ(qRed(centreOf(palette)), 28);
    EXPECT_EQ(TrainingProjectionPalette::matrixForStrength(1), ProjectionColourFilter::strength1());
}

using SceneCaptureTest = EngineTest;

TEST_F(SceneCaptureTest, CapturesWhileAMappingIsInForceAndRecordsOnCtrlShiftD) {
    // The layer reports the size that the stored profile was made for.
    TarvonaSystemApp root;
    root.resize(1280, 720);
    SceneLightGuard guard;
    auto* calibrationLayer = new CalibrationAppLayer(&root, *engine, guard, scheduler);
    root.setCalibrationLayer(calibrationLayer);
    SceneReferenceLayer* layer = calibrationLayer->sceneReference();
    // The layer loads the profile when it is first shown.
    writeProfile();
    root.show();
    EXPECT_EQ(root.calibrationLayer(), calibrationLayer);
    EXPECT_EQ(layer->geometry(), root.rect());
    EXPECT_FALSE(layer->captureEnabled());

    recheckIdentity();
    EXPECT_TRUE(layer->captureEnabled());
    engine->calibrate();
    EXPECT_FALSE(layer->captureEnabled());
    engine->cancel();
    EXPECT_FALSE(layer->captureEnabled());  // the mapping went with the calibration

    host.answer("recordCameraDiagnostics", ChannelValue::map({{"ok", true}}));
    root.activateWindow();
    ASSERT_TRUE(pumpEventsUntil([&] { return QApplication::activeWindow() == &root; }));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    // Goes to the route stack, not to the layer, and at a time when no mapping is in force:
    // recording must not depend on captureEnabled.
    QApplication::sendEvent(root.routes(), &press);
    ASSERT_TRUE(pumpEventsUntil([&] { return host.callsOf("recordCameraDiagnostics").size() == 1; }));
    EXPECT_EQ(host.callsOf("recordCameraDiagnostics")[0].arguments, ChannelValue::map({{"includeFrames", true}}));
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->diagnosticsRecording(); }));
}

}  // namespace
}  // namespace tarvona::testing
