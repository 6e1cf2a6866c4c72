#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/calibration/core/mapping_fit.h"
#include "host/calibration/board_reader.h"
#include "host/detection/core/laser_spot_tracker.h"
#include "host/detection/core/synthetic_laser_scene.h"
#include "tests/host_calibration/synthetic_board.h"

namespace tarvona {
namespace {

using host::testing::SyntheticCamera;

// The fitting board filmed keystoned, without a lens term, so that a
// homography fitted on the exact marker centres maps them exactly.
const SyntheticCamera& straightLensCamera() {
    static const SyntheticCamera camera = [] {
        auto scene = host::testing::keystoneScene(host::testing::fittingBoardPositions());
        scene.radial = 0;
        return SyntheticCamera(scene, host::testing::markerImages(9));
    }();
    return camera;
}

// A laser spot drawn where a marker's centre lies in the camera picture is
// found there by the spot tracker, and the mapping fitted on the marker centres
// takes it to the marker's place in the picture: spots and markers share one
// camera-point convention. A spot's centroid carries up to a tenth of a pixel
// of its own sampling, which differs from spot to spot; the convention is the
// offset common to the nine (half a pixel when the two disagree).
TEST(CameraPointConvention, ASpotAtAMarkerCentreMapsToTheMarkersScenePoint) {
    const SyntheticCamera& camera = straightLensCamera();
    const auto positions = host::testing::fittingBoardPositions();
    std::vector<CalibrationPair> pairs;
    for (const QPointF& position : positions) {
        const NormalisedPoint seen = camera.cameraPointOf(position);
        pairs.push_back({{seen.x, seen.y}, {position.x(), position.y()}});
    }
    const ScreenMapping mapping = fitMapping(pairs, static_cast<double>(camera.width()) / camera.height());

    const auto everywhere = [](double, double) { return true; };
    const LaserSpotSearch search{.redMinimum = 183,
                                 .dominanceMinimum = 75,
                                 .minArea = 4,
                                 .maxArea = 4200,
                                 .brightRiseMinimum = 14,
                                 .brightChromaRiseMinimum = 8,
                                 .stationEvidence = {},
                                 .centreWeights = {},
                                 .relativeEvidence = false,
                                 .minimumNeutralArea = 4,
                                 .minimumSignalArea = 4,
                                 .strongRedDominance = 255,
                                 .observeComponent = std::nullopt,
                                 .inside = everywhere};
    double offsetX = 0, offsetY = 0;
    for (std::size_t marker = 0; marker < pairs.size(); ++marker) {
        const NormalisedPoint centre = pairs[marker].camera;
        SyntheticLaserSceneSettings settings;
        settings.width = camera.width();
        settings.height = camera.height();
        settings.areaLeft = settings.areaTop = 0;
        settings.areaRight = settings.areaBottom = 1;
        settings.noise = 1;
        settings.pulses = {{.firstFrame = 1, .frames = 1, .x = centre.x, .y = centre.y, .radius = 3}};
        const SyntheticLaserScene scene(settings);
        std::vector<std::uint8_t> before, during;
        scene.render(0, before);
        scene.render(1, during);
        LaserSpotTracker tracker;
        tracker.detect(scene.frame(before), search);
        const auto spot = tracker.detect(scene.frame(during), search);
        ASSERT_TRUE(spot) << "marker " << marker + 1 << ": " << tracker.lastReason();

        const auto mapped = mapping.map({spot->x, spot->y});
        ASSERT_TRUE(mapped) << "marker " << marker + 1;
        // The mapped point seen by the camera again, against the marker's centre.
        const NormalisedPoint back = camera.cameraPointOf(QPointF(mapped->x, mapped->y));
        const double dx = (back.x - centre.x) * camera.width(), dy = (back.y - centre.y) * camera.height();
        EXPECT_LT(std::hypot(dx, dy), 0.15) << "marker " << marker + 1;
        offsetX += dx / 9;
        offsetY += dy / 9;
    }
    EXPECT_LT(std::abs(offsetX), 0.05);
    EXPECT_LT(std::abs(offsetY), 0.05);
}

// The board reader reports marker centres in the same convention: over the
// nine markers of a clean picture the readings scatter around the truth with
// no common offset (half a pixel would be the other convention).
TEST(CameraPointConvention, MarkerCentresHaveNoCommonOffset) {
    const SyntheticCamera& camera = straightLensCamera();
    const auto positions = host::testing::fittingBoardPositions();
    SeededRandom random(3);
    const auto bytes = camera.frame(random, 0.0);
    host::BoardReader reader;
    const auto found = reader.read({bytes.data(), bytes.size(), camera.width(), camera.height(), camera.stride()},
                                   host::testing::boardTag, 9);
    ASSERT_EQ(found.size(), 9u);
    double offsetX = 0, offsetY = 0;
    for (const auto& [id, point] : found) {
        const NormalisedPoint truth = camera.cameraPointOf(positions[static_cast<std::size_t>(id)]);
        offsetX += (point.x - truth.x) * camera.width() / 9;
        offsetY += (point.y - truth.y) * camera.height() / 9;
    }
    EXPECT_LT(std::abs(offsetX), 0.1);
    EXPECT_LT(std::abs(offsetY), 0.1);
}

}  // namespace
}  // namespace tarvona
