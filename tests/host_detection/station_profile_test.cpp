/*
 * Feeds finished phase measurements straight into a station and checks what its finish() makes of
 * them: the verdict with contrast, noise and drift, the refusals, the delay and frame rate, and
 * the colour table. No camera frame is involved. The fixture's tile functions are expanded into
 * the per-tile arrays that finish() reads, and each test bends one or more of them first. The
 * fixture's own finish() rebuilds the phases and reopens the tuning, so a test that has altered
 * the station's phases by hand calls station.finish() directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/detection/core/station_vision.h"

namespace tarvona {
namespace {

// Per tile red, green and blue of one phase.
using TileColour = std::function<std::array<double, 3>(int tile)>;

std::array<double, 3> grey(double level) { return {level, level, level}; }

// A station with an open tuning "T" whose ten phases hold the given means and,
// for every tile, a range of `range(tile)`.
struct ProfileFixture {
    // The clock stands still at 0; the times a test needs are written into the station's fields.
    StationVision station{[] { return 0.0; }};
    // Defaults that pass: white 220 minus black 20 gives contrast 200, the greys rise in equal
    // steps of 50, and the two check phases repeat white and gray50, so drift is 0.
    std::map<std::string, TileColour> means{
        {"white", [](int) { return grey(220); }},   {"black", [](int) { return grey(20); }},
        {"gray25", [](int) { return grey(70); }},   {"gray50", [](int) { return grey(120); }},
        {"gray75", [](int) { return grey(170); }},  {"red", [](int) { return std::array<double, 3>{200, 30, 25}; }},
        {"green", [](int) { return std::array<double, 3>{40, 190, 30}; }},
        {"blue", [](int) { return std::array<double, 3>{25, 35, 180}; }},
        {"checkWhite", [](int) { return grey(220); }}, {"checkGray", [](int) { return grey(120); }},
    };
    // The same range on every tile becomes the common noise of 2 and leaves noise95 at 0.
    std::function<double(int)> range = [](int) { return 2.0; };

    // Writes all ten phases and closes the tuning through the station. Means are stored tile by
    // tile with red, green and blue side by side, 384 * 3 = 1152 values, and the range is repeated
    // for the three channels. A phase name missing from `means` throws in at().
    Json finish() {
        station.transaction = "T";
        station.phases = Json::object();
        for (std::string_view name : StationVision::phaseNames) {
            std::vector<double> mean, ranges;
            for (int t = 0; t < StationVision::tileCount; ++t) {
                for (double value : means.at(std::string(name))(t)) mean.push_back(value);
                for (int c = 0; c < 3; ++c) ranges.push_back(range(t));
            }
            station.phases[std::string(name)] = Json{{"mean", mean}, {"range", ranges}};
        }
        return station.finish("T");
    }
};

TEST(StationProfile, Verdict) {
    struct Case {
        const char* name;
        std::function<void(ProfileFixture&)> setUp;
        bool passes;
        double contrast, noise95, drift;
    };
    // Tiles 0..127 drift by -d, 128..255 by 0, the rest by +d: the median
    // deviation is d.
    const auto drifting = [](double d) {
        // With d = 45, 256 of the 384 tiles deviate by 45 in size, so the median size is 45. The
        // signs cancel, so a median of signed values would be 0 and a mean of sizes only 30.
        return [d](ProfileFixture& f) {
            f.means["checkWhite"] = [d](int t) { return grey(220 + (t < 128 ? -d : t < 256 ? 0 : d)); };
            f.means["checkGray"] = [d](int t) { return grey(120 + (t < 128 ? -d : t < 256 ? 0 : d)); };
        };
    };
    // 40 of 384 tiles noisier than the rest by n: the 95th percentile is n.
    const auto noisy = [](double n) {
        // 40 of 384 tiles are about 10.4 percent, enough for the 95th percentile to fall among
        // them. Their range of 2 + n less the common 2 leaves n.
        return [n](ProfileFixture& f) { f.range = [n](int t) { return t < 40 ? 2 + n : 2.0; }; };
    };
    const auto contrast = [](double c) {
        // Black stays at 20, so white at 20 + c gives a contrast of c. checkWhite moves along with
        // white, which keeps the two phases equal.
        return [c](ProfileFixture& f) {
            f.means["white"] = [c](int) { return grey(20 + c); };
            f.means["checkWhite"] = [c](int) { return grey(20 + c); };
        };
    };
    // Each limit is tried on both sides: contrast 12 still passes, while noise 30 and drift 45
    // already fail. The two measures not under test keep their default values.
    const std::vector<Case> cases{
        {"contrast 12", contrast(12), true, 12, 0, 0},
        {"contrast 11.9", contrast(11.9), false, 11.9, 0, 0},
        {"noise 29.9", noisy(29.9), true, 200, 29.9, 0},
        {"noise 30", noisy(30), false, 200, 30, 0},
        {"drift 44.9", drifting(44.9), true, 200, 0, 44.9},
        {"drift 45", drifting(45), false, 200, 0, 45},
    };
    for (const Case& c : cases) {
        ProfileFixture f;
        c.setUp(f);
        const Json result = f.finish();
        EXPECT_EQ(result["ok"], c.passes) << c.name;
        EXPECT_NEAR(result["contrast"].get<double>(), c.contrast, 1e-9) << c.name;
        EXPECT_NEAR(result["noise95"].get<double>(), c.noise95, 1e-9) << c.name;
        EXPECT_NEAR(result["drift"].get<double>(), c.drift, 1e-9) << c.name;
        // A pass puts the station in force, fills the table and closes the tuning. A failure
        // leaves the tuning open and the table empty.
        EXPECT_EQ(f.station.active, c.passes) << c.name;
        EXPECT_EQ(f.station.lut.empty(), !c.passes) << c.name;
        EXPECT_EQ(f.station.transaction.has_value(), !c.passes) << c.name;
    }
}

TEST(StationProfile, FailedVerdictRepeatsWithTheSameIdentifier) {
    ProfileFixture f;
    // White 31.9 less black 20 gives the 11.9 of the message. checkWhite stays at 220, 188.1 above
    // white on every tile, and the expected drift is still 0.
    f.means["white"] = [](int) { return grey(31.9); };
    const Json first = f.finish();
    // The contrast is taken from the result itself, as 31.9 - 20 in floating point need not equal
    // the literal 11.9; the rounded message pins its value.
    EXPECT_EQ(first, (Json{{"ok", false},
                           {"status", "Obraz kamery nie przeszedł strojenia (kontrast 11.9, szum przestrzenny 0.0, dryf 0.0)."},
                           {"noise95", 0.0},
                           {"commonNoise", 2.0},
                           {"drift", 0.0},
                           {"contrast", first["contrast"]}}))
        << first.dump();
    // The failure kept the transaction and the phases, so asking again must give an identical
    // answer rather than a refusal.
    EXPECT_EQ(f.station.finish("T"), first);
}

TEST(StationProfile, RefusalsBeforeTheVerdict) {
    ProfileFixture f;
    ASSERT_EQ(f.finish()["ok"], true);
    // The pass above closed the tuning. It is opened again so that the next call can be refused
    // only for its identifier, and the one after only for the missing phase.
    f.station.transaction = "T";
    EXPECT_EQ(f.station.finish("U")["status"], "Nie ukończono wszystkich pomiarów plansz.");
    f.station.phases.erase("checkGray");
    EXPECT_EQ(f.station.finish("T")["status"], "Nie ukończono wszystkich pomiarów plansz.");
    ProfileFixture partial;
    partial.finish();
    partial.station.active = false;
    partial.station.transaction = "T";
    // The phase is present but holds 3 means instead of 1152, which gives a different status from
    // a phase that is absent.
    partial.station.phases["black"]["mean"] = Json::array({1, 2, 3});
    EXPECT_EQ(partial.station.finish("T"), (Json{{"ok", false}, {"status", "Niepełny pomiar obrazu."}}));
}

TEST(StationProfile, DelayAndFrameRate) {
    struct Case {
        std::vector<double> delays;
        int frameCount;
        double delayMs;
        bool measured;
        double fps;
    };
    // Two delays are too few, so the default of 80 ms stands and is marked as not measured; three
    // are enough and give their middle value, 0.2 s. The frame rate counts intervals: 31 frames
    // over 1 s are 30 intervals, while a single frame has none and gives 0.
    const std::vector<Case> cases{
        {{0.2, 0.3}, 1, 80, false, 0},
        {{0.2, 0.1, 0.3}, 31, 200, true, 30},
    };
    for (const Case& c : cases) {
        ProfileFixture f;
        f.station.delays = c.delays;
        f.station.frameCount = c.frameCount;
        f.station.firstTime = 100;
        f.station.lastCameraTime = 101;
        const Json profile = f.finish();
        EXPECT_NEAR(profile["delayMs"].get<double>(), c.delayMs, 1e-9);
        EXPECT_EQ(profile["delayMeasured"], c.measured);
        EXPECT_NEAR(profile["fps"].get<double>(), c.fps, 1e-9);
        // The station keeps the delay in seconds, the profile in milliseconds.
        EXPECT_NEAR(f.station.delay, c.delayMs / 1000, 1e-12);
    }
}

// At brightness 0.5 the white phase stands for level 127.5, and the grey phases for its quarters.
// Level 64 is 64 / 127.5 * 4 = 2.008 steps up the curve, so it is predicted just above gray50, at
// about 120.4. Levels from 128 up stay at white.
TEST(StationProfile, ColourTable) {
    ProfileFixture f;
    f.station.brightness = 0.5;
    // Tile 7: greys below black (noise), a blue primary darker than black.
    f.means["gray25"] = [](int t) { return t == 7 ? grey(10) : grey(70); };
    // The curve of tile 7 would run 20, 10, 15, 170, 220. The table must still not descend, which
    // the loop over levels below checks.
    f.means["gray50"] = [](int t) { return t == 7 ? grey(15) : grey(120); };
    f.means["blue"] = [](int t) { return t == 7 ? grey(5) : std::array<double, 3>{25, 35, 180}; };
    ASSERT_EQ(f.finish()["ok"], true);
    const StationVision& s = f.station;
    for (int t : {0, 7, 383}) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(s.predict(t, 0, 0, 0, c), 20, 1e-4);
            // On tile 0 the red channel of the three primaries lies 180, 20 and 5 above black,
            // which would sum to 225. The expected 220 shows that the measured white sets the top,
            // not the sum of the primaries.
            EXPECT_NEAR(s.predict(t, 128, 128, 128, c), 220, 1e-3) << t << " " << c;  // 0.5 * 255 rounds up
            EXPECT_NEAR(s.predict(t, 255, 255, 255, c), 220, 1e-3);
            for (int p = 0; p < 3; ++p) {
                float previous = -1;
                for (int level = 0; level < 256; ++level) {
                    // The table holds 256 levels of 3 channels for each primary, 768 entries, and
                    // three primaries for each tile, 2304 entries.
                    const float entry = s.lut[t * 2304 + p * 768 + level * 3 + c];
                    EXPECT_GE(entry, previous) << t << " " << p << " " << level;
                    previous = entry;
                }
            }
        }
    }
    // Tile 7's blue primary adds nothing.
    EXPECT_EQ(s.lut[7 * 2304 + 1536 + 255 * 3 + 2], 0.0F);
    // Level 64 of 127.5 lies just past the middle of the grey curve, whose
    // primary shares on tile 0 add up to 1 in the red channel.
    EXPECT_NEAR(s.predict(0, 64, 64, 64, 0), 120 + 50 * (64 / 127.5 * 4 - 2), 1e-3);
}

}  // namespace
}  // namespace tarvona
