/*
 * Checks what the laser diagnostics report, from the raw frame to the finished JSON. Lighting is
 * sampled on a grid inside the projection area, a window gathers frame results and detector times
 * between reports, and laserDiagnosticsPayload joins that window with settings and detector state.
 * The payload tests share a fixture whose fields a test changes before it calls payload(). The
 * exposure text is derived from a V4L2 menu that a fake camera offers.
 */
#include <gtest/gtest.h>

#include <linux/videodev2.h>

#include <set>
#include <string>
#include <vector>

#include "host/camera/camera_exposure_modes.h"
#include "host/diagnostics/core/detection_diagnostics.h"

namespace tarvona {
namespace {

// The matrix only scales: camera point (x, y) goes to (scale * x, scale * y). Scale 1 is the
// identity, and a larger scale leaves less of the camera frame inside the picture.
NativeScreenMapping scaledMapping(double scale, double aspect) {
    const std::vector<double> h{scale, 0, 0, 0, scale, 0, 0, 0, 1};
    return *NativeScreenMapping::make(h, 0, aspect);
}

// A frame whose red byte is `red` everywhere except `columnRed` in one column.
struct RedFrame {
    std::vector<std::uint8_t> bytes;
    // Points into bytes, so it is valid only while this object lives, and a copy of the object
    // would still refer to the bytes of its source.
    BgraFrame frame;
    // The default column -1 matches no x, which gives a frame of one red value.
    RedFrame(int width, int height, int red, int column = -1, int columnRed = 0)
        : bytes(static_cast<std::size_t>(width * height * 4), 0) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bytes[static_cast<std::size_t>((y * width + x) * 4 + 2)] =
                    static_cast<std::uint8_t>(x == column ? columnRed : red);
            }
        }
        frame = {bytes.data(), bytes.size(), width, height, width * 4};
    }
};

