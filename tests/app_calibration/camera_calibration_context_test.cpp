/*
 * Checks what takes a mapping out of force and how a screen point becomes a point in a scene
 * widget. Selecting another camera or calling invalidate raises the invalidated state and queues
 * calls to the host, so the tests drain events before they look at the host's record. Scene points
 * go through the window's pixels into the area's own 0 to 1 range.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "tests/app_calibration/calibration_fixture.h"

namespace tarvona {
namespace {

using testing::CalibrationFixture;
using testing::drainEvents;

using CalibrationContext = CalibrationFixture;

TEST_F(CalibrationContext, SelectingACameraInvalidatesOnlyAMappingOrARun) {
    engine->selectDevice("cam-0");  // no mapping: only recorded
    EXPECT_EQ(engine->deviceId(), QString("cam-0"));
    EXPECT_FALSE(engine->invalidated());

    engine->selectDevice("cam-1");
    calibrateSuccessfully();
    const auto generation = engine->generation();
    // Selecting the same camera twice counts as one change: the generation rises by one and the
    // host gets a single cancelCalibration.
    engine->selectDevice("cam-2");
    engine->selectDevice("cam-2");
    EXPECT_EQ(engine->generation(), generation + 1);
    EXPECT_TRUE(engine->invalidated());
    EXPECT_EQ(engine->statusText().toStdString(), "Zmieniono kamerę. Powtórz kalibrację.");
    drainEvents();
    EXPECT_EQ(host.callsOf("cancelCalibration").size(), 1u);
}

TEST_F(CalibrationContext, InvalidateDropsEverythingAndClearsTheHost) {
    calibrateSuccessfully();
    notifications = 0;
    engine->invalidate("Zmieniła się kamera lub jej rozdzielczość.");
    EXPECT_FALSE(engine->mapping().has_value());
    EXPECT_TRUE(engine->invalidated());
    EXPECT_FALSE(engine->lastError().has_value());
    EXPECT_EQ(engine->statusText().toStdString(), "Zmieniła się kamera lub jej rozdzielczość.");
    EXPECT_EQ(notifications, 1);
    // The stored profile survives, although the mapping and its measured error are gone.
    EXPECT_TRUE(engine->storedProfile().has_value());
    drainEvents();
    const auto& calls = host.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].method, "cancelCalibration");
    EXPECT_EQ(calls.back().method, "setScreenMapping");
    EXPECT_EQ(calls.back().arguments, ChannelValue(ChannelValue::Map{}));
}

TEST_F(CalibrationContext, ScenePointsAreTakenInTheSceneArea) {
    QWidget window;
    window.setGeometry(0, 0, 800, 600);
    QWidget area(&window);
    area.setGeometry(100, 50, 400, 300);
    // In pixels x is 500, exactly the area's right edge (100 + 400), which counts as outside once
    // a mapping is in force.
    const NormalisedPoint onRightEdge{500.0 / 800, 200.0 / 600};
    const NormalisedPoint inside{300.0 / 800, 125.0 / 600};

    EXPECT_EQ(engine->scenePoint(onRightEdge, &area), onRightEdge);  // no mapping: unchanged

    engine->setViewport({800, 600}, 1);
    // Camera points are the screen points shifted by a tenth of the picture.
    const int before = notifications;
    engine->putMappingInForce(ScreenMapping{{1, 0, -0.1, 0, 1, -0.1, 0, 0, 1}, 0, 16.0 / 9});
    EXPECT_EQ(notifications, before + 1);
    EXPECT_FALSE(engine->invalidated());
    const auto screen = engine->map({0.4, 0.225});
    ASSERT_TRUE(screen.has_value());
    EXPECT_NEAR(screen->x, 0.3, 1e-12);
    EXPECT_NEAR(screen->y, 0.125, 1e-12);
    EXPECT_TRUE(host.calls().empty());  // the host's mapping is left alone
    EXPECT_FALSE(engine->scenePoint(onRightEdge, &area).has_value());
    // The point is already a screen point, so the 0.1 shift is not applied: (300 - 100) / 400 =
    // 0.5 and (125 - 50) / 300 = 0.25.
    const auto local = engine->scenePoint(inside, &area);
    ASSERT_TRUE(local.has_value());
    EXPECT_DOUBLE_EQ(local->x, 0.5);
    EXPECT_DOUBLE_EQ(local->y, 0.25);
    // The left and top edges belong to the area, unlike the right one.
    EXPECT_EQ(engine->scenePoint({100.0 / 800, 50.0 / 600}, &area), (NormalisedPoint{0, 0}));
    EXPECT_FALSE(engine->scenePoint(inside, nullptr).has_value());
    QWidget empty(&window);
    empty.setGeometry(0, 0, 0, 0);
    EXPECT_FALSE(engine->scenePoint(inside, &empty).has_value());
}

}  // namespace
}  // namespace tarvona
