// The mapping file of `tvs-laser-replay --mapping`, {"h": [9 numbers], "radial",
// "aspect"}: read as the tool reads it, then a short synthetic recording with one
// laser pulse replayed through the frame analysis under it, both detectors
// running, as the tool replays a recording. Every mapped point lies in the
// picture and every spot in the frame.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_bytes.h"
#include "host/detection/core/laser_frame_analysis.h"
#include "host/detection/core/synthetic_laser_scene.h"
#include "tools/laser_replay/replay_plan.h"

using namespace tarvona;

namespace {

constexpr int frameCount = 24;

const std::vector<std::vector<std::uint8_t>>& recording() {
    static const std::vector<std::vector<std::uint8_t>> frames = [] {
        SyntheticLaserSceneSettings settings;
        settings.width = 64;
        settings.height = 48;
        settings.pulses.push_back({.firstFrame = 20, .x = 0.4, .y = 0.6});
        const SyntheticLaserScene scene(settings);
        std::vector<std::vector<std::uint8_t>> rendered(frameCount);
        for (int i = 0; i < frameCount; ++i) scene.render(i, rendered[std::size_t(i)]);
        return rendered;
    }();
    return frames;
}

bool inUnitSquare(double x, double y) { return x >= 0 && x <= 1 && y >= 0 && y <= 1; }

void checkSpot(const std::optional<LaserSpot>& spot) {
    if (spot && !inUnitSquare(spot->x, spot->y)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto mapping = mappingFromJson(std::string(fuzzing::asText(data, size)), error);
    if (!mapping) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (int row = 0; row <= 4; ++row) {
        for (int column = 0; column <= 4; ++column) {
            const auto point = mapping->map({column / 4.0, row / 4.0});
            if (point && !inUnitSquare(point->x, point->y)) std::abort();
        }
    }
    LaserDetectors detectors;
    const LaserExperiment experiment{.localSelected = true, .compareDetectors = true};
    for (int i = 0; i < frameCount; ++i) {
        const std::vector<std::uint8_t>& pixels = recording()[std::size_t(i)];
        const BgraFrame frame{pixels.data(), pixels.size(), 64, 48, 64 * 4};
        const LaserFrameResult result = analyzeLaserFrame(frame, i / 30.0, *mapping, {}, experiment, detectors);
        checkSpot(result.referenceSpot);
        checkSpot(result.localSpot);
    }
    return 0;
}
