/*
 * Runs the capture layer on a real widget tree and checks what reaches the guard. Advancing the
 * manual scheduler by one interval makes the layer take a picture of the root and add it to the
 * guard, but only while capture is enabled and the widgets are shown. A test therefore paints
 * first, ticks next and then asks the guard. The final test covers the layer's other job, a
 * keyboard shortcut that calls back to its host.
 */
#include "app/calibration/scene_reference_layer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "app/calibration/core/scene_light_guard.h"
#include "engine/core/scheduler.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

// A root with a square on its left half that the test can turn red; the
// reference layer lies above everything, as in the calibration layer slot.
class SceneReferenceLayerTest : public ::testing::Test {
protected:
    // The scheduler and guard must outlive the root, which owns the square and the layer. The root
    // is declared after them and so destroyed first, and the layer's destructor still cancels its
    // timer and empties the guard.
    ManualScheduler scheduler;
    SceneLightGuard guard{[this] { return scheduler.now(); }};
    QWidget root;
    QWidget* square = new QWidget(&root);
    SceneReferenceLayer* layer = new SceneReferenceLayer(&root, guard, scheduler, &root);

    void SetUp() override {
        root.resize(640, 360);
        root.setAutoFillBackground(true);
        paint(&root, QColor(40, 40, 40));
        square->setGeometry(0, 0, 320, 360);
        square->setAutoFillBackground(true);
        paint(square, QColor(40, 40, 40));
        layer->setGeometry(root.rect());
        root.show();
    }
    // The palette colour becomes visible through the automatic background fill switched on in the
    // setup.
    static void paint(QWidget* widget, QColor colour) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        widget->setPalette(palette);
    }
    void tick() { scheduler.advance(SceneReferenceLayer::interval); }
    // Ticks with the square red on every other frame.
    void flash(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Painting comes before the tick so that the capture sees the new colour. Even frames
            // are grey and odd ones red.
            paint(square, i % 2 ? QColor(220, 30, 30) : QColor(40, 40, 40));
            tick();
        }
    }
};

TEST_F(SceneReferenceLayerTest, AFlashingRedWidgetMakesTheGuardRefuseHitsOnIt) {
    layer->setCaptureEnabled(true);
    flash(5);
    EXPECT_EQ(guard.frameCount(), 5u);
    // 640 × 360 is scaled so that the longer side is 512, which makes the height 288.
    EXPECT_EQ(guard.frameWidth(), 512);
    EXPECT_EQ(guard.frameHeight(), 288);
    // A quarter of the width lies in the flashing square. Red ranges over 180 there, so the full
    // window of 25 pixels counts.
    EXPECT_FALSE(guard.allows(0.25, 0.5, false, {220, 30, 30}, 9));
    EXPECT_EQ(guard.lastReason(), "Odrzucono czerwony błysk wyświetlanej sceny");
    EXPECT_EQ(guard.lastStatistics()["redPixels"], 25);
    // The steady right half explains nothing.
    EXPECT_TRUE(guard.allows(0.75, 0.5, false, {220, 30, 30}, 9));
    EXPECT_EQ(guard.lastReason(), "");
}

TEST_F(SceneReferenceLayerTest, CapturesOnlyWhileEnabledAndShown) {
    flash(4);
    EXPECT_EQ(guard.frameCount(), 0u);

    layer->setCaptureEnabled(true);
    flash(4);
    EXPECT_EQ(guard.frameCount(), 4u);
    layer->setCaptureEnabled(false);  // every change empties the guard
    EXPECT_EQ(guard.frameCount(), 0u);
    layer->setCaptureEnabled(true);
    // Enabling takes no picture by itself; the first one comes with the next tick.
    EXPECT_EQ(guard.frameCount(), 0u);

    root.hide();
    flash(3);
    EXPECT_EQ(guard.frameCount(), 0u);
    // Capture resumes without being enabled again, so hiding suspends it and keeps the setting.
    root.show();
    flash(3);
    EXPECT_EQ(guard.frameCount(), 3u);
}

TEST_F(SceneReferenceLayerTest, APortraitPictureHas512PixelsOnItsLongerSide) {
    root.resize(100, 300);
    layer->setCaptureEnabled(true);
    tick();
    // 100 × 512 / 300 is 170.67, rounded to 171.
    EXPECT_EQ(guard.frameWidth(), 171);
    EXPECT_EQ(guard.frameHeight(), 512);
}

TEST_F(SceneReferenceLayerTest, RemovingTheLayerStopsCapturingAndEmptiesTheGuard) {
    layer->setCaptureEnabled(true);
    flash(3);
    EXPECT_EQ(scheduler.pendingTimers(), 1u);
    // Deleting a child also takes it out of the root's list, so the root will not delete it again.
    // A timer left pending would call into a destroyed layer.
    delete layer;
    EXPECT_EQ(guard.frameCount(), 0u);
    EXPECT_EQ(scheduler.pendingTimers(), 0u);
}

TEST_F(SceneReferenceLayerTest, CtrlShiftDAsksForTheDiagnosticsRecordingOnAnyScreen) {
    int requests = 0;
    layer->setOnRecordDiagnostics([&] { ++requests; });
    QWidget* screen = new QWidget(&root);
    screen->setFocusPolicy(Qt::StrongFocus);
    screen->show();
    root.activateWindow();
    // The window must be active before the screen can take the keyboard focus.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return QApplication::activeWindow() == &root; }));
    screen->setFocus();
    auto press = [&](Qt::KeyboardModifiers modifiers, bool autoRepeat = false) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_D, modifiers, QString(), autoRepeat);
        // The event goes to the screen and not to the layer, and it is delivered before the call
        // returns, so the count can be checked at once.
        QApplication::sendEvent(screen, &event);
    };
    press(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(requests, 1);
    press(Qt::ControlModifier | Qt::ShiftModifier, true);  // key repeats count
    EXPECT_EQ(requests, 2);
    press(Qt::ControlModifier);
    // The modifiers must match exactly: a missing Shift or an additional Alt is ignored.
    press(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(requests, 2);
}

}  // namespace
}  // namespace tarvona
