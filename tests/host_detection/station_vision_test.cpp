/*
 * Sets the public fields of StationVision by hand and checks what newPulse and analyze make of
 * them, with no camera or clock involved. Time comes in as seconds with each call, so the sequence
 * of spots and timestamps alone decides when a laser pulse counts as new.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/detection/core/station_vision.h"

namespace tarvona {
namespace {

struct Step {
    bool spot;
    double time;
    bool newPulse;
};

struct GateCase {
    const char* name;
    bool active;
    int backgroundFrames;
    std::vector<Step> steps;
};

TEST(StationVisionPulseGate, Rules) {
    // Background frames stand on both sides of the limit: 44 still learns, 45 is ready. In the gap
    // case the empty step comes 0.06 s after the spot and ends the pulse, so the spot at 1.1
    // counts although it is only 0.1 s after the first.
    const std::vector<GateCase> cases{
        {"inactive: every spot", false, 0, {{true, 1.0, true}, {true, 1.04, true}, {false, 1.08, false}, {true, 1.1, true}}},
        {"learning: nothing", true, 44, {{true, 1.0, false}, {true, 2.0, false}}},
        {"spots 40 ms apart are one pulse", true, 45, {{true, 1.0, true}, {true, 1.04, false}, {true, 1.08, false}}},
        {"a gap over 0.05 s ends it", true, 45, {{true, 1.0, true}, {false, 1.06, false}, {true, 1.1, true}}},
        {"a spot after more than 0.12 s starts anew", true, 45, {{true, 1.0, true}, {true, 1.13, true}}},
    };
    for (const GateCase& c : cases) {
        StationVision station;
        station.active = c.active;
        station.backgroundFrames = c.backgroundFrames;
        for (const Step& step : c.steps) {
            const auto spot = step.spot ? std::optional<LaserSpot>(LaserSpot{0.5, 0.5, 9, 200, 40, 40}) : std::nullopt;
            EXPECT_EQ(station.newPulse(spot, step.time), step.newPulse) << c.name << " at " << step.time;
        }
    }
}

TEST(StationVisionPulseGate, ForgettingEndsThePulse) {
    StationVision station;
    station.active = true;
    station.backgroundFrames = 45;
    const LaserSpot spot{0.5, 0.5, 9, 200, 40, 40};
    EXPECT_TRUE(station.newPulse(spot, 1.0));
    // Without this call the spot at 1.03 would join the pulse of 0.03 s before.
    station.pulse.forget();
    EXPECT_TRUE(station.newPulse(spot, 1.03));
}

TEST(StationVision, WithoutProfileNothingIsAnalysed) {
    StationVision station;
    station.trusted = true;
    station.evidence = {1, 2, 3};
    const std::vector<std::uint8_t> bytes(16, 0);
    station.analyze(BgraFrame{bytes.data(), bytes.size(), 2, 2, 8}, 1.0);
    EXPECT_FALSE(station.trusted);
    EXPECT_EQ(station.reason, "Brak aktualnego profilu stanowiska");
    EXPECT_EQ(station.evidence, (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace tarvona
