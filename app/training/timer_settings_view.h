#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/dialog_card.h"
#include "app/training/core/timer_settings.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace tarvona {

class ActionRow;
class CounterRow;
class RangeSlider;
class SegmentedButtons;
class SteppedSlider;
class SwitchRow;
class TimerAudio;
class TimerSettingsStore;
class TimerStartController;
class ValueLine;

// The one dialog in which the shooter edits the shared timer settings: distance
// and picture width, the rounds of the current scene, the start sequence, the
// beep, the result panel and the shot sound. Each control replaces value with a
// copy that differs in one field, after stopping a sound test; nothing is stored
// until "ZAPISZ USTAWIENIA". The beep alone or the whole start sequence can be
// tried on a start controller of the dialog's own, disposed with the dialog.
// The store and the audio must outlive the dialog. Main thread only.
class TimerSettingsDialog : public DialogCard {
    Q_OBJECT
public:
    static constexpr const char* saveFailureText = "Nie udało się zapisać ustawień. Spróbuj ponownie.";
    using Done = std::function<void(std::optional<TrainingTimerSettings>)>;

    TimerSettingsDialog(TrainingTimerSettings settings, TimerSettingsStore& store, TimerAudio& audio,
                        std::string sceneKey, QWidget* parent = nullptr);
    ~TimerSettingsDialog() override;

    // Opens the dialog over the window of context. done gets the saved settings,
    // or nothing when the dialog is closed or dismissed; it runs once, and not
    // after opener is gone.
    static TimerSettingsDialog* open(QWidget* context, const TrainingTimerSettings& settings,
                                     TimerSettingsStore& store, TimerAudio& audio, const std::string& sceneKey,
                                     QObject* opener, Done done);

    const TrainingTimerSettings& value() const { return _value; }
    bool isSaving() const { return _saving; }
    // The save status as shown; empty without one.
    QString statusText() const;
    // The sound-test line as shown; empty without one.
    QString testStatusText() const;
    // The test's start controller; nullptr until the first use.
    TimerStartController* preview() const { return _preview.get(); }

    // Stores value; the dialog closes with it once stored.
    void save();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void buildStartSection();
    void buildSoundSection();
    void buildResultSection();
    // Stops a running test, then shows value with the changes.
    void update(const TrainingTimerSettings::Changes& changes);
    void editRounds(int rounds);
    void openDistanceDialog();
    void startTest(const TrainingTimerSettings& settings);
    TimerStartController& previewController();
    void cancelTest();
    void showValue();
    void showTest();
    void showSaving();

    TrainingTimerSettings _value;
    TimerSettingsStore& _store;
    TimerAudio& _audio;
    std::string _sceneKey;
    std::unique_ptr<TimerStartController> _preview;
    bool _saving = false;
    QString _status;  // Polish

    ActionRow* _distance = nullptr;
    CounterRow* _rounds = nullptr;
    SwitchRow* _voice = nullptr;
    SegmentedButtons* _delayMode = nullptr;
    QWidget* _randomGroup = nullptr;
    QLabel* _rangeText = nullptr;
    RangeSlider* _range = nullptr;
    QWidget* _fixedGroup = nullptr;
    ValueLine* _fixedLine = nullptr;
    SteppedSlider* _fixed = nullptr;
    ValueLine* _volumeLine = nullptr;
    SteppedSlider* _volume = nullptr;
    QWidget* _voiceVolumeGroup = nullptr;
    ValueLine* _voiceVolumeLine = nullptr;
    SteppedSlider* _voiceVolume = nullptr;
    ValueLine* _frequencyLine = nullptr;
    SteppedSlider* _frequency = nullptr;
    ValueLine* _durationLine = nullptr;
    SteppedSlider* _duration = nullptr;
    QAbstractButton* _beepTest = nullptr;
    QAbstractButton* _sequenceTest = nullptr;
    QAbstractButton* _cancelTest = nullptr;
    QLabel* _testStatus = nullptr;
    QComboBox* _hud = nullptr;
    SwitchRow* _recentShots = nullptr;
    SwitchRow* _shotSound = nullptr;
    QLabel* _shotVolumeText = nullptr;
    SteppedSlider* _shotVolume = nullptr;
    QLabel* _statusLine = nullptr;
    QToolButton* _close = nullptr;
    QAbstractButton* _save = nullptr;
};

}  // namespace tarvona
