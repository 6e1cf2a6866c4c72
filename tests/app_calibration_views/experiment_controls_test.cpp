/*
 * Covers the experiment controls of the calibration panel together with the figures and signal-map
 * geometry they display. Clicking a control sends the host one message with the complete
 * experiment state, and the widgets then follow what the engine holds. Diagnostics reports travel
 * the other way, from the engine to the figures and the map. The fixture answers the host calls,
 * so a test can compare exactly what was sent; while a calibration or recording runs, that must be
 * nothing. Parameterised tests at the end check the map's box, the marker position and the
 * defaults in the text without any panel.
 */
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/calibration/core/detector_comparison_geometry.h"
#include "app/calibration/laser_comparison_board.h"
#include "app/calibration/laser_experiment_controls.h"
#include "app/calibration/laser_experiment_figures.h"
#include "app/calibration/signal_map_view.h"
#include "app/l10n/app_language.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/switch_row.h"
#include "app/ui/toggle_switch.h"
#include "tests/app_calibration_views/layer_fixture.h"

namespace tarvona::testing {
namespace {

namespace comparison = detector_comparison;

// Makes a real PNG in memory, evenly grey, so that the map's decoder has valid bytes to work on.
// The buffer must be open for writing before the image is saved into it.
ChannelValue::Bytes greyPng(int width, int height) {
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(90);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ChannelValue::Bytes(bytes.begin(), bytes.end());
}

// The controls open in a 480-wide panel of the root, over a host that takes
// every experiment change.
class ExperimentControlsTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        // The answer is in place before the controls exist, so the first change they send already
        // finds a host that accepts it.
        host.answer("setLaserExperiment", ChannelValue{});
        controls = new LaserExperimentControls(*engine, root->routes()->top());
        controls->setGeometry(20, 20, 480, 900);
        // Shown only after the controls are added: Qt shows existing children together with their
        // window, whereas one added to a visible parent stays hidden until shown itself.
        showRoot();
    }
    // The section builds its contents when first expanded, so detectorChoice() is null until this
    // has run. Tests call it before they touch a control inside the section.
    void open() {
        QTest::mouseClick(controls->section()->header(), Qt::LeftButton);
        ASSERT_NE(controls->detectorChoice(), nullptr);
        drainEvents();
    }
    // Sends a diagnostics report carrying this experiment map.
    void report(const ChannelValue& experiment) {
        engine->updateLaserDiagnostics(ChannelValue::map({{"experiment", experiment}}));
        drainEvents();
    }
    void turnPreviewOn() {
        QTest::mouseClick(controls->previewSwitch()->toggle(), Qt::LeftButton);
        // The engine's state changes only after the host's answer has come through the event loop,
        // so the click alone is not enough.
        ASSERT_TRUE(pumpEventsUntil([&] { return engine->experimentPreview(); }));
    }
    std::vector<ChannelValue> sentExperiments() const {
        std::vector<ChannelValue> sent;
        for (const MethodCall& call : host.callsOf("setLaserExperiment")) sent.push_back(call.arguments);
        return sent;
    }

    LaserExperimentControls* controls = nullptr;
};

TEST_F(ExperimentControlsTest, StartsCollapsedAndEachControlSendsOneChange) {
    EXPECT_FALSE(controls->section()->isExpanded());
    EXPECT_EQ(controls->detectorChoice(), nullptr);
    open();
    EXPECT_EQ(controls->detectorChoice()->currentIndex(), 1);  // the local filter records by default
    EXPECT_EQ(controls->detectorChoice()->currentText(), "Filtr czerwonego impulsu");

    // Emits the signal a user's choice would give, without moving the combo box itself. That it
    // shows index 0 further down therefore proves that the box follows the engine.
    controls->detectorChoice()->activated(0);
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->experimentLocal(); }));
    QTest::mouseClick(controls->compareSwitch()->toggle(), Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return engine->experimentCompare(); }));
    EXPECT_TRUE(controls->compareSwitch()->isChecked());
    EXPECT_EQ(controls->detectorChoice()->currentIndex(), 0);
    // Each message carries all three settings, not just the changed one: the second still says
    // reference, chosen in the first.
    EXPECT_EQ(sentExperiments(),
              (std::vector<ChannelValue>{
                  ChannelValue::map({{"mode", "reference"}, {"compare", false}, {"preview", false}}),
                  ChannelValue::map({{"mode", "reference"}, {"compare", true}, {"preview", false}})}));
}

