#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <cmath>

#include "host/calibration/board_reader.h"
#include "host/calibration/calibration_markers.h"
#include "tests/host_calibration/synthetic_board.h"

namespace tarvona {
namespace {

std::vector<QImage> markerImages(const std::string& tag, int count) {
    std::vector<QImage> images;
    for (const auto& png : makeCalibrationMarkers(tag, count)) {
        images.push_back(QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG"));
    }
    return images;
}

TEST(BoardReader, FindsEveryMarkerOfAKeystonedBoardWithinAPixel) {
    const auto scene = testing::keystoneScene(testing::fittingBoardPositions());
    const testing::SyntheticCamera camera(scene, markerImages("TVS123456A", 9));
    SeededRandom random(17);
    BoardReader reader;
    for (int f = 0; f < 4; ++f) {
        auto bytes = camera.frame(random, 3.0);
        const BgraView view{bytes.data(), bytes.size(), camera.width(), camera.height(), camera.stride()};
        const auto start = std::chrono::steady_clock::now();
        const auto found = reader.read(view, "TVS123456A", 9);
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("frame %d: %zu found in %.1f ms\n", f, found.size(), ms);
        ASSERT_EQ(found.size(), 9u);
        for (const auto& [id, point] : found) {
            const CameraPoint truth = camera.cameraPointOf(scene.positions[static_cast<std::size_t>(id)]);
            const double dx = (point.x - truth.x) * camera.width();
            const double dy = (point.y - truth.y) * camera.height();
            std::printf("  %d: %.3f %.3f px\n", id, dx, dy);
            EXPECT_LT(std::hypot(dx, dy), 1.0) << "marker " << id;
        }
    }
}

}  // namespace
}  // namespace tarvona
