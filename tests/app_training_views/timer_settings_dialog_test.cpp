/*
 * Works the timer settings dialog through its named controls and checks the edited value, the
 * texts, the saved file and the calls that reach the sound host. A fake host answers the audio
 * channel, so no sound is played and a test can hold back an answer to stop a sequence halfway.
 * Edits stay in the dialog's own value until saving succeeds; only then does the callback receive
 * them. Closing or dismissing completes with an empty result, and a sound test still running is
 * cancelled by its run number.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/ui/segmented_buttons.h"
#include "app/ui/switch_row.h"
#include "app/ui/toggle_switch.h"
#include "app/ui/range_slider.h"
#include "app/ui/stepped_slider.h"
#include "app/training/timer_settings.h"
#include "app/training/timer_settings_view.h"
#include "app/training/timer_start.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona {
namespace {

using testing::FakeHost;

// The scene the dialog is opened for; the round buttons may change the entry under this key only.
constexpr const char* sceneKey = "steel_arena";

class TimerSettingsDialogTest : public testing::TrainingRoot {
protected:
    // By default the host agrees to each step of a sequence, so only tests about refusals or
    // waiting need to set up something else. A cancel is answered with an empty value.
    TimerSettingsDialogTest() {
        for (const char* method : {"prepare", "speakReady", "beep"}) host.answer(method, MethodResponse{ChannelValue{true}});
        host.answer("cancel", MethodResponse{ChannelValue{}});
    }
    // The dialogs go before the audio and the store they use.
    ~TimerSettingsDialogTest() override {
        // The root belongs to the base class and would otherwise outlive this class's members.
        // Resetting it here, with the events drained, takes the dialogs down while the audio and
        // the store still exist.
        root.reset();
        testing::drainEvents();
    }

    // The callback counts as well as stores, so that completing with nothing can be told from not
    // completing.
    TimerSettingsDialog* open(const TrainingTimerSettings& settings = {}) {
        dialog = TimerSettingsDialog::open(screen, settings, store, audio, sceneKey, screen,
                                           [this](std::optional<TrainingTimerSettings> value) {
                                               ++results;
                                               result = std::move(value);
                                           });
        return dialog;
    }
    // Finds a control by its object name and type. A missing one is reported by name, but the
    // function still returns null, since an assertion that leaves the function cannot be used
    // where a value is returned.
    template <typename T>
    T* control(const char* name) const {
        T* found = dialog->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Waits until the host has been asked to cancel run.
    bool cancelled(std::int64_t run) const {
        // The list is read anew at each poll, because the call may arrive later. Other runs may be
        // cancelled too, so the given number is searched for anywhere in the list.
        return testing::pumpEventsUntil([&] {
            const auto runs = runsOf("cancel");
            return std::find(runs.begin(), runs.end(), run) != runs.end();
        });
    }
    // Asks whether the control would be seen within the dialog, whatever the state of the windows
    // around it.
    bool shown(const char* name) const { return control<QWidget>(name)->isVisibleTo(dialog); }
    // The run numbers come in the order of the calls. The method must be one whose calls carry a
    // whole number under run, as its presence is not checked.
    std::vector<std::int64_t> runsOf(const std::string& method) const {
        std::vector<std::int64_t> runs;
        for (const MethodCall& call : host.callsOf(method)) runs.push_back(*call.arguments.find("run")->asInt());
        return runs;
    }

    // Declared before the audio, so it exists first and goes last, and the channel has its host
    // for as long as the audio lives.
    FakeHost host{NativeTimerAudio::channelName};
    // The audio is told Polish whatever language the screen shows.
    NativeTimerAudio audio{[] { return std::string("pl"); }};
    QTemporaryDir folder;
    TimerSettingsStore store{folder.filePath("training_timer_settings.json").toStdString()};
    TimerSettingsDialog* dialog = nullptr;
    int results = 0;
    std::optional<TrainingTimerSettings> result;
};

TEST_F(TimerSettingsDialogTest, RoundButtonsStopAtTheirEndsAndTouchOnlyTheirScene) {
    // A second scene with its own number of rounds is there to catch a button that writes to the
    // wrong entry.
    const TrainingTimerSettings settings = TrainingTimerSettings{}.withSceneRounds("other", 7).withSceneRounds(sceneKey, 2);
    open(settings);
    auto* decrease = control<QAbstractButton>("scene-rounds-decrease");
    auto* increase = control<QAbstractButton>("scene-rounds-increase");
    decrease->click();
    EXPECT_EQ(dialog->value().roundsFor(sceneKey), 1);
    // One round is the least, and the button is switched off as soon as it is reached.
    EXPECT_FALSE(decrease->isEnabled());
    decrease->click();  // disabled: nothing happens
    EXPECT_EQ(dialog->value().roundsFor(sceneKey), 1);
    // From 1, the first 29 presses reach the limit of 30; the other 11 find the button disabled.
    for (int i = 0; i < 40; ++i) increase->click();
    EXPECT_EQ(dialog->value().roundsFor(sceneKey), 30);
    EXPECT_FALSE(increase->isEnabled());
    EXPECT_TRUE(decrease->isEnabled());
    EXPECT_EQ(dialog->value().roundsFor("other"), 7);
    // The rounds are put back to what they were at the start, so the comparison covers the rest of
    // the settings and proves that they did not change.
    EXPECT_EQ(dialog->value().copyWith({.sceneRounds = settings.sceneRounds}), settings.copyWith({}))
        << "no other field changed";
}

TEST_F(TimerSettingsDialogTest, DelayModeAndVoiceChooseWhichControlsAreShown) {
    TrainingTimerSettings settings;
    // Set explicitly, so the test begins with the fixed delay whatever the default is.
    settings.randomDelay = false;
    open(settings);
    EXPECT_TRUE(shown("fixed-delay-group"));
    EXPECT_FALSE(shown("random-delay"));
    EXPECT_TRUE(shown("voice-volume"));
    // Changing the mode swaps the two groups: the controls for the random delay appear and the
    // fixed one goes.
    control<SegmentedButtons>("delay-mode")->segment("random")->click();
    EXPECT_TRUE(dialog->value().randomDelay);
    EXPECT_TRUE(shown("random-delay"));
    EXPECT_TRUE(shown("delay-range"));
    EXPECT_FALSE(shown("fixed-delay-group"));
    control<SwitchRow>("voice")->toggle()->click();
    EXPECT_FALSE(dialog->value().voice);
    // With the voice off its volume has no effect, so the slider is hidden.
    EXPECT_FALSE(shown("voice-volume"));
}

TEST_F(TimerSettingsDialogTest, SlidersSetTheirOwnFieldInSteps) {
    open();
    struct Case {
        const char* name;
        // A pointer to the member lets one loop read and write a different field for each slider.
        double TrainingTimerSettings::*field;
        double expected;  // one step up from the default
    };
    for (const Case& c : {Case{"volume", &TrainingTimerSettings::volume, 0.75},
                          Case{"voice-volume", &TrainingTimerSettings::voiceVolume, 0.85},
                          Case{"frequency", &TrainingTimerSettings::frequency, 3250},
                          Case{"beep-duration", &TrainingTimerSettings::beepDuration, 0.6}}) {
        // Taken anew for each slider, because the changes made by earlier ones remain in the
        // value.
        const TrainingTimerSettings before = dialog->value();
        control<SteppedSlider>(c.name)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_NEAR(dialog->value().*c.field, c.expected, 1e-9) << c.name;
        // The earlier value with just the one field carried over. If the full comparison holds,
        // the slider touched nothing else.
        TrainingTimerSettings expected = before;
        expected.*c.field = dialog->value().*c.field;
        EXPECT_EQ(dialog->value(), expected) << c.name << " changed another field";
    }
    control<SegmentedButtons>("delay-mode")->segment("fixed")->click();
    control<SteppedSlider>("fixed-delay")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_DOUBLE_EQ(dialog->value().fixedDelay, 3.5);
    // Only the end moves, so the minimum keeps its 2 seconds.
    control<RangeSlider>("delay-range")->moveThumb(RangeSlider::Thumb::end, 9);
    EXPECT_DOUBLE_EQ(dialog->value().minimumDelay, 2);
    EXPECT_DOUBLE_EQ(dialog->value().maximumDelay, 9);
}

TEST_F(TimerSettingsDialogTest, AMinimumAboveTheMaximumIsShownAsItIs) {
    bool loaded = false;
    std::optional<TrainingTimerSettings> read;
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before loading starts. With the maximum left out the default of 4 applies, which is
        // below the given minimum of 6.
        std::ofstream(store.file()) << R"({"minimumDelay": 6})";
        store.load([&](TimerSettingsStore::LoadResult outcome) {
            // The settings are copied before the flag is set, so they are there once the wait
            // below ends.
            read = outcome.settings;
            loaded = true;
        });
    }
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return loaded; }));
    ASSERT_TRUE(read);
    ASSERT_DOUBLE_EQ(read->minimumDelay, 6);
    ASSERT_DOUBLE_EQ(read->maximumDelay, 4);
    open(*read);
    EXPECT_EQ(control<QLabel>("range-text")->text(), "Zakres startu: 6.0–4.0 s");
    auto* range = control<RangeSlider>("delay-range");
    // The slider accepts a start above its end and does not reorder the two on being shown.
    EXPECT_EQ(range->startPosition(), 6);
    EXPECT_EQ(range->endPosition(), 4);
    // Opening alone changes nothing, so saving without an edit would keep the stored order.
    EXPECT_EQ(dialog->value(), *read);
    // Moving a thumb puts the range in order.
    range->moveThumb(RangeSlider::Thumb::end, 3);
    // The thumbs now stand at 6 and 3. The smaller position becomes the minimum and the larger the
    // maximum, whichever thumb was moved.
    EXPECT_DOUBLE_EQ(dialog->value().minimumDelay, 3);
    EXPECT_DOUBLE_EQ(dialog->value().maximumDelay, 6);
}

TEST_F(TimerSettingsDialogTest, BeepTestPlaysOnlyTheBeepAtOnce) {
    TrainingTimerSettings settings;
    // A delay other than 0, so that it would show if the settings were passed on unchanged.
    settings.fixedDelay = 7;
    open(settings);
    control<QAbstractButton>("beep-test")->click();
    // The beep comes after the preparation, so once it is seen both calls can be examined.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return !host.callsOf("beep").empty(); }));
    const MethodCall prepare = host.callsOf("prepare").front();
    // The test prepares its own variant of the settings: no voice, no random delay and a fixed
    // delay of 0, so that only the beep is left.
    EXPECT_EQ(*prepare.arguments.find("voice"), ChannelValue{false});
    EXPECT_EQ(*prepare.arguments.find("randomDelay"), ChannelValue{false});
    EXPECT_EQ(prepare.arguments.find("fixedDelay")->asNumber(), 0.0);
    EXPECT_TRUE(host.callsOf("speakReady").empty());
    EXPECT_DOUBLE_EQ(dialog->value().fixedDelay, 7) << "the test does not edit the settings";
}

TEST_F(TimerSettingsDialogTest, MovingASliderStopsTheRunningSequenceTest) {
    // The host does not answer this call, which keeps the sequence at the spoken question for as
    // long as the test needs.
    host.setTiming("speakReady", FakeHost::Timing::held);
    open();
    auto* cancel = control<QAbstractButton>("cancel-test");
    EXPECT_FALSE(cancel->isEnabled());
    control<QAbstractButton>("sequence-test")->click();
    // Waiting for the held call makes sure that the sequence has really reached the voice before
    // it is disturbed.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return host.held("speakReady") == 1; }));
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_EQ(dialog->testStatusText(), "STRZELEC GOTÓW?");
    // The number of the running sequence, by which the host must later be asked to cancel it.
    const std::int64_t run = runsOf("prepare").front();
    // A sequence started with the old settings would no longer match what the dialog shows, so an
    // edit ends it.
    control<SteppedSlider>("volume")->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_TRUE(cancelled(run));
    // There is nothing left to cancel, and the status text is emptied with it.
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_EQ(dialog->testStatusText(), "");
    EXPECT_FALSE(dialog->preview()->inProgress());
}

TEST_F(TimerSettingsDialogTest, AHostThatRefusesSaysThatTheSoundIsOff) {
    // Replaces the agreement set up by the constructor. The call itself succeeds, but the answer
    // false means that the host declines.
    host.answer("prepare", MethodResponse{ChannelValue{false}});
    open();
    control<QAbstractButton>("sequence-test")->click();
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return dialog->preview()->soundOff(); }));
    // The preview uses the same text as the start controller, so the two places cannot differ in
    // wording.
    EXPECT_EQ(dialog->testStatusText(), TimerStartController::soundOffText);
}

TEST_F(TimerSettingsDialogTest, ShotVolumeLineIsChosenByLanguage) {
    TrainingTimerSettings settings;
    // The setting is a fraction from which the line makes a whole percentage: 0.7 is shown as 70%.
    settings.shotVolume = 0.7;
    open(settings);
    EXPECT_EQ(control<QLabel>("shot-volume-text")->text(), "Głośność strzału: 70%");
    useEnglish();
    EXPECT_EQ(control<QLabel>("shot-volume-text")->text(), "Shot volume: 70%");
}

TEST_F(TimerSettingsDialogTest, DistanceLineUsesShortestDecimalsAndTheDistanceDialogsResult) {
    open();
    auto* line = dialog->findChild<QWidget*>("distance-calibration");
    ASSERT_NE(line, nullptr);
    // The label is looked up once and read again after the edit, so the dialog has to change its
    // text in place and not build a new label.
    auto texts = line->findChildren<QLabel*>();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front()->text(), "Podaj odległość strzelca i szerokość obrazu");
    QTest::mouseClick(line, Qt::LeftButton);
    // The distance dialog lies above the settings, which stay open beneath it.
    ASSERT_EQ(dialogs().count(), 2);
    auto* distance = dialogs().top()->findChild<QLineEdit*>("distance");
    ASSERT_NE(distance, nullptr);
    distance->setText("5");
    // A decimal comma is accepted in the input, while the line below shows 2.4 with a point. A
    // whole number such as 5 is shown as 5.0.
    dialogs().top()->findChild<QLineEdit*>("width")->setText("2,4");
    bool applied = false;
    for (auto* button : dialogs().top()->findChildren<QAbstractButton*>()) {
        // The button is found by its Polish caption, so the language may be changed only after
        // this step.
        if (button->text() == "ZASTOSUJ POMIARY") {
            button->click();
            applied = true;
        }
    }
    // Without this check a changed caption would leave the button unpressed and the failure would
    // turn up further down.
    ASSERT_TRUE(applied);
    testing::drainEvents();
    EXPECT_TRUE(dialog->value().distanceCalibrated);
    EXPECT_EQ(texts.front()->text(), "Strzelec: 5.0 m • obraz: 2.4 m szerokości");
    useEnglish();
    EXPECT_EQ(texts.front()->text(), "Shooter: 5.0 m • image: 2.4 m width");
}

TEST_F(TimerSettingsDialogTest, ResultLayoutAndSwitchesEditTheirFields) {
    open();
    auto* layout = control<QComboBox>("hud-layout");
    layout->setCurrentIndex(1);
    // Setting the index in code does not send the signal that a user's choice sends, so the test
    // sends it to let the dialog take the new layout.
    Q_EMIT layout->activated(1);
    EXPECT_EQ(dialog->value().hud, TrainingHudLayout::bottom);
    // Both switches are on by default, so one press turns each off.
    control<SwitchRow>("recent-shots")->toggle()->click();
    EXPECT_FALSE(dialog->value().recentShots);
    control<SwitchRow>("shot-sound")->toggle()->click();
    EXPECT_FALSE(dialog->value().shotSound);
}

TEST_F(TimerSettingsDialogTest, AFailedSaveKeepsTheEditsThenASecondSaveClosesWithThem) {
    // A plain file takes the place of the folder the store needs, which makes the first save fail.
    std::ofstream(folder.filePath("blocker").toStdString()) << "a file where a folder should be";
    TimerSettingsStore blocked(folder.filePath("blocker/training_timer_settings.json").toStdString());
    // Opened by hand, since the fixture's helper passes its own store and this test needs the
    // blocked one.
    dialog = TimerSettingsDialog::open(screen, {}, blocked, audio, sceneKey, screen,
                                       [this](std::optional<TrainingTimerSettings> value) {
                                           ++results;
                                           result = std::move(value);
                                       });
    control<QAbstractButton>("scene-rounds-increase")->click();
    auto* save = control<QAbstractButton>("save-settings");
    save->click();
    EXPECT_EQ(save->text(), "ZAPISYWANIE…");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(control<QAbstractButton>("close-settings")->isEnabled());
    // Editing may go on during a save.
    EXPECT_TRUE(control<QAbstractButton>("scene-rounds-increase")->isEnabled()) << "only close and save wait";
    // A failed save does not call the callback, so the end of saving is what can be waited for.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return !dialog->isSaving(); }));
    EXPECT_EQ(results, 0);
    EXPECT_EQ(dialog->statusText(), "Nie udało się zapisać ustawień. Spróbuj ponownie.");
    // The edit from 1 to 2 rounds is still there and can be saved again without being repeated.
    EXPECT_EQ(dialog->value().roundsFor(sceneKey), 2);
    EXPECT_TRUE(save->isEnabled());

    // With the obstacle gone the folder can be made, and the same dialog saves through the same
    // store.
    std::filesystem::remove(folder.filePath("blocker").toStdString());
    save->click();
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return results == 1; }));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->roundsFor(sceneKey), 2);
    // The file appears only now, after the second attempt.
    EXPECT_TRUE(std::filesystem::exists(blocked.file()));
}

TEST_F(TimerSettingsDialogTest, ClosingGivesNothingLeavesTheFileAndDisposesTheTest) {
    host.setTiming("speakReady", FakeHost::Timing::held);
    open();
    // An unsaved edit, which must reach neither the callback nor the file.
    control<QAbstractButton>("scene-rounds-increase")->click();
    control<QAbstractButton>("sequence-test")->click();
    // The test sound is halfway through when the dialog is closed, with an answer still
    // outstanding.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return host.held("speakReady") == 1; }));
    const std::int64_t run = runsOf("prepare").front();
    control<QAbstractButton>("close-settings")->click();
    testing::drainEvents();
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(result);
    EXPECT_FALSE(std::filesystem::exists(store.file()));
    // The dialog is closed by now, yet the host must still be told to stop the run; otherwise the
    // sequence would go on without an owner.
    EXPECT_TRUE(cancelled(run));
}

TEST_F(TimerSettingsDialogTest, DismissalGivesNothing) {
    open();
    control<QAbstractButton>("scene-rounds-increase")->click();
    // Closes the dialog from outside, without its own close button. The outcome is the same: one
    // empty result and no file.
    dialogs().closeTop();
    testing::drainEvents();
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(result);
    EXPECT_FALSE(std::filesystem::exists(store.file()));
}

}  // namespace
}  // namespace tarvona