struct CollapseCase {
    bool preview;
    std::size_t changesSentOnCollapse;
};

class Collapse : public ExperimentControlsTest, public ::testing::WithParamInterface<CollapseCase> {};

TEST_P(Collapse, TurnsTheSignalMapOffAtTheHostOnlyWhenItIsOn) {
    open();
    if (GetParam().preview) turnPreviewOn();
    // Counted after the preview was switched on, so that message is not mistaken for the one sent
    // by collapsing.
    const std::size_t before = sentExperiments().size();
    QTest::mouseClick(controls->section()->header(), Qt::LeftButton);
    drainEvents();
    const auto sent = sentExperiments();
    ASSERT_EQ(sent.size() - before, GetParam().changesSentOnCollapse);
    if (GetParam().changesSentOnCollapse) {
        // Only the preview is turned off; the detector mode and the comparison go out with the
        // values they had.
        EXPECT_EQ(sent.back(), ChannelValue::map({{"mode", "local"}, {"compare", false}, {"preview", false}}));
    }
    EXPECT_FALSE(engine->experimentPreview());
}

INSTANTIATE_TEST_SUITE_P(Preview, Collapse, ::testing::Values(CollapseCase{true, 1}, CollapseCase{false, 0}));

TEST_F(ExperimentControlsTest, NothingIsSentWhileACalibrationOrARecordingRuns) {
    open();
    host.answer("recordCameraDiagnostics", [](const MethodCall&) {
        return MethodResponse{ChannelValue::map({{"ok", true}})};
    });
    // The first round runs during a calibration. The second cancels it and starts a recording, so
    // the same refusals are tried under both conditions with the same widgets.
    for (const bool calibrating : {true, false}) {
        if (calibrating) {
            showBoard();
        } else {
            engine->cancel();
            engine->recordCameraDiagnostics();
        }
        // The recording's answer is not let in before the controls have been tried.
        ASSERT_TRUE(engine->calibrating() || engine->diagnosticsRecording());
        EXPECT_FALSE(controls->previewSwitch()->isEnabled());
        EXPECT_FALSE(controls->recordButton()->isEnabled());
        // Emitting the signal reaches the handler even if the box is disabled, so the handler
        // itself has to refuse. click() on a disabled button, by contrast, does nothing.
        controls->detectorChoice()->activated(0);
        controls->compareSwitch()->toggle()->click();
        controls->previewSwitch()->toggle()->click();
        controls->recordButton()->click();
        controls->boardButton()->click();
        EXPECT_TRUE(sentExperiments().empty());
        EXPECT_EQ(root->routes()->depth(), 1);
        // The refused choice of 0 leaves the box at 1, the detector still in use.
        EXPECT_EQ(controls->detectorChoice()->currentIndex(), 1);
    }
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->diagnosticsRecording(); }));
    drainEvents();
    // Checked again after the recording has ended, in case a refused change had merely been put
    // off until then.
    EXPECT_TRUE(sentExperiments().empty());
    // The single call is the one the test made through the engine; the clicks on the record button
    // added none.
    EXPECT_EQ(host.callsOf("recordCameraDiagnostics").size(), 1u);
}

