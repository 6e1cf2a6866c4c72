/*
 * Checks the diagnostics reports that the bridge sends once a second while a screen mapping is
 * set. Each test configures the detector, sets the mapping and then delivers an exact number of
 * synthetic frames; the clock moves only with those frames, so their number decides how many
 * reports are due. The reports are read back from the events that the application side has
 * collected. Setting the mapping starts the report window, so frames delivered before it bring no
 * report nearer.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <algorithm>

#include "tests/host_diagnostics/synthetic_camera_road.h"

namespace tarvona::host {
namespace {

// Frames 1/32 s apart, so that a second is exactly 32 frames.
class LaserDiagnosticsRoad : public testing::SyntheticCameraRoad {
protected:
    // A power of two makes every frame time exact in binary, so frame index 32 reads exactly 1.0
    // s. With 1/30 a rounding error could move a report by one frame.
    LaserDiagnosticsRoad() { secondsPerFrame = 1.0 / 32; }

    // Gives the arguments of all reports since the test began, in the order they were collected.
    // Nothing clears them, so the tests compare running totals: 1, then 2, then 3.
    std::vector<ChannelValue> reports() const {
        std::vector<ChannelValue> found;
        for (const auto& event : app.eventsOf("laserDiagnostics")) {
            EXPECT_TRUE(event.onMainThread);
            found.push_back(event.arguments);
        }
        return found;
    }
    // Returned by value, because the list it is taken from lives only in this call. With no report
    // yet it gives a default value.
    ChannelValue lastReport() const {
        const auto all = reports();
        return all.empty() ? ChannelValue() : all.back();
    }
};

// The keys come in the map's own order, so comparing them with a list checks the order as well as
// the names. A value that is not a map gives an empty list.
std::vector<std::string> keysOf(const ChannelValue& map) {
    std::vector<std::string> keys;
    if (map.asMap()) {
        for (const auto& entry : *map.asMap()) keys.push_back(entry.first);
    }
    return keys;
}

TEST_F(LaserDiagnosticsRoad, ReportsOnceASecondOnlyWhileAMappingIsSet) {
    configure();
    deliver(64);  // two seconds without a mapping
    EXPECT_TRUE(reports().empty());

    // The clock still reads frame index 63 here. After 31 more frames it reads index 94, 31/32 s
    // later; the next frame makes the full second.
    setMapping();
    deliver(31);
    EXPECT_TRUE(reports().empty());
    deliver(1);  // one second after the mapping
    ASSERT_EQ(reports().size(), 1u);
    const ChannelValue first = lastReport();
    EXPECT_EQ(*first.find("fps"), ChannelValue(32.0));
    // The counts per reason must add up to the 32 frames of the window, whatever the reasons are.
    std::int64_t counted = 0;
    for (const auto& entry : *first.find("reasons")->asMap()) counted += *entry.second.asInt();
    EXPECT_EQ(counted, 32);

    deliver(32);
    EXPECT_EQ(reports().size(), 2u);

    // A new mapping restarts the window: no report 32 frames after the last one.
    deliver(20);
    // Had the old window gone on, its report would have come 12 frames from here (20 + 12 = 32),
    // well within the 31 that follow.
    setMapping();
    deliver(31);
    EXPECT_EQ(reports().size(), 2u);
    deliver(1);
    ASSERT_EQ(reports().size(), 3u);
    EXPECT_EQ(*lastReport().find("fps"), ChannelValue(32.0));

    // An empty mapping stops detection and the reports with it.
    ASSERT_EQ(app.value("setScreenMapping", ChannelValue::map({})), ChannelValue(true));
    deliver(64);
    EXPECT_EQ(reports().size(), 3u);
}

TEST_F(LaserDiagnosticsRoad, TheLocalDetectorsReportLeavesTheReferenceTrackerAlone) {
    configure({{"minArea", 30}});
    setMapping();
    // Frame indices start at 0, so index 96, three seconds in, is reached only by the 97th frame.
    deliver(97);  // the five pulses come at frames 30..80; reports at frames 32, 64 and 96
    ASSERT_EQ(reports().size(), 3u);
    const ChannelValue report = lastReport();
    EXPECT_EQ(keysOf(report), (std::vector<std::string>{"fps", "brightPixels", "redPixels", "relativePixels", "area",
                                                        "candidates", "minArea", "exposure", "lighting", "automatic",
                                                        "modelTrusted", "modelStatus", "experiment", "modelError",
                                                        "reasons"}));
    // The configured 30 does not show here: with the local detector selected, the report gives 16
    // instead.
    EXPECT_EQ(*report.find("minArea"), ChannelValue(16));
    EXPECT_EQ(*report.find("exposure"), ChannelValue("sterowana przez kamerę"));
    EXPECT_EQ(*report.find("automatic"), ChannelValue(false));
    EXPECT_EQ(*report.find("modelTrusted"), ChannelValue(true));
    // The reference tracker never ran: its counts stay 0.
    EXPECT_EQ(*report.find("brightPixels"), ChannelValue(0));

    const ChannelValue& lighting = *report.find("lighting");
    EXPECT_EQ(keysOf(lighting), (std::vector<std::string>{"samples", "red95", "clippedFraction", "shiftMax"}));
    EXPECT_GT(*lighting.find("samples")->asInt(), 20);
    EXPECT_GT(*lighting.find("red95")->asInt(), 0);

    const ChannelValue& experiment = *report.find("experiment");
    EXPECT_EQ(keysOf(experiment).size(), 15u);
    EXPECT_EQ(*experiment.find("selected"), ChannelValue("local"));
    EXPECT_EQ(*experiment.find("referenceReason"), ChannelValue("start"));
    EXPECT_EQ(*experiment.find("referencePulses"), ChannelValue(0));
    // Pulses are counted over the whole run, not per report window: all five show up in the third
    // report.
    EXPECT_EQ(*experiment.find("localPulses"), ChannelValue(pulseCount));
    EXPECT_EQ(*experiment.find("localReady"), ChannelValue(true));
    EXPECT_EQ(*experiment.find("exposureControl"), ChannelValue(false));
    // The last candidate was the fifth pulse, about half a second before.
    EXPECT_TRUE(experiment.find("candidateX")->isReal());
    // The fifth pulse begins at frame index 78 and this report comes at index 96, so the age is at
    // most 18/32 = 0.56 s. The bound leaves room for the pulse lasting a few frames.
    EXPECT_GT(*experiment.find("candidateAgeSeconds")->asNumber(), 0.3);
    EXPECT_GT(*experiment.find("candidateArea")->asInt(), 16);
    // One hit for each pulse, although a pulse may be visible in several frames.
    EXPECT_EQ(app.eventsOf("laserHit").size(), static_cast<std::size_t>(pulseCount));
}

TEST_F(LaserDiagnosticsRoad, TheReferenceTrackerReportsItsOwnMinimumAreaAndTheStation) {
    configure({{"minArea", 30}});
    setMapping();
    // Switching the detector after the mapping leaves the mapping in force: the first report still
    // comes at frame index 32.
    ASSERT_EQ(app.value("setLaserExperiment", ChannelValue::map({{"mode", "reference"}})), ChannelValue(true));
    deliver(33);
    ASSERT_EQ(reports().size(), 1u);
    const ChannelValue report = lastReport();
    EXPECT_EQ(*report.find("minArea"), ChannelValue(30));
    EXPECT_EQ(*report.find("modelTrusted"), ChannelValue(false));
    // The station's word, not the local detector's: no tuning ran.
    const std::vector<ChannelValue> untuned{ChannelValue(StationVision::noProfile), ChannelValue(StationVision::notTuned),
                                            ChannelValue(StationVision::cleared)};
    EXPECT_NE(std::find(untuned.begin(), untuned.end(), *report.find("modelStatus")), untuned.end());
    const ChannelValue& experiment = *report.find("experiment");
    EXPECT_EQ(*experiment.find("selected"), ChannelValue("reference"));
    // "start" is what the reference tracker reports before it has run, so another reason shows
    // that it has looked at frames.
    EXPECT_NE(*experiment.find("referenceReason"), ChannelValue("start"));
    // The local detector did not run: no candidate, in the integer forms.
    EXPECT_EQ(*experiment.find("candidateX"), ChannelValue(-1));
    EXPECT_EQ(*experiment.find("candidateAgeSeconds"), ChannelValue(-1));
}

TEST_F(LaserDiagnosticsRoad, TheSignalPreviewAddsTheEvidencePictureAsGreyPng) {
    configure();
    setMapping();
    ASSERT_EQ(app.value("setLaserExperiment", ChannelValue::map({{"mode", "local"}, {"preview", true}})),
              ChannelValue(true));
    deliver(33);
    ASSERT_EQ(reports().size(), 1u);
    // The references and the PNG pointer below point into this copy, so it has to live until the
    // end of the test.
    const ChannelValue report = lastReport();
    const ChannelValue& experiment = *report.find("experiment");
    // The preview adds three keys to the usual 15: the picture, its width and its height.
    EXPECT_EQ(keysOf(experiment).size(), 18u);
    const ChannelValue::Bytes* png = experiment.find("maskPng")->asBytes();
    ASSERT_NE(png, nullptr);
    // The format is named, so bytes in another picture format fail to load rather than being
    // recognised by their content.
    const QImage mask = QImage::fromData(QByteArray(reinterpret_cast<const char*>(png->data()),
                                                    static_cast<qsizetype>(png->size())),
                                         "PNG");
    ASSERT_FALSE(mask.isNull());
    EXPECT_EQ(mask.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(*experiment.find("maskWidth"), ChannelValue(mask.width()));
    EXPECT_EQ(*experiment.find("maskHeight"), ChannelValue(mask.height()));
    EXPECT_GT(mask.width(), 0);
}

}  // namespace
}  // namespace tarvona::host
