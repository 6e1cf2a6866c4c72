/*
 * Feeds made-up camera reports to the engine and checks what the lighting indicator, the
 * diagnostic controls and the station controls then show. Each test puts one view on a screen with
 * show, and the view follows the engine's state as reports, replies or the scheduler's time change
 * it. A lighting reading counts only while a mapping is in force and no calibration runs, so tests
 * of a verdict calibrate first. Wording is compared in Polish unless the test switches the
 * language.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/l10n/core/number_form.h"
#include "app/calibration/camera_diagnostic_controls.h"
#include "app/calibration/camera_lighting_indicator.h"
#include "app/calibration/laser_experiment_controls.h"
#include "app/calibration/station_tuning_controls.h"
#include "app/l10n/tr_text.h"
#include "app/ui/route_stack.h"
#include "tests/app_calibration_panel/panel_fixture.h"

namespace tarvona::testing {
namespace {

ChannelValue lightingReport(double red95, double clipped, double shift) {
    return ChannelValue::map({{"lighting", ChannelValue::map({{"samples", 500},
                                                              {"red95", red95},
                                                              {"clippedFraction", clipped},
                                                              {"shiftMax", shift}})}});
}

// The health views in a column on a screen of the root.
class CameraHealthTest : public PanelFixture {
protected:
    // View needs a constructor that takes just a parent widget. The screen owns the view as its Qt
    // parent, so callers keep a bare pointer and don't delete it, except where deletion is what
    // they test.
    template <typename View>
    View* show() {
        auto* screen = new QWidget();
        auto* view = new View(screen);
        view->setGeometry(20, 80, 420, 600);
        root->routes()->push(screen);
        drainEvents();
        return view;
    }
};

constexpr const char* limitLight = "Ogranicz światło padające na ekran lub zmniejsz jasność sceny.";
constexpr const char* waitForCamera = "Poczekaj na ustabilizowanie kamery i sprawdź zmienne źródła światła.";

TEST_F(CameraHealthTest, TheVerdictIsTheFirstRowThatHolds) {
    struct Case {
        double red95, clipped, shift;
        LightingVerdict verdict;
        const char* text;
        const char* advice;  // nullptr: no advice shown
    };
    // The rows hold the limits from both sides: 220 is still good and 220.5 is not, 0.0099 is good
    // and 0.01 is not, 11.9 is good and 12 is not. The second row would also count as unsteady
    // with its 30, but tooBright is judged before it.
    const Case cases[] = {
        {200, 0.05, 0, LightingVerdict::tooBright, "Za jasny obraz — mały zapas dla lasera", limitLight},
        {230, 0.2, 30, LightingVerdict::tooBright, "Za jasny obraz — mały zapas dla lasera", limitLight},
        {220, 0.0099, 11.9, LightingVerdict::good, "Zapas jasności prawidłowy", nullptr},
        {100, 0.01, 0, LightingVerdict::brightAreas, "Jasne obszary — ograniczony zapas dla lasera", limitLight},
        {220.5, 0, 0, LightingVerdict::brightAreas, "Jasne obszary — ograniczony zapas dla lasera", limitLight},
        {100, 0, 12, LightingVerdict::unsteady, "Wahania jasności lub koloru", waitForCamera},
    };
    calibrateSuccessfully();
    auto* indicator = show<CameraLightingIndicator>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No events are drained before the checks, so the indicator has to follow the engine's
        // notification directly. The cases run one after another on the same view, so each verdict
        // must replace the last.
        engine->updateLaserDiagnostics(lightingReport(c.red95, c.clipped, c.shift));
        EXPECT_EQ(indicator->verdict(), c.verdict);
        EXPECT_EQ(indicator->verdictText()->text(), c.text);
        EXPECT_TRUE(indicator->details()->isVisible());
        EXPECT_EQ(indicator->advice()->isVisible(), c.advice != nullptr);
        if (c.advice) EXPECT_EQ(indicator->advice()->text(), c.advice);
    }
}

TEST_F(CameraHealthTest, TheDetailsGiveTheClippedShareAndTheSteadiness) {
    calibrateSuccessfully();
    auto* indicator = show<CameraLightingIndicator>();
    // 0.0123 is shown as 1.2%, and 0.0004 further down is rounded from 0.04% to 0.0%. A shift of 3
    // reads as small variations and 12 as an unstable image, the same limit as in the verdict.
    engine->updateLaserDiagnostics(lightingReport(150, 0.0123, 3));
    EXPECT_EQ(indicator->details()->text(), "Bardzo jasne obszary: 1.2% • małe wahania");
    engine->updateLaserDiagnostics(lightingReport(150, 0.0004, 12));
    EXPECT_EQ(indicator->details()->text(), "Bardzo jasne obszary: 0.0% • obraz niestabilny");
    AppLanguage::choose("en");
    drainEvents();
    EXPECT_EQ(indicator->details()->text(), "Very bright areas: 0.0% • unstable image");
    EXPECT_FALSE(indicator->information()->toolTip().isEmpty());
    EXPECT_TRUE(indicator->information()->toolTip().startsWith("A measurement of the projection"));
}

TEST_F(CameraHealthTest, AReadingTurnsStaleWithinOneTickWithoutNewEvents) {
    calibrateSuccessfully();
    auto* indicator = show<CameraLightingIndicator>();
    engine->updateLaserDiagnostics(lightingReport(150, 0.001, 1));
    EXPECT_EQ(indicator->verdict(), LightingVerdict::good);
    // The reading is still valid after 3.4 seconds and gone after 4.4, with no report in between.
    // The indicator therefore has to look at the time by itself.
    scheduler.advance(std::chrono::milliseconds(3400));
    EXPECT_EQ(indicator->verdict(), LightingVerdict::good);
    scheduler.advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(indicator->verdict(), LightingVerdict::noReading);
    EXPECT_EQ(indicator->verdictText()->text(), "Brak aktualnego pomiaru");
    EXPECT_FALSE(indicator->details()->isVisible());
    EXPECT_FALSE(indicator->advice()->isVisible());
}

TEST_F(CameraHealthTest, ItsRefreshRunsOnlyWhileItIsShown) {
    calibrateSuccessfully();
    const std::size_t before = scheduler.pendingTimers();
    auto* indicator = show<CameraLightingIndicator>();
    EXPECT_EQ(scheduler.pendingTimers(), before + 1);
    indicator->hide();
    EXPECT_EQ(scheduler.pendingTimers(), before);
    indicator->show();
    EXPECT_EQ(scheduler.pendingTimers(), before + 1);
    // Deleting a shown view must take its timer along, or the timer would fire on a destroyed
    // object. A deleted widget leaves its parent's list of children, so the screen won't delete it
    // again.
    delete indicator;
    EXPECT_EQ(scheduler.pendingTimers(), before);
}

TEST_F(CameraHealthTest, WithoutAMappingOrDuringACalibrationNoReadingCounts) {
    auto* indicator = show<CameraLightingIndicator>();
    // A clipped share of 0.2 would bring a warning about brightness if the reading counted, so the
    // prompt to calibrate shows that it was ignored.
    engine->updateLaserDiagnostics(lightingReport(150, 0.2, 1));
    EXPECT_EQ(indicator->verdictText()->text(), "Skalibruj obraz, aby rozpocząć pomiar");

    calibrateSuccessfully();
    // The earlier mapping doesn't help: the held detection keeps a new calibration running, and
    // meanwhile the indicator must treat the picture as not calibrated.
    host.holdDetections = true;
    engine->calibrate();
    ASSERT_TRUE(runUntil([&] { return host.detectionWaiting(); }));
    engine->updateLaserDiagnostics(lightingReport(150, 0.2, 1));
    EXPECT_EQ(indicator->verdictText()->text(), "Skalibruj obraz, aby rozpocząć pomiar");
    EXPECT_FALSE(indicator->details()->isVisible());
    engine->cancel();
}

TEST_F(CameraHealthTest, TheDiagnosticsControlsWarnWithoutACalibrationByLanguage) {
    auto* controls = show<CameraDiagnosticControls>();
    EXPECT_EQ(controls->warning()->text(),
              "Brak ważnej kalibracji: Ustaw kamerę tak, aby widziała cały obraz aplikacji. Zapis diagnostyczny "
              "nadal jest dostępny, ale nie ocenia trafień.");
    AppLanguage::choose("en");
    drainEvents();
    EXPECT_TRUE(controls->warning()->text().startsWith("No valid calibration: "));
    EXPECT_TRUE(controls->warning()->text().endsWith(
        " Diagnostic recording is still available, but it does not score hits."));
    AppLanguage::choose("pl");
    calibrateSuccessfully();
    EXPECT_FALSE(controls->warning()->isVisible());
}

TEST_F(CameraHealthTest, TheRecordingButtonWaitsForTheRecordingAndTheResultCanBeSelected) {
    auto* controls = show<CameraDiagnosticControls>();
    EXPECT_EQ(controls->recordButton()->text(), "ZAPISZ 8 S OBRAZU");
    EXPECT_FALSE(controls->result()->isVisible());
    host.answer("recordCameraDiagnostics",
                MethodResponse{ChannelValue::map({{"ok", true}, {"saved", 5}, {"received", 6}, {"dropped", 1},
                                                  {"path", "/tmp/tarvona-camera-x"}})});
    // Holding the reply back keeps the recording in progress, so the waiting label and the
    // disabled button can be seen. The button changes at once, while the test pumps events until
    // the call has reached the host.
    host.setTiming("recordCameraDiagnostics", FakeHost::Timing::held);
    QTest::mouseClick(controls->recordButton(), Qt::LeftButton);
    EXPECT_EQ(controls->recordButton()->text(), "ZAPIS TRWA…");
    EXPECT_FALSE(controls->recordButton()->isEnabled());
    ASSERT_TRUE(pumpEventsUntil([&] { return host.held("recordCameraDiagnostics") == 1; }));
    EXPECT_EQ(host.callsOf("recordCameraDiagnostics").at(0).arguments, ChannelValue::map({{"includeFrames", true}}));
    host.release("recordCameraDiagnostics");
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->diagnosticsRecording(); }));
    EXPECT_TRUE(controls->recordButton()->isEnabled());
    EXPECT_TRUE(controls->result()->isVisible());
    EXPECT_EQ(controls->result()->text(), engine->diagnosticsResult());
    EXPECT_TRUE(controls->result()->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(controls->result()->textFormat(), Qt::PlainText);

    // Disabled while a calibration runs.
    host.holdDetections = true;
    engine->calibrate();
    ASSERT_TRUE(runUntil([&] { return host.detectionWaiting(); }));
    EXPECT_FALSE(controls->recordButton()->isEnabled());
    engine->cancel();
}

TEST_F(CameraHealthTest, TheAnalysisLineFollowsTheReportsInTheLanguageInForce) {
    auto* controls = show<CameraDiagnosticControls>();
    AppLanguage::choose("en");
    drainEvents();
    // lightingReport returns the wrapped map, so the inner one is taken out with find. The
    // temporary lives until the whole call is done, which keeps the result of find valid while it
    // is read.
    engine->updateLaserDiagnostics(ChannelValue::map({{"fps", 29.94},
                                                      {"exposure", "automatyczna"},
                                                      {"brightPixels", 12},
                                                      {"redPixels", 3},
                                                      {"area", 0},
                                                      {"minArea", 4},
                                                      {"lighting", *lightingReport(150, 0.001, 1).find("lighting")}}));
    // The engine's own line stays Polish with a decimal point, even in English. The control words
    // it anew in English, and in Polish shows the engine's line with 29.9 turned into 29,9.
    EXPECT_TRUE(engine->analysisStatus().startsWith("Analiza: 29.9 kl./s"));
    EXPECT_EQ(controls->analysis()->text(),
              "Analysis: 29.9 fps • exposure: automatic • new bright points: 12 • red: 3 • area: 0 px (minimum 4)");
    AppLanguage::choose("pl");
    drainEvents();
    EXPECT_EQ(controls->analysis()->text(),
              QString::fromStdString(l10n::withDecimalCommas(engine->analysisStatus().toStdString())));
}

TEST_F(CameraHealthTest, TheStationControlsHintByMappingAndCountSkippedFrames) {
    auto* controls = show<StationTuningControls>();
    EXPECT_EQ(controls->hint()->text(), "Kalibracja QR wyznaczy obrys ekranu widziany przez kamerę.");
    EXPECT_NE(controls->experiment(), nullptr);
    EXPECT_EQ(controls->captureHealth()->text(), "Pominięte klatki analizy: 0 (ostatnia sekunda)");
    // The hint and the skipped-frame count have different sources: a capture report changes the
    // count, a mapping in force changes the hint.
    engine->updateCaptureHealth(ChannelValue::map({{"analysisDropped", 7}}));
    EXPECT_EQ(controls->captureHealth()->text(), "Pominięte klatki analizy: 7 (ostatnia sekunda)");
    calibrateSuccessfully();
    EXPECT_EQ(controls->hint()->text(),
              "Filtr czerwonego impulsu działa wewnątrz obrysu ekranu. Jasność sceny ustawiasz osobno.");
}

}  // namespace
}  // namespace tarvona::testing