TEST(Lighting, SamplesTheGridInsideTheProjectionArea) {
    struct Case {
        const char* name;
        int width;
        int height;
        double scale;  // 2 maps only the top-left quarter of the camera into the picture
        int column;    // the column of red 250
        std::int64_t samples;
        int red95;
        double clippedFraction;
    };
    // With scale 2 in the second case, columns 4 and 16 of 40 map to about 0.2 and 0.8, while 28
    // maps to 1.4 and falls outside. Of the rows only 4 of 30 stays inside, so two samples remain,
    // both 100. Frames four pixels high or wide end at index 3, before the first grid position,
    // and give zeros.
    const std::vector<Case> cases{
        // Grid columns 4, 16, 28 and rows 4, 16, 28: nine samples, three of them clipped.
        {"whole frame", 40, 30, 1, 28, 9, 250, 3.0 / 9},
        {"clipped column outside", 40, 30, 2, 28, 2, 100, 0},
        {"four pixels high", 40, 4, 1, 4, 0, 0, 0},
        {"four pixels wide", 4, 40, 1, 4, 0, 0, 0},
        {"nothing maps", 40, 30, 1000, 28, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RedFrame frame(c.width, c.height, 100, c.column, 250);
        const LightingReading reading =
            measureLighting(frame.frame, scaledMapping(c.scale, static_cast<double>(c.width) / c.height));
        EXPECT_EQ(reading.samples, c.samples);
        EXPECT_EQ(reading.red95, c.red95);
        EXPECT_DOUBLE_EQ(reading.clippedFraction, c.clippedFraction);
    }
}

TEST(Lighting, Red95IsTheAscendingValueAtNinetyFivePercent) {
    EXPECT_EQ(ninetyFifthPercentile(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(ninetyFifthPercentile(std::vector<int>{7}), 7);
    // 21 values: position 20 * 95 / 100 = 19, the second largest.
    std::vector<double> values;
    // Filled from 21 down to 1, so the result is right only if the function orders the values
    // itself.
    for (int i = 21; i >= 1; --i) values.push_back(i);
    EXPECT_EQ(ninetyFifthPercentile(values), 20.0);
    // 20 values: position 19 * 95 / 100 = 18.
    values.pop_back();
    // The value 1 was at the back and is gone; in 2..21 position 18 holds 20.
    EXPECT_EQ(ninetyFifthPercentile(values), 20.0);
    // Removes 21, the largest. The 19 values 2..20 give position 18 * 95 / 100 = 17, which holds
    // 19.
    values.erase(values.begin());
    EXPECT_EQ(ninetyFifthPercentile(values), 19.0);
}

LaserFrameResult frameResult(std::string_view reason, int largestArea, bool spot) {
    LaserFrameResult result;
    result.reason = reason;
    result.largestArea = largestArea;
    // The spot takes largestArea as its own area; without a spot the result counts as a frame but
    // not as a hit.
    if (spot) result.spot = LaserSpot{0.5, 0.5, largestArea, 250, 40, 40};
    return result;
}

TEST(DiagnosticsWindow, CountsFramesAndRestartsByReportOrByMapping) {
    const LaserSpotTracker tracker;
    DetectionDiagnosticsWindow window(10.0);
    window.add(frameResult("Oczekiwanie na obraz", 3, false), tracker, 2.0);
    window.add(frameResult("ok", 40, true), tracker, 5.0);
    window.add(frameResult("ok", 12, true), tracker, 1.0);
    EXPECT_EQ(window.frames(), 3);
    // The area is the largest of the window, not the latest: 3, 40 and 12 give 40.
    EXPECT_EQ(window.area(), 40);
    EXPECT_EQ(window.hits(), 2);
    EXPECT_EQ(window.reasons(), (std::map<std::string, std::int64_t>{{"Oczekiwanie na obraz", 1}, {"ok", 2}}));
    EXPECT_EQ(window.detectorTimes(), (std::vector<double>{2.0, 5.0, 1.0}));
    // A report is due one full second after the start at 10.0, with the limit itself included.
    EXPECT_FALSE(window.due(10.999));
    EXPECT_TRUE(window.due(11.0));

    // A new mapping: the counters start again, the times stay for the next report.
    window.restartKeepingTimes(11.5);
    EXPECT_EQ(window.start(), 11.5);
    EXPECT_EQ(window.frames(), 0);
    EXPECT_EQ(window.area(), 0);
    EXPECT_EQ(window.hits(), 0);
    EXPECT_TRUE(window.reasons().empty());
    EXPECT_EQ(window.detectorTimes().size(), 3u);
    // Only 0.5 s have passed since the new start at 11.5, although the first start is 2 s back.
    EXPECT_FALSE(window.due(12.0));

    window.add(frameResult("ok", 1, false), tracker, 4.0);
    // A restart after a report clears the times too, both the three kept ones and the one just
    // added.
    window.restart(12.5);
    EXPECT_EQ(window.frames(), 0);
    EXPECT_TRUE(window.detectorTimes().empty());
}

// Lists the keys in the order the map yields them. Comparing two maps for equality would not show
// which key is out of place.
std::vector<std::string> keysOf(const Json& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map.items()) keys.push_back(key);
    return keys;
}

class Payload : public ::testing::Test {
protected:
    // Builds the state anew from the fixture's fields on each call, so a test can change settings
    // or detectors between two calls. Elapsed time and lighting are fixed.
    Json payload(std::optional<EvidenceMask> mask = std::nullopt,
                 std::optional<CameraExposureModes> exposure = std::nullopt) {
        const LaserDiagnosticsState state{.elapsedSeconds = 1.25,
                                          .capturedAt = 100.0,
                                          .lighting = {12, 240, 0.25},
                                          .exposure = exposure,
                                          .settings = settings,
                                          .experiment = experiment,
                                          .detectors = detectors,
                                          .mask = std::move(mask)};
        return laserDiagnosticsPayload(window, state);
    }

    LaserDetectorSettings settings;
    LaserExperiment experiment;
    LaserDetectors detectors;
    DetectionDiagnosticsWindow window{0.0};
};

TEST_F(Payload, HoldsItsKeysInOrderWithTheIntegerFormsOfMissingValues) {
    window.add(frameResult("ok", 9, true), detectors.spotTracker, 3.0);
    const Json p = payload();
    EXPECT_EQ(keysOf(p), (std::vector<std::string>{"fps", "brightPixels", "redPixels", "relativePixels", "area",
                                                   "candidates", "minArea", "exposure", "lighting", "automatic",
                                                   "modelTrusted", "modelStatus", "experiment", "modelError",
                                                   "reasons"}));
    // One frame in 1.25 s gives 0.8 frames per second.
    EXPECT_DOUBLE_EQ(p["fps"].get<double>(), 1 / 1.25);
    EXPECT_EQ(p["candidates"], 1);
    EXPECT_EQ(p["area"], 9);
    EXPECT_EQ(p["lighting"], (Json{{"samples", 12}, {"red95", 240}, {"clippedFraction", 0.25}, {"shiftMax", 0}}));
    EXPECT_EQ(p["reasons"], (Json{{"ok", 1}}));
    EXPECT_EQ(p["exposure"], "sterowana przez kamerę");
    EXPECT_EQ(p["automatic"], false);
    // JSON numbers compare equal across integer and real, so 0 == 0.0 holds and a value check
    // alone would miss a changed form. The form therefore has its own checks, here and below.
    EXPECT_TRUE(p["modelError"].is_number_float());

    const Json& e = p["experiment"];
    EXPECT_EQ(keysOf(e), (std::vector<std::string>{"selected", "compare", "referencePulses", "localPulses",
                                                   "referenceReason", "localReason", "localReady",
                                                   "candidateAgeSeconds", "candidateArea", "candidateX",
                                                   "candidateY", "p95Ms", "maxMs", "exposureControl",
                                                   "exposureReadbackAvailable"}));
    EXPECT_EQ(e["selected"], "local");
    EXPECT_EQ(e["referenceReason"], "start");
    // Without a candidate: the integer -1 and 0, not reals.
    for (const char* key : {"candidateAgeSeconds", "candidateX", "candidateY"}) {
        EXPECT_TRUE(e[key].is_number_integer()) << key;
        EXPECT_EQ(e[key], -1) << key;
    }
    EXPECT_EQ(e["candidateArea"], 0);
    EXPECT_TRUE(e["p95Ms"].is_number_float());
    // With a single time in the window, the 95th percentile and the maximum are both that time.
    EXPECT_EQ(e["p95Ms"], 3.0);
    EXPECT_EQ(e["maxMs"], 3.0);
    EXPECT_EQ(e["exposureControl"], false);
    EXPECT_EQ(e["exposureReadbackAvailable"], false);
}

// With no times the percentile has no value and becomes the integer 0, while the maximum stays a
// real 0. Once the window holds a time, as in the test above, p95Ms is a real.
TEST_F(Payload, AnEmptyWindowReportsZeroTimesAsTheyAreGiven) {
    const Json e = payload()["experiment"];
    EXPECT_TRUE(e["p95Ms"].is_number_integer());
    EXPECT_EQ(e["p95Ms"], 0);
    EXPECT_TRUE(e["maxMs"].is_number_float());
    EXPECT_EQ(payload()["fps"], 0.0);
}

TEST_F(Payload, TheSelectedDetectorDecidesMinimumAreaAndModelFields) {
    settings.minArea = 30;
    detectors.stationVision.trusted = true;
    detectors.stationVision.reason = StationVision::tuned;
    detectors.stationVision.fitError = 0.5;
    struct Case {
        bool local;
        int backgroundFrames;
        int minArea;
        bool trusted;
        std::string status;
    };
    // The station is set as trusted throughout, yet the local detector reports its own minimum
    // area of 16 and its own waiting status. For the reference detector the area comes from the
    // settings, and trust also needs the background: 44 frames are too few, 45 are enough.
    const std::vector<Case> cases{
        {true, 100, 16, false, std::string(LocalLaserDetector::waitingForPicture)},
        {false, 44, 30, false, std::string(StationVision::tuned)},
        {false, 45, 30, true, std::string(StationVision::tuned)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local ? "local" : "reference");
        experiment.localSelected = c.local;
        detectors.stationVision.backgroundFrames = c.backgroundFrames;
        const Json p = payload();
        EXPECT_EQ(p["minArea"], c.minArea);
        EXPECT_EQ(p["modelTrusted"], c.trusted);
        EXPECT_EQ(p["modelStatus"], c.status);
        // The fit error comes from the station whichever detector is selected.
        EXPECT_EQ(p["modelError"], 0.5);
        EXPECT_EQ(p["experiment"]["selected"], c.local ? "local" : "reference");
    }
}

TEST_F(Payload, TheMaskComesAsBytesWithItsSize) {
    const Json e = payload(EvidenceMask{{1, 2, 3}, 40, 30})["experiment"];
    // The 15 keys of a payload without a mask, plus maskPng, maskWidth and maskHeight.
    ASSERT_EQ(e.size(), 18u);
    EXPECT_TRUE(e["maskPng"].is_binary());
    EXPECT_EQ(e["maskPng"].get_binary(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(e["maskWidth"], 40);
    EXPECT_EQ(e["maskHeight"], 30);
}

// The mode controls of a camera by their exposure-auto menu and value.
class FakeModeControls : public host::CameraModeControls {
public:
    // An empty menu stands for a camera without the exposure control. The value is given apart
    // from the menu, so a case can offer modes whose current value cannot be read.
    FakeModeControls(std::set<std::int64_t> menu, std::optional<std::int64_t> value)
        : _menu(std::move(menu)), _value(value) {}
    bool hasControl(std::uint32_t id) override { return id == V4L2_CID_EXPOSURE_AUTO && !_menu.empty(); }
    bool offersMenuItem(std::uint32_t id, std::int64_t item) override {
        return id == V4L2_CID_EXPOSURE_AUTO && _menu.contains(item);
    }
    std::optional<std::int64_t> value(std::uint32_t id) override {
        return id == V4L2_CID_EXPOSURE_AUTO ? _value : std::nullopt;
    }
    // Refuses each write, so the menu and value of a case stay as they were given.
    bool setValue(std::uint32_t, std::int64_t) override { return false; }

private:
    std::set<std::int64_t> _menu;
    std::optional<std::int64_t> _value;
};

TEST(Exposure, TextAndControlFollowTheExposureMenuAndItsValue) {
    constexpr std::int64_t automatic = V4L2_EXPOSURE_AUTO;
    constexpr std::int64_t manual = V4L2_EXPOSURE_MANUAL;
    // In V4L2, aperture priority sets the exposure time automatically and shutter priority leaves
    // it manual. That is why the first reads as automatic below and the second does not.
    constexpr std::int64_t aperture = V4L2_EXPOSURE_APERTURE_PRIORITY;
    constexpr std::int64_t shutter = V4L2_EXPOSURE_SHUTTER_PRIORITY;
    struct Case {
        const char* name;
        std::set<std::int64_t> menu;
        std::optional<std::int64_t> value;
        const char* text;
        bool control;
    };
    // In this table control is true just where the menu offers manual. The text needs more: manual
    // with only shutter priority beside it reads as driven by the camera, even with the value at
    // manual. An unreadable value reads as automatic when the menu has manual and aperture
    // priority.
    const std::vector<Case> cases{
        {"usb camera in aperture priority", {manual, aperture}, aperture, "automatyczna", true},
        {"usb camera set manual", {manual, aperture}, manual, "zablokowana", true},
        {"fully automatic only", {automatic}, automatic, "automatyczna", false},
        {"manual and shutter priority only", {manual, shutter}, manual, "sterowana przez kamerę", true},
        {"no exposure control", {}, std::nullopt, "sterowana przez kamerę", false},
        {"value not readable", {manual, aperture}, std::nullopt, "automatyczna", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeModeControls controls(c.menu, c.value);
        const CameraExposureModes modes = host::cameraExposureModes(controls);
        EXPECT_EQ(exposureText(modes), c.text);
        EXPECT_EQ(modes.lockable, c.control);
    }
    // With no modes at all the text is the same as for a camera without the control.
    EXPECT_EQ(exposureText(std::nullopt), "sterowana przez kamerę");
}

}  // namespace
}  // namespace tarvona
