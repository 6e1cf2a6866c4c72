/*
 * Feeds the engine what a running camera would report, such as hits, detection progress, laser
 * diagnostics, lighting and dropped frames, and checks the state and Polish status texts that
 * result. Hits and progress count only in the right mode: a running test or a board on show. The
 * recording and experiment tests go the other way, with a call to the scripted host whose answer
 * ends the operation. Tests that need hits to land at known places first call recheckIdentity,
 * after which camera and picture coordinates are the same.
 */
#include <QPushButton>
#include <QWidget>
#include <cmath>

#include "tests/app_calibration_settings/engine_fixture.h"

namespace tarvona::testing {
namespace {

using StatusFeedsTest = EngineTest;

TEST_F(StatusFeedsTest, HitTestTakesHitsOnlyWhileItRuns) {
    // False means that the hit was not taken, since no test is running.
    EXPECT_FALSE(engine->acceptTestHit({0.5, 0.5}));
    engine->toggleTest();
    ASSERT_TRUE(engine->testMode());
    // No mapping: the hit belongs to the test but is not counted.
    EXPECT_TRUE(engine->acceptTestHit({0.5, 0.5}));
    EXPECT_FALSE(engine->lastTestHit().has_value());
    EXPECT_EQ(engine->testHits(), 0);
}

TEST_F(StatusFeedsTest, ContrastTestSplitsHitsAtTheMiddle) {
    recheckIdentity();
    engine->toggleTest();
    engine->toggleContrastTest();
    // The middle itself belongs to the right half: 0.5 counts right, 0.4999 counts left.
    EXPECT_TRUE(engine->acceptTestHit({0.5, 0.3}));
    EXPECT_EQ(engine->contrastRightHits(), 1);
    EXPECT_EQ(engine->contrastLeftHits(), 0);
    EXPECT_TRUE(engine->acceptTestHit({0.4999, 0.3}));
    EXPECT_EQ(engine->contrastLeftHits(), 1);
    EXPECT_EQ(engine->testHits(), 2);
    EXPECT_NEAR(engine->lastTestHit()->x, 0.4999, 1e-12);
    // The hit is still taken by the test, but it clears the last hit and leaves the counters at 2.
    EXPECT_TRUE(engine->acceptTestHit({1.2, 0.3}));  // maps outside the picture
    EXPECT_FALSE(engine->lastTestHit().has_value());
    EXPECT_EQ(engine->testHits(), 2);

    engine->toggleContrastTest();  // back to the plain test, counters reset
    EXPECT_EQ(engine->contrastLeftHits() + engine->contrastRightHits() + engine->testHits(), 0);
    // In the plain test a hit at 0.2 raises only the total, though it lies left of the middle.
    engine->acceptTestHit({0.2, 0.3});
    EXPECT_EQ(engine->contrastLeftHits(), 0);
    EXPECT_EQ(engine->testHits(), 1);
}

TEST_F(StatusFeedsTest, AHitOnTheEndButtonCountsAndEndsTheTest) {
    recheckIdentity();
    QWidget window;
    window.resize(1280, 720);
    auto* end = new QPushButton("ZAKOŃCZ TEST", &window);
    // Covers x from 600 to 679 and y from 500 to 539. The window has the size of the engine's
    // viewport, so a fraction times 1280 or 720 gives a window pixel.
    end->setGeometry(600, 500, 80, 40);
    window.show();
    // The engine finds the button through this key, so it has to be attached before a hit can end
    // the test.
    engine->testEndButtonKey().attach(end);
    engine->toggleTest();

    // 680 / 1280 maps to x = 680, one pixel past the last column of the button, so the test goes
    // on.
    EXPECT_TRUE(engine->acceptTestHit({680.0 / 1280, 520.0 / 720}));  // the right edge is outside
    EXPECT_TRUE(engine->testMode());
    // The hit that ends the test is counted before the test stops, so the total is 2. The next one
    // is refused.
    EXPECT_TRUE(engine->acceptTestHit({640.0 / 1280, 520.0 / 720}));
    EXPECT_EQ(engine->testHits(), 2);
    EXPECT_FALSE(engine->testMode());
    EXPECT_FALSE(engine->acceptTestHit({0.5, 0.5}));
}

TEST_F(StatusFeedsTest, DetectionProgressFollowsOnlyTheShownBoard) {
    // Nine markers are enough to get the check board shown. Its detection is left without a
    // scripted answer, because the progress is fed in by hand below.
    host.answer("calibrationMarkers",
                MethodResponse{ChannelValue(ChannelValue::List(9, ChannelValue(ChannelValue::Bytes{1})))});
    writeProfile();
    loadProfile();
    engine->setViewport(QSizeF(1280, 720), 1);
    engine->calibrate({}, {}, CalibrateOptions{.lens = false, .reuse = true});
    showCheckBoard();
    // Progress reports carry the tag of the board they were measured on, and the engine compares
    // it with the board on show.
    const std::string tag = engine->activeBoard()->tag;

    engine->updateDetectionProgress(ChannelValue::map({{"tag", tag},
                                                       {"ready", 7},
                                                       {"missing", ChannelValue::List{3, 8}}}));
    EXPECT_EQ(engine->statusText(), "Stabilne znaczniki: 7/9. Oczekiwanie na punkty: 3, 8. Nie ruszaj kamerą.");
    // With nothing missing the text moves from waiting for points to checking the measurement.
    engine->updateDetectionProgress(ChannelValue::map({{"tag", tag}, {"ready", 9}, {"missing", ChannelValue::List{}}}));
    EXPECT_EQ(engine->statusText(), "Stabilne znaczniki: 9/9. Sprawdzanie pomiaru…");
    // A report for another board is ignored: the line still says 9/9, not 1/9.
    engine->updateDetectionProgress(ChannelValue::map({{"tag", "TVS1A"}, {"ready", 1}}));
    EXPECT_EQ(engine->statusText(), "Stabilne znaczniki: 9/9. Sprawdzanie pomiaru…");
    engine->cancel();
    // The tag is the right one, but after the cancellation no board is on show, so a late report
    // must not overwrite the message.
    engine->updateDetectionProgress(ChannelValue::map({{"tag", tag}, {"ready", 2}}));
    EXPECT_EQ(engine->statusText(), "Kalibracja przerwana. Poprzedni profil pozostał na dysku.");
}

TEST_F(StatusFeedsTest, LaserDiagnosticsBuildTheAnalysisLines) {
    // Diagnostics notify only while the test runs, so it is started before the counter is
    // connected.
    engine->toggleTest();
    int notified = 0;
    QObject::connect(engine.get(), &CameraCalibration::changed, [&] { ++notified; });
    // The rate is rounded to one decimal, 29.94 to 29.9. The motion count is absent from the
    // reasons and reads 0. An area of 0 means there is no spot to describe, so the last rejection
    // stays empty.
    engine->updateLaserDiagnostics(ChannelValue::map(
        {{"fps", 29.94},
         {"exposure", "automatyczna"},
         {"brightPixels", 12},
         {"redPixels", 3},
         {"area", 0},
         {"minArea", 4},
         {"reasons", ChannelValue::map({{"tinyBrightFlicker", 2}, {"globalChange", 0}})},
         {"experiment", ChannelValue::map({{"local", 1}})}}));
    EXPECT_EQ(engine->analysisStatus(),
              "Analiza: 29.9 kl./s • ekspozycja: automatyczna • nowe jasne punkty: 12 • czerwone: 3 • obszar: 0 px "
              "(minimum 4)\nKlatki odrzucone w ostatniej sekundzie: ruch 0, słaby mały błysk 2, zmiana całego obrazu 0.");
    EXPECT_EQ(engine->lastRejection(), "");
    EXPECT_EQ(engine->experimentState(), ChannelValue::map({{"local", 1}}));
    // One report gives one notification, however many of the texts it changes.
    EXPECT_EQ(notified, 1);

    // Missing values are worded differently: rate and exposure become "?", while the bright pixels
    // and the minimum area read "null". A floating-point 5.0 keeps its decimal, unlike the whole
    // number 3 above. The area of 14 now produces the line about the last spot.
    engine->updateLaserDiagnostics(ChannelValue::map({{"area", 14}, {"candidates", 1}, {"redPixels", 5.0}}));
    EXPECT_EQ(engine->analysisStatus(),
              "Analiza: ? kl./s • ekspozycja: ? • nowe jasne punkty: null • czerwone: 5.0 • obszar: 14 px (minimum null)");
    EXPECT_EQ(engine->lastRejection(),
              "Ostatnia plamka: 14 px • zaakceptowane w tej sekundzie: 1 • słabsze czerwone piksele: 0");
    EXPECT_EQ(engine->experimentState(), ChannelValue::map({{"local", 1}}));  // kept without a new map

    engine->toggleTest();  // outside the test nothing notifies
    // Reset after the toggle, so that a notification from the toggle itself does not count.
    notified = 0;
    engine->updateLaserDiagnostics(ChannelValue::map({{"area", 3}}));
    EXPECT_EQ(notified, 0);
}

TEST_F(StatusFeedsTest, LightingNeedsAHundredPlausibleSamples) {
    const auto lighting = [](int samples, double red95, double clipped, double shift) {
        return ChannelValue::map({{"lighting", ChannelValue::map({{"samples", samples},
                                                                  {"red95", red95},
                                                                  {"clippedFraction", clipped},
                                                                  {"shiftMax", shift}})}});
    };
    struct Case {
        ChannelValue map;
        bool reading;
    };
    // The first case sits on the limits and is accepted: 100 samples, red 255, clipped fraction 1,
    // shift 0. Each of the others breaks one condition, by a value just outside, not a number, a
    // missing field or a lighting value that is no map.
    const Case cases[] = {
        {lighting(100, 255, 1, 0), true},
        {lighting(99, 255, 1, 0), false},
        {lighting(100, 255.5, 1, 0), false},
        {lighting(100, 200, 1.01, 0), false},
        {lighting(100, 200, 0.5, -0.1), false},
        {lighting(100, std::nan(""), 0.5, 1), false},
        {ChannelValue::map({{"lighting", ChannelValue::map({{"samples", 500}, {"red95", 10}, {"shiftMax", 1}})}}),
         false},
        {ChannelValue::map({{"lighting", "dark"}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map.debugString());
        // A good reading is set before each case, so a bad report must remove it. Without this, a
        // report that was merely ignored would pass as well.
        engine->updateLaserDiagnostics(lighting(120, 100, 0.1, 2));
        ASSERT_TRUE(engine->lightingReading().has_value());
        engine->updateLaserDiagnostics(c.map);
        EXPECT_EQ(engine->lightingReading().has_value(), c.reading);
    }
    engine->updateLaserDiagnostics(lighting(100, 255, 1, 0));
    EXPECT_EQ(engine->lightingReading()->red95, 255);
    // Stamped on the engine's clock: fresh for 3.5 s of it, then stale.
    EXPECT_TRUE(engine->lightingReading()->fresh(scheduler.now()));
    scheduler.advance(std::chrono::milliseconds(3499));
    EXPECT_TRUE(engine->lightingReading()->fresh(scheduler.now()));
    // At exactly 3500 ms the reading is already stale.
    scheduler.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(engine->lightingReading()->fresh(scheduler.now()));
}

TEST_F(StatusFeedsTest, CaptureHealthClampsTheDroppedCount) {
    struct Case {
        ChannelValue dropped;
        const char* text;
    };
    // The count is held between 0 and 999999 and loses its fraction, so 12.7 becomes 12. Not a
    // number and text both read as 0, even the text "7".
    const Case cases[] = {{-5, "Pominięte klatki analizy: 0 (ostatnia sekunda)"},
                          {2000000.0, "Pominięte klatki analizy: 999999 (ostatnia sekunda)"},
                          {12.7, "Pominięte klatki analizy: 12 (ostatnia sekunda)"},
                          {std::nan(""), "Pominięte klatki analizy: 0 (ostatnia sekunda)"},
                          {"7", "Pominięte klatki analizy: 0 (ostatnia sekunda)"}};
    for (const Case& c : cases) {
        engine->updateCaptureHealth(ChannelValue::map({{"analysisDropped", c.dropped}}));
        EXPECT_EQ(engine->captureHealth(), c.text);
    }
    // Starts from the highest count, so that the 0 after an empty report is a real reset and not a
    // leftover.
    engine->updateCaptureHealth(ChannelValue::map({{"analysisDropped", 999999}}));
    engine->updateCaptureHealth(ChannelValue::Map{});
    EXPECT_EQ(engine->captureHealth(), "Pominięte klatki analizy: 0 (ostatnia sekunda)");
}

TEST_F(StatusFeedsTest, DiagnosticsRecordingWordsTheHostsAnswer) {
    struct Case {
        const char* name;
        bool mapped;
        bool includeFrames;
        MethodResponse reply;
        const char* during;
        const char* result;
    };
    // Has no count of frames dropped by the analysis, which is why the expected texts show "?"
    // there.
    const ChannelValue okReply = ChannelValue::map({{"ok", true},
                                                    {"saved", 240},
                                                    {"received", 241},
                                                    {"dropped", 1},
                                                    {"cameraDropped", 0},
                                                    {"path", "/home/strzelec/diagnostyka/1"}});
    // The cases without a mapping come first, because the mapping stays in force once it is made.
    // A refusal is explained by "error" if given, else by "errors", here an empty list printed as
    // [], else by a fixed wording.
    const Case cases[] = {
        {"frames without a mapping", false, true, okReply,
         "Zapis obrazu przez 8 sekund bez ważnej kalibracji — trafienia nie są oceniane.",
         "Zapis bez ważnej kalibracji.\nZapisano obrazy 240 z 241 klatek (pominięte przy zapisie: 1; analiza: ?; "
         "kamera: 0).\nSkopiuj, by zachować: /home/strzelec/diagnostyka/1"},
        {"refused without a reason", false, true, ChannelValue::map({{"ok", false}}),
         "Zapis obrazu przez 8 sekund bez ważnej kalibracji — trafienia nie są oceniane.",
         "Zapis nie powiódł się: brak obrazu"},
        {"refused with an error", false, true, ChannelValue::map({{"ok", false}, {"error", "dysk pełny"}}),
         "Zapis obrazu przez 8 sekund bez ważnej kalibracji — trafienia nie są oceniane.",
         "Zapis nie powiódł się: dysk pełny"},
        {"metadata with a mapping", true, false, okReply,
         "Lekki zapis decyzji i czasów przez 8 sekund — bez plików obrazu.",
         "Zapisano metadane 241 klatek bez obrazów (pominięte przy zapisie: 1; analiza: ?; kamera: 0).\n"
         "Skopiuj, by zachować: /home/strzelec/diagnostyka/1"},
        {"frames with a mapping, refused", true, true,
         ChannelValue::map({{"ok", false}, {"errors", ChannelValue::List{}}}), "Zapis obrazu kamery przez 8 sekund.",
         "Zapis nie powiódł się: []"},
    };
    bool mapped = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made only once, for the first case that needs it.
        if (c.mapped && !mapped) recheckIdentity();
        mapped = mapped || c.mapped;
        host.answer("recordCameraDiagnostics", c.reply);
        const std::size_t callsBefore = host.callsOf("recordCameraDiagnostics").size();
        engine->recordCameraDiagnostics(c.includeFrames);
        // The flag and the text are set by the call itself, before the host's answer is handled.
        EXPECT_TRUE(engine->diagnosticsRecording());
        EXPECT_EQ(engine->diagnosticsResult(), c.during);
        // The call count below proves that this did nothing: it grows by one, not two.
        engine->recordCameraDiagnostics(c.includeFrames);  // ignored while one runs
        ASSERT_TRUE(pumpEventsUntil([&] { return !engine->diagnosticsRecording(); }));
        EXPECT_EQ(engine->diagnosticsResult(), c.result);
        const auto calls = host.callsOf("recordCameraDiagnostics");
        ASSERT_EQ(calls.size(), callsBefore + 1);
        EXPECT_EQ(calls.back().arguments, ChannelValue::map({{"includeFrames", c.includeFrames}}));
    }
}

TEST_F(StatusFeedsTest, DiagnosticsRecordingFailuresAndCalibrations) {
    host.answer("recordCameraDiagnostics", MethodResponse{MethodError{"busy", "Zapis już trwa", {}}});
    engine->recordCameraDiagnostics();
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->diagnosticsRecording(); }));
    // Only the opening, the code and the message are pinned, not how they are joined.
    EXPECT_TRUE(engine->diagnosticsResult().startsWith("Nie udało się zapisać próby: "));
    EXPECT_TRUE(engine->diagnosticsResult().contains("busy"));
    EXPECT_TRUE(engine->diagnosticsResult().contains("Zapis już trwa"));

