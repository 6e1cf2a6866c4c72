/*
 * Checks that the static CalibrationRuntime follows one registered engine: camera points are
 * mapped while that engine has a mapping in force and no calibration is running. The fixture
 * registers its engine for each runtime test and takes it back afterwards. A separate test covers
 * the projection object, which starts idle and signals real changes.
 */
#include <gtest/gtest.h>

#include "app/calibration/calibration_runtime.h"
#include "app/calibration/core/calibration_board.h"
#include "tests/app_calibration/calibration_fixture.h"

namespace tarvona {
namespace {

using testing::CalibrationFixture;
using testing::perspectiveCamera;

class CalibrationRuntimeTest : public CalibrationFixture {
protected:
    CalibrationRuntimeTest() { CameraCalibration::setInstance(engine.get()); }
    // Runs before the base destructor resets the engine, so the registered pointer does not
    // outlive its object.
    ~CalibrationRuntimeTest() override { CameraCalibration::setInstance(nullptr); }
};

TEST_F(CalibrationRuntimeTest, MapsHitsOnlyThroughAMappingInForceAndNotDuringACalibration) {
    // Where the fake camera sees the middle of the screen; a correct mapping must bring it back to
    // 0.5, 0.5.
    const NormalisedPoint centre = perspectiveCamera({0.5, 0.5});
    EXPECT_TRUE(CalibrationRuntime::activeHomography().empty());
    EXPECT_FALSE(CalibrationRuntime::mapCameraPointToScene(centre).has_value());

    calibrateSuccessfully();
    EXPECT_EQ(CalibrationRuntime::activeHomography(), engine->mapping()->h);
    const auto mapped = CalibrationRuntime::mapCameraPointToScene(centre);
    ASSERT_TRUE(mapped.has_value());
    EXPECT_NEAR(mapped->x, 0.5, 1e-9);
    EXPECT_NEAR(mapped->y, 0.5, 1e-9);
    // Outside the picture: the camera sees the screen's right edge at x = 1 here.
    EXPECT_FALSE(CalibrationRuntime::mapCameraPointToScene(perspectiveCamera({1.02, 0.5})).has_value());
    EXPECT_TRUE(CalibrationRuntime::mapCameraPointToScene(perspectiveCamera({0.98, 0.5})).has_value());

    engine->calibrate();
    EXPECT_TRUE(engine->calibrating());
    EXPECT_FALSE(CalibrationRuntime::mapCameraPointToScene(centre).has_value());
    ASSERT_TRUE(finishCalibration());
    EXPECT_TRUE(CalibrationRuntime::mapCameraPointToScene(centre).has_value());
}

TEST(CalibrationProjection, StartsIdleAndNotifiesOnlyOnChange) {
    CalibrationProjection& projection = CalibrationRuntime::projection();
    EXPECT_EQ(projection.value(), CalibrationProjectionState{});
    EXPECT_EQ(projection.value().markerIndex, -1);
    int changes = 0;
    QObject::connect(&projection, &CalibrationProjection::changed, [&] { ++changes; });
    // Equal to the value already held, so no signal may follow.
    projection.setValue(CalibrationProjectionState{});
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace tarvona
