/*
 * Exercises the tuning panel against the shared detection runtime, the calibration engine and the
 * fake host, with settings stored per scene. Moving a detector slider changes the runtime at once,
 * saving writes to the store under the panel's scene key, and undo returns to the settings held at
 * opening or at the last save. The picture controls go to the engine instead and depend on its
 * mapping and calibration state. Tests open the panel through a helper that unfolds the manual
 * section, because the detector sliders are there only while it is open.
 */
#include "app/calibration/laser_tuning_panel.h"

#include <QLabel>
#include <QPushButton>
#include <fstream>

#include "app/calibration/laser_sample_readout.h"
#include "app/calibration/camera_hardware_panel.h"
#include "app/calibration/laser_slider.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/elided_label.h"
#include "app/ui/switch_row.h"
#include "app/ui/toggle_switch.h"
#include "tests/app_laser_tuning/fake_usb_camera.h"
#include "tests/app_laser_tuning/tuning_panel_fixture.h"
#include "tests/support/file_queue_hold.h"

namespace tarvona::testing {
namespace {

using Settings = LaserDetectionSettings;

class LaserTuningPanelTest : public TuningPanelFixture {
protected:
    LaserTuningPanel* openPanel(const QString& key = "legacy:Stage A") {
        // The panel gets a callback that counts close requests; it holds the fixture, which
        // outlives the panel's use in a test.
        auto* panel = show<LaserTuningPanel>(key, QString("Stage A"), [this] { ++closes; });
        panel->manualSection()->setExpanded(true);
        drainEvents();
        return panel;
    }
    static LaserDetectionRuntime& runtime() { return LaserDetectionRuntime::instance(); }
    void activate(const QString& key) {
        bool done = false;
        // Activation answers later and the callback writes to a local, so the wait must finish
        // before this returns.
        LaserTuningStore::activate(key, [&] { done = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
    }
    // Clicks "ZAPISZ DLA SCENY" and waits for the save to answer.
    static bool save(LaserTuningPanel* panel) {
        panel->saveButton()->click();
        // Success and failure both end the wait with true; false means that no answer came.
        // Callers therefore check the message as well.
        return pumpEventsUntil([&] {
            return panel->message() == "Zapisano dla tej sceny." ||
                   panel->message() == "Nie udało się zapisać strojenia.";
        });
    }
    std::shared_ptr<const Settings> stored(const QString& key) {
        // Two levels of empty: the optional says whether the store has answered, and a null
        // pointer inside it that the answer held no settings. Both come back as null, but a
        // missing answer also fails the check.
        std::optional<std::shared_ptr<const Settings>> found;
        LaserTuningStore::load(key, [&](std::shared_ptr<const Settings> settings) { found = settings; });
        EXPECT_TRUE(pumpEventsUntil([&] { return found.has_value(); }));
        return found.value_or(nullptr);
    }
    // Moves detector slider 1 (the least spot size) to a value.
    static void moveMinArea(LaserTuningPanel* panel, double value) {
        // The slider works in positions, so its own scale translates the value; setting a plain 40
        // would not mean an area of 40.
        panel->detectorSliders().at(0)->slider()->setValue(
            panel->detectorSliders().at(0)->slider()->scale().positionOf(value));
    }
    int closes = 0;
};

TEST_F(LaserTuningPanelTest, UndoFirstKeepsTheSameSettingsWithoutANotification) {
    LaserTuningPanel* panel = openPanel();
    const auto before = runtime().settings();
    int notifications = 0;
    // The panel is the context object, so the connection ends with it at the latest.
    QObject::connect(&runtime(), &LaserDetectionRuntime::settingsChanged, panel, [&] { ++notifications; });
    panel->undoButton()->click();
    // Undo puts back the very same object, which the runtime does not treat as a change, hence no
    // notification.
    EXPECT_EQ(runtime().settings(), before);
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(panel->messageText()->text(), "Przywrócono ostatnio zapisane lub początkowe ustawienia.");
}

TEST_F(LaserTuningPanelTest, UndoBringsBackTheOpeningThenTheLastSavedSettings) {
    // Makes the panel's scene the active one, so that a later save also replaces the live
    // settings.
    activate("legacy:Stage A");
    const auto opening = runtime().settings();
    LaserTuningPanel* panel = openPanel("legacy:Stage A");
    moveMinArea(panel, 40);
    EXPECT_EQ(runtime().settings()->minArea, 40);
    EXPECT_EQ(runtime().settings()->profileName, opening->profileName);  // a slider keeps the name
    panel->undoButton()->click();
    EXPECT_EQ(runtime().settings(), opening);
    EXPECT_EQ(panel->detectorSliders().at(0)->valueText()->text(), QString::number(opening->minArea));

    moveMinArea(panel, 55);
    ASSERT_TRUE(save(panel));
    EXPECT_EQ(panel->message(), "Zapisano dla tej sceny.");
    // Moves away from the saved 55, so the undo that follows has something to bring back.
    moveMinArea(panel, 12);
    panel->undoButton()->click();
    // Saving stores the settings under this fixed name, though the slider had kept the old one.
    EXPECT_EQ(runtime().settings()->profileName, "Moje strojenie");
    EXPECT_EQ(runtime().settings()->minArea, 55);
    // After a save the undo target is the saved object itself, not the settings from opening.
    EXPECT_EQ(runtime().settings(), panel->openingSettings());
    EXPECT_EQ(stored("legacy:Stage A")->minArea, 55);
}

TEST_F(LaserTuningPanelTest, SavingForAnotherSceneStoresButLeavesTheLiveSettings) {
    activate("legacy:Stage A");
    // The panel edits scene B while scene A stays active, so the store key and the live settings
    // belong to different scenes.
    LaserTuningPanel* panel = openPanel("legacy:Stage B");
    moveMinArea(panel, 30);
    const auto live = runtime().settings();
    ASSERT_TRUE(save(panel));
    EXPECT_EQ(panel->message(), "Zapisano dla tej sceny.");
    // The live object is neither replaced nor renamed, although the stored copy for scene B gets
    // the new name.
    EXPECT_EQ(runtime().settings(), live);
    // The helper is called through this, because the local of the same name already hides it in
    // its own initialiser.
    const auto stored = this->stored("legacy:Stage B");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->profileName, "Moje strojenie");
    EXPECT_EQ(stored->minArea, 30);
}

TEST_F(LaserTuningPanelTest, AFailedSaveSaysSoAndKeepsTheOpeningSettings) {
    LaserTuningPanel* panel = openPanel();
    const auto opening = panel->openingSettings();
    // A home whose hidden folder is a file.
    const std::string home = getenv("HOME");
    const std::string blocked = home + "/blocked-home";
    std::filesystem::create_directories(blocked);
    std::ofstream(blocked + "/.tarvona_system") << "x";
    setenv("HOME", blocked.c_str(), 1);
    // The result is kept and checked only after HOME is back; a fatal check here would leave the
    // blocked home to later tests.
    const bool answered = save(panel);
    setenv("HOME", home.c_str(), 1);
    std::filesystem::remove_all(blocked);
    ASSERT_TRUE(answered);
    EXPECT_EQ(panel->message(), "Nie udało się zapisać strojenia.");
    // A failed save must not move the undo target, or undo would return to settings that were
    // never stored.
    EXPECT_EQ(panel->openingSettings(), opening);
}

TEST_F(LaserTuningPanelTest, DefaultsComeFromTheSceneAndAreNotSaved) {
    LaserTuningPanel* panel = openPanel("training:precision_lab_sessions");
    panel->defaultsButton()->click();
    // The scene key of the panel picks the set, so this key gives the precision lab object and not
    // the indoor one.
    EXPECT_EQ(runtime().settings(), Settings::precisionLab());
    EXPECT_EQ(panel->messageText()->text(), "Domyślne aktywne. Zapisz dla sceny, aby je zachować.");
    // A write started by mistake would land here, before the check that no file exists.
    drainFileTasks();
    EXPECT_FALSE(std::filesystem::exists(LaserTuningStore::file()));
}

TEST_F(LaserTuningPanelTest, PictureControlsNeedAMappingAndNoCalibration) {
    // One check for all three controls and the hint, since the controls must be enabled or
    // disabled together.
    const auto expect = [](LaserTuningPanel* panel, bool enabled, const char* hint) {
        EXPECT_EQ(panel->colourFilter()->isEnabled(), enabled);
        EXPECT_EQ(panel->filterSlider()->isEnabled(), enabled);
        EXPECT_EQ(panel->brightnessSlider()->isEnabled(), enabled);
        EXPECT_EQ(panel->hint()->text(), hint);
    };
    LaserTuningPanel* panel = openPanel();
    {
        SCOPED_TRACE("no mapping");
        expect(panel, false, "Najpierw skalibruj położenie ekranu za pomocą QR.");
    }
    {
        SCOPED_TRACE("a mapping");
        putMappingInForce();
        expect(panel, true, "Kamera analizuje czerwony impuls tylko w obrysie ekranu.");
    }
    {
        // A calibration puts its mapping in force before it has finished.
        SCOPED_TRACE("a mapping while calibrating");
        // The profile write waits behind a held file queue, so the calibration stays in that
        // state however slowly this machine reaches the check.
        testing::FileQueueHold slowWrite;
        host.holdDetections = false;
        engine->calibrate();
        ASSERT_TRUE(runWhileCameraSettles(scheduler, [&] { return engine->mapping() && engine->calibrating(); }));
        // The hint follows the mapping alone while the controls also need the calibration to be
        // over, so the text is already the new one with the controls still disabled.
        expect(panel, false, "Kamera analizuje czerwony impuls tylko w obrysie ekranu.");
        // Without the release the profile write would never finish, and neither would the
        // calibration awaited below.
        slowWrite.release();
    }
    ASSERT_TRUE(runWhileCameraSettles(scheduler, [&] { return !engine->calibrating(); }));
}

TEST_F(LaserTuningPanelTest, PictureValuesShowAsPercentInTheLanguageInForce) {
    putMappingInForce();
    // The engine holds fractions and the panel shows percent: 0.5 gives 50% and 0.65 gives 65%.
    engine->setFilterStrength(0.5);
    engine->setSceneBrightness(0.65);
    LaserTuningPanel* panel = openPanel();
    EXPECT_EQ(panel->filterLine()->text(), "Filtr: 50%");
    EXPECT_EQ(panel->brightnessLine()->text(), "Jasność: 65%");
    EXPECT_EQ(panel->sceneLine()->text(), "SCENA: Stage A");
    // The language changes while the panel is open, so the lines must be rewritten in place. The
    // scene's own name is not translated.
    AppLanguage::choose("en");
    drainEvents();
    EXPECT_EQ(panel->filterLine()->text(), "Filter: 50%");
    EXPECT_EQ(panel->brightnessLine()->text(), "Brightness: 65%");
    EXPECT_EQ(panel->sceneLine()->text(), "SCENE: Stage A");
}

TEST_F(LaserTuningPanelTest, APanelOpenedInEnglishShowsEnglish) {
    AppLanguage::choose("en");
    drainEvents();
    // The runtime is handed Polish text, so the panel has to translate it on display.
    runtime().setCameraFrameRate("Odebrane 29.8 kl./s · 1280×720");
    FakeUsbCamera camera("cam-english");
    connectCamera("cam-english");
    LaserTuningPanel* panel = openPanel();
    panel->hardwarePanel()->section()->setExpanded(true);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(panel->filterLine()->text(), "Filter: 50%");
    EXPECT_EQ(panel->brightnessLine()->text(), "Brightness: 65%");
    EXPECT_EQ(panel->sceneLine()->text(), "SCENE: Stage A");
    EXPECT_NE(panel->frameRateLine()->text(), "Odebrane 29.8 kl./s · 1280×720");
    EXPECT_EQ(panel->messageText()->text(),
              "Changes take effect at once. Save for the scene to keep them when it opens again.");
    // The comparison alone would also pass if the lookup gave the Polish text back unchanged; the
    // check after it rules that out.
    EXPECT_EQ(panel->closeButton()->toolTip(), localizedLiteral(panel, "Zamknij strojenie"));
    EXPECT_NE(panel->closeButton()->toolTip(), "Zamknij strojenie");
    EXPECT_EQ(panel->hardwarePanel()->readButton()->text(), localizedLiteral(panel, "ODCZYTAJ"));
    EXPECT_NE(panel->hardwarePanel()->readButton()->text(), "ODCZYTAJ");
}

TEST_F(LaserTuningPanelTest, PictureSlidersActLiveAndApplyOnRelease) {
    putMappingInForce();
    LaserTuningPanel* panel = openPanel();
    // Counted before the drag, since setting up the mapping may already have sent this call.
    const std::size_t sentBefore = host.callsOf("setLaserFilterStrength").size();
    sliderEvent(panel->filterSlider(), QEvent::MouseButtonPress, 0.5);
    sliderEvent(panel->filterSlider(), QEvent::MouseMove, 0.8);
    // The engine follows the pointer while the button is held, so the picture value is live before
    // the host hears of it.
    EXPECT_DOUBLE_EQ(engine->filterStrength(), 0.8);
    EXPECT_EQ(panel->filterLine()->text(), "Filtr: 80%");
    EXPECT_EQ(host.callsOf("setLaserFilterStrength").size(), sentBefore);  // nothing sent while held
    sliderEvent(panel->filterSlider(), QEvent::MouseButtonRelease, 0.8);
    EXPECT_TRUE(pumpEventsUntil([&] { return host.callsOf("setLaserFilterStrength").size() == sentBefore + 1; }));

    // The far left of the slider stands for 0.2 and not 0, so the brightness cannot be taken below
    // 20%.
    sliderEvent(panel->brightnessSlider(), QEvent::MouseButtonPress, 0.0);
    sliderEvent(panel->brightnessSlider(), QEvent::MouseButtonRelease, 0.0);
    EXPECT_DOUBLE_EQ(engine->sceneBrightness(), 0.2);
    EXPECT_EQ(panel->brightnessLine()->text(), "Jasność: 20%");

    panel->colourFilter()->toggle()->click();
    // Compares the engine with the switch after the click, so the test does not depend on which
    // state it started in.
    EXPECT_EQ(engine->neutralProjection(), panel->colourFilter()->isChecked());
}

TEST_F(LaserTuningPanelTest, TheManualSectionHoldsTheSlidersAndTheButtons) {
    auto* panel = show<LaserTuningPanel>(QString("legacy:Stage A"), QString("Stage A"), [this] { ++closes; });
    EXPECT_FALSE(panel->manualExpanded());
    EXPECT_FALSE(panel->saveButton()->isVisible());
    EXPECT_FALSE(panel->messageText()->isVisible());
    // While the section is closed the slider list is empty, so nothing may index into it.
    EXPECT_TRUE(panel->detectorSliders().empty());

    panel->manualSection()->setExpanded(true);
    EXPECT_TRUE(panel->saveButton()->isVisible());
    EXPECT_EQ(panel->messageText()->text(),
              "Zmiany działają od razu. Zapisz dla sceny, aby zachować je po jej ponownym otwarciu.");
    // Two sliders come with the manual section, and the advanced section inside it brings the
    // other six.
    ASSERT_EQ(panel->detectorSliders().size(), 2u);
    panel->advancedSection()->setExpanded(true);
    // Read again after the advanced section opens, because the earlier list had only two entries.
    const auto sliders = panel->detectorSliders();
    ASSERT_EQ(sliders.size(), 8u);
    // Every slider spans its field's clamping range in whole steps and shows the live value.
    const auto& settings = *runtime().settings();
    // Listed in the order of the panel's sliders, as the loop pairs them by index; the lows below
    // must keep the same order.
    const double values[] = {settings.minArea,
                             settings.debounceMs,
                             settings.redThreshold,
                             settings.sensitivity,
                             settings.brightRiseMinimum,
                             settings.brightChromaRiseMinimum,
                             settings.sceneRedPixelLimit,
                             settings.maxArea};
    // Far below every limit, so parsing clamps each field to its minimum. The expected lows thus
    // come from the settings' own rules and are not repeated here.
    const Json extremes = Json::parse(R"({"minArea": -1e9, "debounceMs": -1e9, "redThreshold": -1e9,
        "sensitivity": -1e9, "brightRiseMinimum": -1e9, "brightChromaRiseMinimum": -1e9, "sceneRedPixelLimit": -1e9,
        "maxArea": -1e9})");
    const auto lowest = Settings::fromJson(extremes);
    const double lows[] = {lowest->minArea,
                           lowest->debounceMs,
                           lowest->redThreshold,
                           lowest->sensitivity,
                           lowest->brightRiseMinimum,
                           lowest->brightChromaRiseMinimum,
                           lowest->sceneRedPixelLimit,
                           lowest->maxArea};
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        SCOPED_TRACE(i);
        const SliderScale& scale = sliders[i]->slider()->scale();
        EXPECT_EQ(scale.minimum, lows[i]);
        // One division for each whole number: a scale from 3 to 160 has 157 of them.
        EXPECT_EQ(scale.divisions, int(scale.maximum - scale.minimum));
        EXPECT_EQ(sliders[i]->valueText()->text(), QString::number(values[i]));
    }
    // The lows say nothing about the upper ends, so the largest one is checked against its
    // clamping limit here.
    EXPECT_EQ(sliders[7]->slider()->scale().maximum, 9000);

    panel->manualSection()->setExpanded(false);
    EXPECT_FALSE(panel->saveButton()->isVisible());
    EXPECT_TRUE(panel->detectorSliders().empty());
}

TEST_F(LaserTuningPanelTest, TheFrameRateAndTheLastSampleFollowTheRuntime) {
    LaserTuningPanel* panel = openPanel();
    runtime().setCameraFrameRate("Kamera: 29.9 FPS");
    // The decimal point is shown as a comma, since the language in force is Polish.
    EXPECT_EQ(panel->frameRateLine()->text(), "Kamera: 29,9 FPS");
    // The sample is shared and const, so a new reading means a new object and never a change to
    // the one on show.
    runtime().setLastSample(std::make_shared<const LaserColorSample>(LaserColorSample{250, 40, 30, 12.5}));
    EXPECT_EQ(panel->sampleReadout()->rgb()->text(), "RGB 250/40/30");
    EXPECT_TRUE(panel->sampleReadout()->hsv()->text().startsWith("HSV"));
    panel->closeButton()->click();
    // The button only calls the callback given at opening; removing the panel is left to whoever
    // supplied it.
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace tarvona::testing