TEST_F(ExperimentControlsTest, TheLightRecordingKeepsNoFramesAndTheBoardOpensAsAPage) {
    open();
    host.answer("recordCameraDiagnostics", [](const MethodCall&) {
        return MethodResponse{ChannelValue::map({{"ok", true}})};
    });
    QTest::mouseClick(controls->recordButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return host.callsOf("recordCameraDiagnostics").size() == 1; }));
    // The button here asks for measurements without pictures, so includeFrames is false.
    EXPECT_EQ(host.callsOf("recordCameraDiagnostics")[0].arguments, ChannelValue::map({{"includeFrames", false}}));
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->diagnosticsRecording(); }));
    QTest::mouseClick(controls->boardButton(), Qt::LeftButton);
    EXPECT_EQ(root->routes()->depth(), 2);
    EXPECT_NE(qobject_cast<LaserComparisonBoard*>(root->routes()->top()), nullptr);
    EXPECT_TRUE(engine->comparisonBoardOpen());
    root->routes()->pop();
    // The flag is lowered through the event loop after the page is popped, so it has to be waited
    // for.
    EXPECT_TRUE(pumpEventsUntil([&] { return !engine->comparisonBoardOpen(); }));
}

TEST_F(ExperimentControlsTest, TheSignalMapShowsOnlyWithThePreviewAndDecodedBytes) {
    open();
    report(ChannelValue::map({{"maskPng", greyPng(192, 108)}, {"maskWidth", 192}, {"maskHeight", 108}}));
    EXPECT_FALSE(controls->signalMap()->isVisible());  // the preview is off
    turnPreviewOn();
    report(ChannelValue::map({{"maskPng", greyPng(192, 108)}, {"maskWidth", 192}, {"maskHeight", 108}}));
    ASSERT_TRUE(controls->signalMap()->isVisible());
    // The box is 120 high at the mask's ratio: 120 × 192 / 108 = 213.3, cut to 213 whole pixels.
    // The 192 by 108 picture is not enlarged to fill it but centred, leaving 10.5 at each side and
    // 6 above and below.
    EXPECT_EQ(controls->signalMap()->size(), QSize(213, 120));
    EXPECT_EQ(controls->signalMap()->imageRect(), QRectF((213 - 192) / 2.0, 6, 192, 108));
    // Bytes that are not a picture leave the last map in place.
    report(ChannelValue::map({{"maskPng", ChannelValue::Bytes{1, 2, 3}}}));
    EXPECT_EQ(controls->signalMap()->image().size(), QSize(192, 108));
    // A map that is not bytes hides it.
    report(ChannelValue::map({{"maskPng", "tekst"}}));
    EXPECT_FALSE(controls->signalMap()->isVisible());
}

struct MaskCase {
    std::optional<double> width;
    std::optional<double> height;
    double boxWidth;
};

class SignalMapBox : public ::testing::TestWithParam<MaskCase> {};

TEST_P(SignalMapBox, IsOneHundredTwentyHighAtTheMasksRatio) {
    // The pixel size is settled first, with a fallback for unusable values, and the box is then
    // fitted into the 480 available.
    const auto box = comparison::signalMapBox(comparison::signalMapPixels(GetParam().width, GetParam().height), 480);
    EXPECT_NEAR(box.width, GetParam().boxWidth, 0.05);
    EXPECT_EQ(box.height, 120);
}

// A missing, zero, negative or NaN dimension falls back to a 16:9 mask, 120 × 16 / 9 = 213.3 wide.
// An upright mask of 108 by 192 gives 67.5. One of 1920 by 10 would need 23040 and is limited to
// 480, while the height stays at 120.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SignalMapBox,
    ::testing::Values(MaskCase{192, 108, 213.3}, MaskCase{std::nullopt, std::nullopt, 213.3},
                      MaskCase{192, 0, 213.3}, MaskCase{192, -5, 213.3}, MaskCase{std::nan(""), 108, 213.3},
                      MaskCase{108, 192, 67.5}, MaskCase{1920, 10, 480}));

TEST(SignalMapImage, IsScaledDownButNeverEnlarged) {
    const auto small = comparison::signalMapImage({96, 54}, {213.3, 120});
    EXPECT_EQ(small.width, 96);
    // The width sets the scale: 213.3 / 384 is about 0.5555, and 216 times that is 119.98, just
    // inside the height of 120.
    const auto large = comparison::signalMapImage({384, 216}, {213.3, 120});
    EXPECT_NEAR(large.width, 213.3, 1e-9);
    EXPECT_NEAR(large.height, 119.98, 0.01);
}

struct CandidateCase {
    double x, y;
    std::optional<std::pair<double, double>> centre;
};

