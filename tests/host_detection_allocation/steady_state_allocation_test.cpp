// The per-frame path of the laser detectors allocates nothing once its buffers
// are built. This program counts every operator new while a test asks it to.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "host/detection/core/laser_frame_analysis.h"
#include "host/detection/core/synthetic_laser_scene.h"

namespace {

// Off except around the measured frames, so that the test framework and the scene setup do not
// count.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// A request for 0 bytes becomes 1, because malloc(0) may return null and that would be taken for
// exhausted memory.
void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

// These replace the global operators for the whole program. Memory comes from malloc, so each
// delete form below has to use free.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tarvona {
namespace {

struct Case {
    const char* name;
    LaserExperiment experiment;
};

TEST(LaserDetectionAllocation, SteadyStateAllocatesNothing) {
    SyntheticLaserSceneSettings settings;
    settings.noise = 3;
    settings.brightnessDrift = 0.05;
    settings.content = {{.x = 0.3, .y = 0.4, .stepX = 0.002, .radius = 12, .softness = 10}};
    // The pulses start at frames 40, 50, 60 and 70, all after counting begins at frame 30.
    for (int k = 0; k < 4; ++k) settings.pulses.push_back({.firstFrame = 40 + 10 * k, .x = 0.3 + 0.1 * k, .y = 0.8});
    const SyntheticLaserScene scene(settings);
    std::vector<std::vector<std::uint8_t>> frames(80);
    // Rendered ahead, so that filling the frame buffers stays out of the count.
    for (int i = 0; i < 80; ++i) scene.render(i, frames[static_cast<std::size_t>(i)]);

    const std::vector<Case> cases{
        {"local", {}},
        {"reference", {.localSelected = false}},
        {"both compared", {.compareDetectors = true}},
    };
    for (const Case& c : cases) {
        // New detectors for each case build their buffers again during the 30 uncounted frames.
        LaserDetectors detectors;
        const NativeScreenMapping mapping = scene.mapping();
        int hits = 0;
        for (int i = 0; i < 80; ++i) {
            // Learning and the first frames build the buffers; from then on nothing.
            counting = i >= 30;
            const auto result = analyzeLaserFrame(scene.frame(frames[static_cast<std::size_t>(i)]), i / 30.0, mapping,
                                                  {}, c.experiment, detectors);
            hits += result.hit().has_value();
        }
        // Counting stops before the checks, which may allocate themselves; exchange then sets the
        // total back to 0 for the next case.
        counting = false;
        EXPECT_EQ(allocations.exchange(0), 0) << c.name;
        EXPECT_EQ(hits, 4) << c.name;
    }
}

}  // namespace
}  // namespace tarvona
