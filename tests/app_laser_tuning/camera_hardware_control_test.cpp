/*
 * Checks how a camera control is read from a channel map, snapped to its grid, placed on a slider
 * and written out as text. The parse tests start from a map as the channel would deliver it, while
 * the others fill the fields directly and so skip the checks of parse.
 */
#include <gtest/gtest.h>

#include "app/calibration/camera_hardware_control.h"

namespace tarvona {
namespace {

// Builds a complete, writable control, so that a refused parse comes from the one argument a test
// has spoiled.
ChannelValue controlMap(const char* kind, ChannelValue value, ChannelValue min, ChannelValue max, ChannelValue step) {
    return ChannelValue::map({{"id", "gain"}, {"label", "Wzmocnienie"}, {"kind", kind}, {"value", value},
                              {"min", min}, {"max", max}, {"step", step}, {"writable", true}});
}

CameraHardwareControl range(std::int64_t min, std::int64_t max, std::int64_t step, bool log = false) {
    CameraHardwareControl c;
    c.id = "exposure";
    c.kind = "range";
    c.min = min;
    c.max = max;
    c.step = step;
    c.logScale = log;
    return c;
}

TEST(CameraHardwareControl, ParseRefusesInvalidAndAcceptsWholeReals) {
    // A real number is accepted when it is whole, so 5.0 passes and 5.5 does not. The refusals
    // after it are a step of zero, a value above the maximum and an unknown kind.
    EXPECT_TRUE(CameraHardwareControl::parse(controlMap("range", 5.0, 0, 10, 1)));
    EXPECT_FALSE(CameraHardwareControl::parse(controlMap("range", 5.5, 0, 10, 1)));
    EXPECT_FALSE(CameraHardwareControl::parse(controlMap("range", 5, 0, 10, 0)));
    EXPECT_FALSE(CameraHardwareControl::parse(controlMap("range", 11, 0, 10, 1)));
    EXPECT_FALSE(CameraHardwareControl::parse(controlMap("slider", 5, 0, 10, 1)));
    // A choice with a single option offers nothing to choose and is refused.
    auto single = controlMap("choice", 1, 0, 3, 1);
    single.set("options", ChannelValue::List{ChannelValue::map({{"value", 1}, {"label", "ręczny"}})});
    EXPECT_FALSE(CameraHardwareControl::parse(single));
    // Of four options two remain: 9 lies above the maximum of 8, and the second entry for 1
    // replaces the label of the first but keeps its place.
    auto choice = controlMap("choice", 1, 0, 8, 1);
    choice.set("options", ChannelValue::List{ChannelValue::map({{"value", 1}, {"label", "ręczny"}}),
                                             ChannelValue::map({{"value", 2}, {"label", "auto"}}),
                                             ChannelValue::map({{"value", 1}, {"label", "manualny"}}),
                                             ChannelValue::map({{"value", 9}, {"label", "poza"}})});
    choice.set("scale", "log");
    const auto parsed = CameraHardwareControl::parse(choice);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->options.size(), 2u);
    EXPECT_EQ(parsed->options[0].second, "manualny");
    EXPECT_FALSE(parsed->logScale);  // min 0: no logarithmic scale
    EXPECT_TRUE(parsed->accepts(2));
    EXPECT_FALSE(parsed->accepts(3));
}

TEST(CameraHardwareControl, GridAndSlider) {
    // The grid starts at min, so with step 10 its last point is 90, although the maximum is 95.
    // That makes 95 in range but not acceptable, and the tie at 15 goes up to 20.
    const auto grid = range(0, 95, 10);
    EXPECT_EQ(grid.quantize(1000), 90);
    EXPECT_EQ(grid.quantize(94), 90);
    EXPECT_EQ(grid.quantize(-5), 0);
    EXPECT_EQ(grid.quantize(15), 20);
    EXPECT_FALSE(grid.accepts(95));
    const auto log = range(3, 2047, 1, true);
    // Halfway on a logarithmic scale is the geometric mean: the root of 3 × 2047 is about 78.4,
    // which gives 78.
    EXPECT_EQ(log.fromFraction(0.5), 78);
    EXPECT_DOUBLE_EQ(log.fraction(3), 0.0);
    EXPECT_DOUBLE_EQ(log.fraction(5000), 1.0);
    // Not a number falls back to the minimum instead of reaching an integer conversion.
    EXPECT_EQ(range(0, 100, 1).fromFraction(std::nan("")), 0);
}

TEST(CameraHardwareControl, Display) {
    auto c = range(1, 20000, 1);
    c.unit = "exposure100us";
    // The unit is 100 µs, so 333 is 33.3 ms, or about 1/30 s. Values below 10000 are shown as
    // fractions, even 9999, and 0 is shown as the shortest step.
    EXPECT_EQ(c.display(333), "1/30 s");
    EXPECT_EQ(c.display(9999), "1/1 s");
    EXPECT_EQ(c.display(0), "1/10000 s");
    EXPECT_EQ(c.display(10000), "1.00 s");
    EXPECT_EQ(c.display(12345), "1.23 s");
    c.unit = "exposureLog2";
    // The value is an exponent of two: -5 gives 1/32 s and 2 gives 4 s.
    EXPECT_EQ(c.display(-5), "1/32 s");
    EXPECT_EQ(c.display(2), "4 s");
    c.unit = "K";
    EXPECT_EQ(c.display(4600), "4600 K");
    c.unit = "";
    EXPECT_EQ(c.display(7), "7");
}

}  // namespace
}  // namespace tarvona
