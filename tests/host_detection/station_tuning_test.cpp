/*
 * Follows a tuning from start to end. begin() opens it and chooses the camera pixels that see the
 * picture, startPattern() opens one phase, measure() takes camera frames until that phase is
 * complete, and finish() turns the phases into a profile. The identifier from begin() ties these
 * steps together, and just one pattern may be open at a time. Frame times are passed in by the
 * tests, so settling, spans and delays are exact and nothing waits in real time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/host_detection/synthetic_station.h"

namespace tarvona {
namespace {

using testing::ShownColour;
using testing::SyntheticStation;

// A mapping that shows the picture in a small square in the frame's centre:
// camera point (x, y) maps to (x - 0.5) * scale + 0.5.
NativeScreenMapping zoomed(double scale) {
    // The offset keeps the centre fixed: 0.5 * scale + 0.5 - 0.5 * scale = 0.5. At scale 2 the
    // picture's edges, 0 and 1, lie at 0.25 and 0.75 of the frame.
    const double h[9] = {scale, 0, 0.5 - 0.5 * scale, 0, scale, 0.5 - 0.5 * scale, 0, 0, 1};
    return *NativeScreenMapping::make(h, 0, 4.0 / 3);
}

TEST(StationTuningBegin, WindowSizeAndBrightness) {
    struct Case {
        const char* name;
        NativeScreenMapping mapping;
        int width, height;
        double brightness;
        bool opens;
    };
    // 200 x 150 frame; the window covers 1/scale of each axis. At scale 2.1
    // about 95 x 70 = 6650 pixels; at 3.2 about 62 x 45, below 4096.
    const std::vector<Case> cases{
        {"identity", SyntheticStation::identity(), 200, 150, 1, true},
        {"brightness 0.2", SyntheticStation::identity(), 200, 150, 0.2, true},
        {"brightness 0.19", SyntheticStation::identity(), 200, 150, 0.19, false},
        {"brightness 1.01", SyntheticStation::identity(), 200, 150, 1.01, false},
        {"brightness NaN", SyntheticStation::identity(), 200, 150, std::nan(""), false},
        {"window above 4096", zoomed(2.1), 200, 150, 1, true},
        {"window below 4096", zoomed(3.2), 200, 150, 1, false},
        {"no size", SyntheticStation::identity(), 0, 150, 1, false},
        {"too large", SyntheticStation::identity(), 4000, 3000, 1, false},
    };
    for (const Case& c : cases) {
        StationVision station([] { return 0.0; });
        // Set beforehand to show that begin() takes the station out of force even when it refuses
        // to open a tuning.
        station.active = true;
        const auto id = station.begin(c.mapping, c.width, c.height, c.brightness);
        EXPECT_EQ(id.has_value(), c.opens) << c.name;
        EXPECT_FALSE(station.active) << c.name;
        if (c.opens) {
            EXPECT_EQ(id->size(), 36U) << c.name;
            EXPECT_EQ(station.reason, "Pomiar plansz") << c.name;
            EXPECT_GE(station.roi.size(), 4096U) << c.name;
            // The window is kept as a list in ascending order.
            EXPECT_TRUE(std::is_sorted(station.roi.begin(), station.roi.end())) << c.name;
        } else {
            EXPECT_TRUE(station.roi.empty()) << c.name;
            // A refusal also leaves no frame size and no window behind.
            EXPECT_EQ(station.width, 0) << c.name;
        }
    }
}

TEST(StationTuningBegin, WindowPixelsCarryTheirPicturePositionAndTile) {
    StationVision station([] { return 0.0; });
    ASSERT_TRUE(station.begin(SyntheticStation::identity(), 240, 160, 1));
    // Column 2 of 240 maps to 0.0083, outside the 0.015 margin.
    EXPECT_EQ(station.tile[2], -1);
    // Pixels outside the window are marked with -1 in the position as well as in the tile.
    EXPECT_EQ(station.u[2], -1.0F);
    // (120, 80) is the centre: row 8, column 12.
    const int centre = 80 * 240 + 120;
    // The tiles form 16 rows of 24, numbered row by row, so the centre falls in tile 8 * 24 + 12 =
    // 204.
    EXPECT_EQ(station.tile[centre], 8 * 24 + 12);
    EXPECT_FLOAT_EQ(station.u[centre], 0.5F);
    // Row 157 maps to 0.981, beyond the lower margin of 0.975.
    EXPECT_EQ(station.tile[157 * 240 + 120], -1);
}

// startPattern() returns a message when it refuses and nothing when it accepts. The limits lie at
// 2 s between rendering and now, in either direction, and at brightness 0.2.
TEST(StationTuningPattern, StaleRequestsAreRefused) {
    SyntheticStation s;
    const auto id = s.station.begin(SyntheticStation::identity(), s.width, s.height, 1);
    ASSERT_TRUE(id);
    struct Case {
        const char* name;
        std::string id;
        std::string phase;
        std::vector<double> rgb;
        double renderedOffset;
        double brightness;
    };
    const std::vector<Case> refused{
        {"other id", "x", "white", {1, 1, 1}, 0, 1},
        {"unknown phase", *id, "purple", {1, 0, 1}, 0, 1},
        {"two channels", *id, "white", {1, 1}, 0, 1},
        {"channel above 1", *id, "white", {1, 1.2, 1}, 0, 1},
        {"rendered 2 s before", *id, "white", {1, 1, 1}, -2, 1},
        {"rendered 2 s after", *id, "white", {1, 1, 1}, 2, 1},
        {"brightness 0.19", *id, "white", {1, 1, 1}, 0, 0.19},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(s.station.startPattern(c.id, c.phase, c.rgb, s.now + c.renderedOffset, c.brightness),
                  "Nieaktualny pomiar planszy.")
            << c.name;
        // A refused request must not leave a phase open, or it would block the valid one that
        // follows.
        EXPECT_FALSE(s.station.phase) << c.name;
    }
    // Accepted, as 1.99 s is just within the limit. The next request is valid in itself and is
    // refused because the white phase is still open.
    EXPECT_FALSE(s.station.startPattern(*id, "white", {1, 1, 1}, s.now - 1.99, 1));
    EXPECT_EQ(s.station.startPattern(*id, "black", {0, 0, 0}, s.now, 1), "Nieaktualny pomiar planszy.");
}

TEST(StationTuningPattern, SettleTimeFramesAndSpan) {
    SyntheticStation s;
    const auto id = s.station.begin(SyntheticStation::identity(), s.width, s.height, 1);
    const auto grey = [](double, double) { return ShownColour{128, 128, 128}; };
    struct Case {
        const char* phase;
        // Seconds after rendering before frames count. A frame exactly at this time is already the
        // first one counted.
        double settle;
        double interval;  // between frames
        int framesToComplete;
    };
    // A phase needs both 12 frames and a span of 0.35 s. At 0.02 s apart, 18 intervals give 0.36 s
    // and 17 only 0.34 s, so it takes 19 frames.
    const std::vector<Case> cases{
        {"white", 1.2, 0.05, 12},   // 12 frames over 0.55 s
        {"black", 0.65, 0.05, 12},
        {"gray50", 0.65, 0.02, 19},  // 12 frames span only 0.22 s: it waits for 0.35 s
    };
    for (const Case& c : cases) {
        const double renderedAt = s.now;
        ASSERT_FALSE(s.station.startPattern(*id, c.phase, {0.5, 0.5, 0.5}, renderedAt, 1)) << c.phase;
        // Frames before the settle time are not accumulated.
        for (double t = renderedAt + 0.01; t < renderedAt + c.settle - 1e-9; t += 0.1)
            EXPECT_FALSE(s.station.measure(s.capture(grey), t)) << c.phase;
        EXPECT_EQ(s.station.phase->frames, 0) << c.phase;
        std::optional<Json> result;
        int frames = 0;
        // The limit of 40 ends the loop if a phase never completes; the assertion below then
        // reports it.
        while (!result && frames < 40) {
            // The time goes straight to measure(), so s.now stays at the moment of rendering until
            // the end of the case.
            const double t = renderedAt + c.settle + frames * c.interval;
            frames += 1;
            result = s.station.measure(s.capture(grey), t);
        }
        ASSERT_TRUE(result) << c.phase;
        EXPECT_EQ(frames, c.framesToComplete) << c.phase;
        EXPECT_EQ((*result)["frames"], c.framesToComplete) << c.phase;
        EXPECT_EQ((*result)["ok"], true) << c.phase;
        // Three channel means for each of the 384 tiles, but one pixel count per tile.
        EXPECT_EQ((*result)["mean"].size(), 1152U);
        EXPECT_EQ((*result)["counts"].size(), 384U);
        EXPECT_NEAR((*result)["fps"].get<double>(), 1 / c.interval, 1e-3) << c.phase;
        EXPECT_NEAR((*result)["mean"][0].get<double>(), SyntheticStation::response({128, 128, 128})[0], 1.0);
        EXPECT_LE((*result)["range"][0].get<double>(), 4.0);
        // Completing a phase closes it and files its result under its name, which frees the
        // station for the next pattern.
        EXPECT_FALSE(s.station.phase);
        EXPECT_TRUE(s.station.phases.contains(c.phase));
        // Moves past all frame times used so far, since frames not newer than the last one are
        // ignored.
        s.now = renderedAt + 5;
    }
}

TEST(StationTuningPattern, FramesAtOrBeforeTheLastAreIgnored) {
    SyntheticStation s;
    const auto id = s.station.begin(SyntheticStation::identity(), s.width, s.height, 1);
    ASSERT_FALSE(s.station.startPattern(*id, "black", {0, 0, 0}, s.now, 1));
    const auto dark = [](double, double) { return ShownColour{0, 0, 0}; };
    // One second is past the settle time of 0.65 s, so this frame counts. The repeated time and
    // the earlier one must change neither the counters nor the first time.
    EXPECT_FALSE(s.station.measure(s.capture(dark), s.now + 1));
    EXPECT_FALSE(s.station.measure(s.capture(dark), s.now + 1));
    EXPECT_FALSE(s.station.measure(s.capture(dark), s.now + 0.9));
    EXPECT_EQ(s.station.frameCount, 1);
    EXPECT_EQ(s.station.phase->frames, 1);
    EXPECT_EQ(s.station.firstTime, s.now + 1);
}

TEST(StationTuningPattern, ChangedFrameSizeDropsThePattern) {
    SyntheticStation s;
    const auto id = s.station.begin(SyntheticStation::identity(), s.width, s.height, 1);
    ASSERT_FALSE(s.station.startPattern(*id, "black", {0, 0, 0}, s.now, 1));
    const std::vector<std::uint8_t> bytes(64 * 48 * 4, 0);
    const auto result = s.station.measure(BgraFrame{bytes.data(), bytes.size(), 64, 48, 256}, s.now + 1);
    // The failure is reported at once, without waiting for the phase to fill. Only the pattern is
    // dropped: the transaction stays open, so the same phase can be started again with the same
    // identifier.
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (Json{{"ok", false}, {"status", "Rozdzielczość kamery zmieniła się podczas strojenia."}}));
    EXPECT_FALSE(s.station.phase);
    EXPECT_TRUE(s.station.transaction);
    // A short buffer of the tuned size is ignored.
    ASSERT_FALSE(s.station.startPattern(*id, "black", {0, 0, 0}, s.now, 1));
    // The size is claimed to be right but the buffer is too small. That gives no result at all,
    // and the frame is not counted.
    EXPECT_FALSE(s.station.measure(BgraFrame{bytes.data(), bytes.size(), s.width, s.height, 4 * s.width}, s.now + 1));
    EXPECT_EQ(s.station.frameCount, 0);
}

TEST(StationTuningPattern, DelayIsMeasuredOnlyAfterABaselineAndBelow08s) {
    SyntheticStation s;
    const auto id = s.station.begin(SyntheticStation::identity(), s.width, s.height, 1);
    ASSERT_TRUE(s.measurePhase(*id, "black", 1));
    EXPECT_TRUE(s.station.delays.empty());  // the first pattern has no baseline
    s.now += 1;
    ASSERT_TRUE(s.measurePhase(*id, "white", 1));
    // The change from black to white gives the first delay, since the black phase now serves as
    // the baseline.
    ASSERT_EQ(s.station.delays.size(), 1U);
    EXPECT_NEAR(s.station.delays[0], 0.1, 1e-5);  // the first frame at or after 0.09 s
    s.now += 1;
    // checkWhite looks the same as the white before it, so there is no change to time and no delay
    // is added.
    ASSERT_TRUE(s.measurePhase(*id, "checkWhite", 1));
    EXPECT_EQ(s.station.delays.size(), 1U);  // no change from white
}

TEST(StationTuning, TenSyntheticPatternsPassAndTheTablePredictsWhiteAndBlack) {
    // The lower brightness checks that the table is scaled to what the projector really shows, not
    // to full white.
    for (const double brightness : {1.0, 0.6}) {
        SyntheticStation s;
        const Json profile = s.tune(brightness);
        ASSERT_EQ(profile["ok"], true) << profile.dump();
        EXPECT_EQ(profile["status"], "Automatyczne strojenie zakończone.");
        EXPECT_EQ(profile.size(), 14U);
        EXPECT_EQ(profile["phases"].size(), 10U);
        EXPECT_EQ(profile["delayMeasured"], true);
        // Matches the 0.1 s found for a single change of pattern, now taken over the whole tuning.
        EXPECT_NEAR(profile["delayMs"].get<double>(), 100, 1e-2);
        EXPECT_NEAR(profile["fps"].get<double>(), 30, 0.5);
        EXPECT_LT(profile["noise95"].get<double>(), 3);
        EXPECT_TRUE(s.station.active);
        EXPECT_FALSE(s.station.transaction);
        EXPECT_EQ(s.station.reason, "Oczekiwanie na obraz sceny");
        EXPECT_EQ(s.station.lastProfile, profile);
        // 384 tiles * 3 primaries * 256 levels * 3 channels.
        ASSERT_EQ(s.station.lut.size(), 884'736U);

        // The first whole level at or above the brightness limit, about 153 for 0.6. From there on
        // the prediction stays at white, so this level and 255 must give the same value.
        const int top = static_cast<int>(std::ceil(brightness * 255));
        const auto white = SyntheticStation::response({brightness * 255, brightness * 255, brightness * 255});
        const auto black = SyntheticStation::response({0, 0, 0});
        // A mix of red and green that none of the plain phases shows, so its prediction has to be
        // put together from the primaries; it gets a wider tolerance than white and black.
        const auto orange = SyntheticStation::response({brightness * 200, brightness * 100, 0});
        for (int t : {0, 100, 383}) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(s.station.predict(t, top, top, top, c), white[c], 1.5) << t << " " << c;
                EXPECT_NEAR(s.station.predict(t, 255, 255, 255, c), white[c], 1.5) << t << " " << c;
                EXPECT_NEAR(s.station.predict(t, 0, 0, 0, c), black[c], 1.5) << t << " " << c;
                EXPECT_NEAR(s.station.predict(t, static_cast<int>(brightness * 200), static_cast<int>(brightness * 100), 0, c),
                            orange[c], 3)
                    << t << " " << c;
            }
        }
    }
}

TEST(StationTuning, CancelledTuningLeavesTheKeptFields) {
    SyntheticStation s;
    ASSERT_EQ(s.tune()["ok"], true);
    const double delay = s.station.delay;
    // A copy, so that the comparison after clear() is with the values from before it.
    const auto noise = s.station.noise;
    // Drops what would make the station usable, the table and the phases, and takes it out of
    // force. The measured delay and noise survive.
    s.station.clear();
    EXPECT_FALSE(s.station.active);
    EXPECT_TRUE(s.station.lut.empty());
    EXPECT_TRUE(s.station.phases.empty());
    EXPECT_EQ(s.station.reason, "Wykonaj automatyczne strojenie stanowiska");
    EXPECT_EQ(s.station.delay, delay);
    EXPECT_EQ(s.station.noise, noise);
    // With no tuning open and no phases left, any identifier gets the refusal for unfinished
    // measurements.
    EXPECT_EQ(s.station.finish("anything")["status"], "Nie ukończono wszystkich pomiarów plansz.");
}

}  // namespace
}  // namespace tarvona