class SignalCandidate : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(SignalCandidate, IsMarkedOnlyInsideTheMap) {
    const auto centre = comparison::signalCandidateCentre(GetParam().x, GetParam().y, {200, 100});
    ASSERT_EQ(centre.has_value(), GetParam().centre.has_value());
    // Both being empty is a pass, and reading an empty optional below would be undefined.
    if (!centre) return;
    EXPECT_EQ(centre->x, GetParam().centre->first);
    EXPECT_EQ(centre->y, GetParam().centre->second);
}

// The map is 200 by 100, so 0.5, 0.5 lands on 100, 50. Both borders belong to the map: 0 and 1 are
// marked, while 1.2, −1 and NaN give no centre at all.
INSTANTIATE_TEST_SUITE_P(Points, SignalCandidate,
                         ::testing::Values(CandidateCase{0.5, 0.5, std::pair{100.0, 50.0}},
                                           CandidateCase{1.2, 0.5, std::nullopt},
                                           CandidateCase{-1, -1, std::nullopt},
                                           CandidateCase{std::nan(""), 0.5, std::nullopt},
                                           CandidateCase{0, 0, std::pair{0.0, 0.0}},
                                           CandidateCase{1, 1, std::pair{200.0, 100.0}}));

TEST(ExperimentFigures, MissingValuesTakeTheirDefaults) {
    // With one value given, the rest show their defaults: counts and times are 0, the candidate's
    // age is −1.0, and the exposure lock counts as unsupported.
    const QString polish = experimentFiguresText(ChannelValue::map({{"localPulses", 3}}), false, nullptr);
    EXPECT_EQ(polish.split('\n'),
              (QStringList{"Impulsy kandydatów od zmiany trybu: poprzedni 0, nowy 3. To nie liczba trafień.",
                           "Ostatni kandydat nowego: 0 px; wiek -1.0 s.", "Nowy: —; poprzedni: —.",
                           "Czas analizy klatki: zwykle do 0.0 ms, najdłużej 0.0 ms.",
                           "Czas ekspozycji i ISO: nieudostępnione przez system. Blokada ekspozycji: nieobsługiwana."}));
    // A value of the wrong type is treated as missing, so maxMs given as text reads 0.0, while the
    // whole number 4 is accepted as 4.0. The age 2.25 lies exactly between two tenths and is
    // expected to round up to 2.3.
    const QString english = experimentFiguresText(
        ChannelValue::map({{"candidateAgeSeconds", 2.25}, {"p95Ms", 4}, {"maxMs", "dużo"}, {"exposureControl", true},
                           {"candidateArea", 17}}),
        true, nullptr);
    EXPECT_EQ(english.split('\n'),
              (QStringList{"Candidate pulses since mode change: previous 0, new 0. These are not hit counts.",
                           "Last new candidate: 17 px; age 2.3 s.", "New: —; previous: —.",
                           "Frame analysis time: usually up to 4.0 ms, at most 0.0 ms.",
                           "Exposure time and ISO: not provided by the system. Exposure lock: supported."}));
}

TEST_F(ExperimentControlsTest, FiguresFollowTheLanguageAndHideWithAnEmptyMap) {
    open();
    report(ChannelValue::map({{"referencePulses", 4}, {"exposureControl", false}}));
    ASSERT_TRUE(controls->figures()->isVisible());
    EXPECT_TRUE(controls->figures()->text().startsWith("Impulsy kandydatów od zmiany trybu: poprzedni 4, nowy 0."));
    // No new report is sent after the switch, so the figures have to be written again from the
    // last one received.
    AppLanguage::choose("en");
    drainEvents();
    EXPECT_TRUE(controls->figures()->text().endsWith("Exposure lock: unsupported."));
    EXPECT_EQ(controls->previewSwitch()->title()->text(), "Show the camera signal map");
    AppLanguage::choose("pl");
    // An experiment map with nothing in it hides the figures; the defaults are not shown in its
    // place.
    report(ChannelValue::Map{});
    EXPECT_FALSE(controls->figures()->isVisible());
}

}  // namespace
}  // namespace tarvona::testing