    engine->setViewport(QSizeF(1280, 720), 1);
    engine->calibrate();
    // Refused during a calibration: the explanation takes the place of a result and no recording
    // starts.
    engine->recordCameraDiagnostics();
    EXPECT_FALSE(engine->diagnosticsRecording());
    EXPECT_EQ(engine->diagnosticsResult(),
              "Poczekaj na zakończenie lub przerwij kalibrację, aby zapisać obraz kamery.");
}

TEST_F(StatusFeedsTest, ExperimentSendsTheWholeModeAndKeepsItOnFailure) {
    host.answer("setLaserExperiment", ChannelValue{});
    // Gives the experiment state some content, so that its clearing after a change of mode can be
    // seen.
    engine->updateLaserDiagnostics(ChannelValue::map({{"experiment", ChannelValue::map({{"frames", 3}})}}));
    // The arguments are compare, local and preview, and an empty one keeps its present value. Only
    // compare is given here, yet all three settings are sent, with the mode still "local".
    engine->configureExperiment(true, std::nullopt, std::nullopt);
    ASSERT_TRUE(pumpEventsUntil([&] { return engine->experimentCompare(); }));
    EXPECT_EQ(host.callsOf("setLaserExperiment").back().arguments,
              ChannelValue::map({{"mode", "local"}, {"compare", true}, {"preview", false}}));
    EXPECT_TRUE(engine->experimentLocal());
    EXPECT_EQ(engine->experimentState(), ChannelValue(ChannelValue::Map{}));

    host.answer("setLaserExperiment", MethodResponse{MethodError{"argument", "Nieznany tryb", {}}});
    // Asks for the reference mode alone, and compare goes along as true from the change before.
    // The host refuses, so the engine must keep local mode although it sent the other.
    engine->configureExperiment(std::nullopt, false, std::nullopt);
    ASSERT_TRUE(pumpEventsUntil(
        [&] { return engine->statusText() == "Nie udało się zmienić detektora. Pozostawiono poprzedni tryb."; }));
    EXPECT_EQ(host.callsOf("setLaserExperiment").back().arguments,
              ChannelValue::map({{"mode", "reference"}, {"compare", true}, {"preview", false}}));
    EXPECT_TRUE(engine->experimentLocal());
    EXPECT_TRUE(engine->experimentCompare());

    // Ignored while a recording runs.
    host.answer("recordCameraDiagnostics", ChannelValue::map({{"ok", true}}));
    engine->recordCameraDiagnostics(false);
    const std::size_t calls = host.callsOf("setLaserExperiment").size();
    // Comes while the recording is still waiting for its answer. The calls are counted after the
    // recording has ended, so that one sent late would show too.
    engine->configureExperiment(false, std::nullopt, std::nullopt);
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->diagnosticsRecording(); }));
    EXPECT_EQ(host.callsOf("setLaserExperiment").size(), calls);
}

}  // namespace
}  // namespace tarvona::testing
