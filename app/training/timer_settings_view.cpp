/*
 * Builds the timer settings card and keeps its controls in step with one settings value. A
 * control's signal goes through update or editRounds, which stop a sound test, replace _value with
 * a changed copy and call showValue to write it back into the controls. showValue ends with
 * showTest and showSaving, which also run alone when only the test or the save has changed. Tests
 * run on a start controller made at the first test. save hands _value to the store; a successful
 * write finishes the dialog through its overlay, a failed one leaves it open with a status line.
 */
#include "app/training/timer_settings_view.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/dialog_header.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/painted_icons.h"
#include "app/ui/segmented_buttons.h"
#include "app/ui/switch_row.h"
#include "app/training/distance_calibration.h"
#include "app/ui/range_slider.h"
#include "app/l10n/tr_text.h"
#include "app/ui/settings_rows.h"
#include "app/ui/stepped_slider.h"
#include "app/training/timer_settings.h"
#include "app/training/timer_start.h"
#include "engine/core/checked_convert.h"
#include "engine/qt_scheduler.h"

namespace tarvona {

namespace {

constexpr int cardWidth = 650;
// Each scale holds the lowest value, the highest value and the number of steps between them. So
// the range moves by 1 s (15 / 15), the fixed delay by 0.5 s (15 / 30), the volumes by 0.05, the
// frequency by 250 Hz (2000 / 8) and the beep length by 0.1 s (0.8 / 8).
constexpr SliderScale rangeScale{0, 15, 15};
constexpr SliderScale delayScale{0, 15, 30};
constexpr SliderScale volumeScale{0, 1, 20};
constexpr SliderScale frequencyScale{2000, 4000, 8};
constexpr SliderScale durationScale{0.2, 1, 8};
// The shot volume moves without steps: a thousand positions are finer than a pointer.
constexpr SliderScale shotVolumeScale{0, 1, 1000};
// Keys of the two delay segments. The chosen handler compares against randomKey and showValue
// selects by the same keys, so both places must keep using these constants.
constexpr const char* fixedKey = "fixed";
constexpr const char* randomKey = "random";

QString oneDecimal(double value) { return QString::number(value, 'f', 1); }
QString secondsText(double value) { return oneDecimal(value) + QStringLiteral(" s"); }
// Rounding matters because 100 * 0.29 is slightly below 29 in floating point; cutting off the
// fraction would show 28%. A shot volume of 0.123 shows as 12%.
QString percentText(double value) { return QString::number(clampRound<int>(100 * value)) + QLatin1Char('%'); }
QString hertzText(double value) { return QString::number(clampRound<int>(value)) + QStringLiteral(" Hz"); }

// Stacks the children in one box, which becomes their parent. The box itself has no parent until
// the caller adds it to a layout. A label and its slider can then be hidden together with one
// setVisible on the box.
QWidget* group(std::initializer_list<QWidget*> children) {
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (QWidget* child : children) column->addWidget(child);
    return box;
}

// Plain text format keeps characters such as < from being read as markup. The style sheet gets the
// colour as #rrggbb, so an alpha part has no effect.
QLabel* plainLabel(int pixels, QFont::Weight weight, QRgb colour) {
    auto* label = new QLabel();
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(app_theme::pixelFont(pixels, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(colour).name()));
    return label;
}

// The sound test's line for a phase without a message; none while idle or running.
QString phaseLine(TimerStartPhase phase) {
    // The lines stay Polish here; showTest translates the chosen one when it displays it.
    switch (phase) {
        case TimerStartPhase::voice: return QStringLiteral("STRZELEC GOTÓW?");
        case TimerStartPhase::waiting: return QStringLiteral("OCZEKIWANIE NA SYGNAŁ");
        case TimerStartPhase::signaling: return QStringLiteral("START");
        case TimerStartPhase::error: return QStringLiteral("SPRAWDŹ DŹWIĘK");
        case TimerStartPhase::idle:
        case TimerStartPhase::running: return {};
    }
    return {};
}

}  // namespace

TimerSettingsDialog::TimerSettingsDialog(TrainingTimerSettings settings, TimerSettingsStore& store, TimerAudio& audio,
                                         std::string sceneKey, QWidget* parent)
    : DialogCard(QStringLiteral("TIMER I WIDOK"), cardWidth, parent),
      _value(std::move(settings)),
      _store(store),
      _audio(audio),
      _sceneKey(std::move(sceneKey)) {
    setObjectName("TimerSettingsDialog");
    // build must come first, since showValue writes into the controls that build creates.
    build();
    showValue();
}

TimerSettingsDialog::~TimerSettingsDialog() {
    // Runs in the destructor body, while the controls still exist: dispose cancels the test, and
    // that cancel still emits changed, which calls showTest on this dialog.
    if (_preview) _preview->dispose();
}

TimerSettingsDialog* TimerSettingsDialog::open(QWidget* context, const TrainingTimerSettings& settings,
                                               TimerSettingsStore& store, TimerAudio& audio,
                                               const std::string& sceneKey, QObject* opener, Done done) {
    DialogOverlay* overlay = dialogOverlayOf(context);
    // Without an overlay nothing is opened and done is not called, so a caller must check for
    // nullptr.
    if (!overlay) return nullptr;
    auto* dialog = new TimerSettingsDialog(settings, store, audio, sceneKey);
    overlay->open<TrainingTimerSettings>(dialog, opener, std::move(done));
    return dialog;
}

void TimerSettingsDialog::build() {
    header()->insertWidget(0, dialogHeaderIcon(PaintedIcon::tune, this), 0, Qt::AlignVCenter);
    _close = makeDialogCloseButton(this);
    _close->setObjectName("close-settings");
    header()->addWidget(_close, 0, Qt::AlignVCenter);
    // The overlay is looked up at the click, because the dialog is built without a parent and has
    // no overlay at this point.
    connect(_close, &QToolButton::clicked, this, [this] {
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });

    _distance = new ActionRow(QStringLiteral("Kalibracja odległości"), [this] { openDistanceDialog(); });
    _distance->setObjectName("distance-calibration");
    column()->addWidget(_distance);

    column()->addWidget(settingsHeading(QStringLiteral("SERIA SCENY")));
    _rounds = new CounterRow(QStringLiteral("Liczba rund"),
                             QStringLiteral("1 = ręczny start. Więcej rund uruchamia kolejne przebiegi automatycznie."));
    _rounds->decrease()->setObjectName("scene-rounds-decrease");
    _rounds->increase()->setObjectName("scene-rounds-increase");
    // Both handlers read the count at the click, so each click steps from the present value.
    // showValue disables the buttons at the ends, which keeps a count between 1 and 30 within that
    // range.
    connect(_rounds->decrease(), &QToolButton::clicked, this, [this] { editRounds(_value.roundsFor(_sceneKey) - 1); });
    connect(_rounds->increase(), &QToolButton::clicked, this, [this] { editRounds(_value.roundsFor(_sceneKey) + 1); });
    column()->addWidget(_rounds);

    // The sections are appended to the column in call order, so the order of these calls is the
    // order on the card.
    buildStartSection();
    buildSoundSection();
    buildResultSection();

    _statusLine = plainLabel(13, QFont::Bold, app_theme::seed);
    _statusLine->setObjectName("settings-status");
    column()->addWidget(_statusLine);
    column()->addStretch(1);

    _save = button(QStringLiteral("ZAPISZ USTAWIENIA"), ButtonLook::filled, this);
    _save->setObjectName("save-settings");
    actions()->addWidget(_save, 1);
    connect(_save, &QAbstractButton::clicked, this, &TimerSettingsDialog::save);
}

void TimerSettingsDialog::buildStartSection() {
    column()->addWidget(settingsHeading(QStringLiteral("START TRENINGU")));
    _voice = new SwitchRow(QStringLiteral("„Strzelec gotów?”"),
                           QStringLiteral("Opóźnienie liczone od końca komendy głosowej."));
    _voice->setObjectName("voice");
    // Only the named field is set in the changes; the fields left out keep their present value in
    // the copy. The other handlers use the same pattern.
    connect(_voice, &SwitchRow::clicked, this, [this](bool on) { update({.voice = on}); });
    column()->addWidget(_voice);

    _delayMode = new SegmentedButtons();
    _delayMode->setObjectName("delay-mode");
    _delayMode->addSegment(QString::fromLatin1(fixedKey), QStringLiteral("STAŁY CZAS"));
    _delayMode->addSegment(QString::fromLatin1(randomKey), QStringLiteral("LOSOWY ZAKRES"));
    connect(_delayMode, &SegmentedButtons::chosen, this,
            [this](const QString& key) { update({.randomDelay = key == QLatin1String(randomKey)}); });
    column()->addWidget(_delayMode);

    _rangeText = plainLabel(14, QFont::Bold, app_theme::onSurface);
    _rangeText->setObjectName("range-text");
    _range = new RangeSlider(rangeScale);
    _range->setObjectName("delay-range");
    _range->setBubbleText(secondsText);
    // Both ends travel in one change, so a new minimum is not paired for a moment with an old
    // maximum. Moving from 2–5 s to 6–8 s would otherwise pass through 6–5 s.
    connect(_range, &RangeSlider::moved, this,
            [this](double start, double end) { update({.minimumDelay = start, .maximumDelay = end}); });
    // The random and the fixed group are both built once and stay in the column; showValue shows
    // the one that fits the delay mode. Switching modes therefore keeps the values of the hidden
    // group.
    _randomGroup = group({_rangeText, _range,
                          settingsNote(QStringLiteral("Czas jest losowany na każdą serię. Bez widocznego odliczania."))});
    _randomGroup->setObjectName("random-delay");
    column()->addWidget(_randomGroup);

    _fixedLine = new ValueLine(QStringLiteral("Opóźnienie"));
    _fixed = new SteppedSlider(delayScale);
    _fixed->setObjectName("fixed-delay");
    _fixed->setBubbleText(secondsText);
    connect(_fixed, &SteppedSlider::moved, this, [this](double delay) { update({.fixedDelay = delay}); });
    _fixedGroup = group({_fixedLine, _fixed});
    _fixedGroup->setObjectName("fixed-delay-group");
    column()->addWidget(_fixedGroup);
}

void TimerSettingsDialog::buildSoundSection() {
    column()->addWidget(settingsHeading(QStringLiteral("DŹWIĘK TIMERA")));
    // line and control are references to member pointers, which the helper fills with the new
    // widgets. The connect for a slider must therefore come after the call that makes it.
    auto slider = [this](const QString& label, SliderScale scale, SteppedSlider::BubbleText text, const char* name,
                         ValueLine*& line, SteppedSlider*& control) {
        line = new ValueLine(label);
        control = new SteppedSlider(scale);
        control->setObjectName(name);
        control->setBubbleText(std::move(text));
        return group({line, control});
    };
    column()->addWidget(slider(QStringLiteral("Głośność sygnału"), volumeScale, percentText, "volume", _volumeLine, _volume));
    connect(_volume, &SteppedSlider::moved, this, [this](double volume) { update({.volume = volume}); });
    // This group is kept in a member because showValue hides it while the voice command is off.
    _voiceVolumeGroup = slider(QStringLiteral("Głośność komendy"), volumeScale, percentText, "voice-volume",
                               _voiceVolumeLine, _voiceVolume);
    column()->addWidget(_voiceVolumeGroup);
    connect(_voiceVolume, &SteppedSlider::moved, this, [this](double volume) { update({.voiceVolume = volume}); });
    column()->addWidget(slider(QStringLiteral("Wysokość sygnału"), frequencyScale, hertzText, "frequency",
                               _frequencyLine, _frequency));
    connect(_frequency, &SteppedSlider::moved, this, [this](double hertz) { update({.frequency = hertz}); });
    column()->addWidget(slider(QStringLiteral("Długość sygnału"), durationScale, secondsText, "beep-duration",
                               _durationLine, _duration));
    connect(_duration, &SteppedSlider::moved, this, [this](double length) { update({.beepDuration = length}); });
    column()->addWidget(settingsNote(QStringLiteral(
        "Krótki, jednostajny buzzer. Głośność zależy również od ustawień komputera i głośników.")));

    auto* tests = new QHBoxLayout();
    tests->setSpacing(8);
    _beepTest = button(QStringLiteral("ODSŁUCH SYGNAŁU"), ButtonLook::outlined, this);
    _beepTest->setObjectName("beep-test");
    _sequenceTest = button(QStringLiteral("TEST SEKWENCJI"), ButtonLook::outlined, this);
    _sequenceTest->setObjectName("sequence-test");
    _cancelTest = button(QStringLiteral("ANULUJ TEST"), ButtonLook::text, this);
    _cancelTest->setObjectName("cancel-test");
    tests->addWidget(_beepTest);
    tests->addWidget(_sequenceTest);
    tests->addWidget(_cancelTest);
    tests->addStretch(1);
    column()->addLayout(tests);
    // The beep test uses the normal start sequence with the command off and a fixed delay of 0 s,
    // so the beep follows the preparation without a wait. The changes are made on a copy; _value
    // keeps its own voice and delay.
    connect(_beepTest, &QAbstractButton::clicked, this, [this] {
        startTest(_value.copyWith({.voice = false, .randomDelay = false, .fixedDelay = 0.0}));
    });
    // The sequence test takes _value as it stands, including edits that are not saved yet.
    connect(_sequenceTest, &QAbstractButton::clicked, this, [this] { startTest(_value); });
    connect(_cancelTest, &QAbstractButton::clicked, this, [this] { cancelTest(); });
    _testStatus = plainLabel(13, QFont::Bold, app_theme::seed);
    _testStatus->setObjectName("test-status");
    column()->addWidget(_testStatus);
}

void TimerSettingsDialog::buildResultSection() {
    column()->addWidget(settingsHeading(QStringLiteral("WYNIKI NA SCENIE")));
    auto* layoutLine = new ValueLine(QStringLiteral("Układ parametrów"));
    _hud = new QComboBox();
    _hud->setObjectName("hud-layout");
    _hud->setCursor(Qt::PointingHandCursor);
    styleField(_hud);
    const std::pair<const char*, TrainingHudLayout> layouts[] = {
        {"Nakładka — prawy górny róg", TrainingHudLayout::overlay},
        {"Dolny panel", TrainingHudLayout::bottom},
        {"Czysta scena — ukryte parametry", TrainingHudLayout::hidden},
    };
    // Each entry carries two pieces of data: the layout as an integer under the default role and
    // the Polish text under UserRole + 1. showValue translates from that Polish text, so a second
    // change of language does not start from an already translated label.
    for (const auto& [polish, layout] : layouts) {
        _hud->addItem(QString::fromUtf8(polish), int(layout));
        _hud->setItemData(_hud->count() - 1, QString::fromUtf8(polish), Qt::UserRole + 1);
    }
    // activated is emitted for a choice by the user, not for setCurrentIndex, so the selection
    // made in showValue does not come back here as an edit.
    connect(_hud, &QComboBox::activated, this, [this](int index) {
        const QVariant layout = _hud->itemData(index);
        // An index without an entry gives an invalid variant, and toInt would turn that into 0, a
        // value that could pass for a layout.
        if (!layout.isValid()) return;
        update({.hud = TrainingHudLayout(layout.toInt())});
    });
    column()->addWidget(group({layoutLine, _hud}));

    _recentShots = new SwitchRow(QStringLiteral("Wszystkie strzały i splity w nakładce"),
                                 QStringLiteral("Lista rośnie w dół ekranu; długie serie można przewijać."));
    _recentShots->setObjectName("recent-shots");
    connect(_recentShots, &SwitchRow::clicked, this, [this](bool on) { update({.recentShots = on}); });
    column()->addWidget(_recentShots);
    _shotSound = new SwitchRow(QStringLiteral("Realistyczny dźwięk strzału"),
                               QStringLiteral("Wspólne ustawienie dla każdej sceny, także przy pudle."));
    _shotSound->setObjectName("shot-sound");
    connect(_shotSound, &SwitchRow::clicked, this, [this](bool on) { update({.shotSound = on}); });
    column()->addWidget(_shotSound);

    _shotVolumeText = plainLabel(14, QFont::Normal, app_theme::onSurface);
    _shotVolumeText->setObjectName("shot-volume-text");
    _shotVolume = new SteppedSlider(shotVolumeScale);
    _shotVolume->setObjectName("shot-volume");
    connect(_shotVolume, &SteppedSlider::moved, this, [this](double volume) { update({.shotVolume = volume}); });
    column()->addWidget(group({_shotVolumeText, _shotVolume}));
}

// A running test keeps the settings it was started with, so it is stopped before the value
// changes. This holds for fields the test does not use as well: moving the shot volume also ends
// it.
void TimerSettingsDialog::update(const TrainingTimerSettings::Changes& changes) {
    cancelTest();
    _value = _value.copyWith(changes);
    showValue();
}

// The round count belongs to the scene key, so it goes through withSceneRounds instead of the
// field changes that update takes.
void TimerSettingsDialog::editRounds(int rounds) {
    cancelTest();
    _value = _value.withSceneRounds(_sceneKey, rounds);
    showValue();
}

// The distance dialog starts from _value with its unsaved edits, and the settings it returns
// replace _value as a whole. A cancelled dialog returns nothing and leaves _value as it was, but
// the sound test has been stopped either way.
void TimerSettingsDialog::openDistanceDialog() {
    cancelTest();
    DistanceCalibrationDialog::open(this, _value, this, [this](std::optional<TrainingTimerSettings> measured) {
        if (!measured) return;
        _value = *measured;
        showValue();
    });
}

// The controller is made at the first test. Before that cancelTest has nothing to do, and showTest
// leaves its line empty and its cancel button disabled. The connection redraws the test line at
// each change the controller reports.
TimerStartController& TimerSettingsDialog::previewController() {
    if (!_preview) {
        _preview = std::make_unique<TimerStartController>(_audio, QtScheduler::mainThread());
        connect(_preview.get(), &TimerStartController::changed, this, &TimerSettingsDialog::showTest);
    }
    return *_preview;
}

// The start callback is empty because a test times no shots. The controller still ends in the
// running phase, for which phaseLine has no text, so the line disappears once the beep has been
// played.
void TimerSettingsDialog::startTest(const TrainingTimerSettings& settings) {
    previewController().start(settings, [] {});
    showTest();
}

void TimerSettingsDialog::cancelTest() {
    if (_preview) _preview->cancel();
}

// Rewrites the controls and their translated texts from _value, so it serves both an edit and a
// change of language. It does not change _value.
void TimerSettingsDialog::showValue() {
    if (_value.distanceCalibrated) {
        _distance->subtitle()->setText(
            localizedLiteral(this, QStringLiteral("Strzelec")) + QStringLiteral(": ") +
            shortestDecimal(_value.shooterDistanceMeters) + QStringLiteral(" m • ") +
            localizedLiteral(this, QStringLiteral("obraz")) + QStringLiteral(": ") +
            shortestDecimal(_value.imageWidthMeters) + QStringLiteral(" m ") +
            localizedLiteral(this, QStringLiteral("szerokości")));
    } else {
        _distance->subtitle()->setText(localizedLiteral(this, QStringLiteral("Podaj odległość strzelca i szerokość obrazu")));
    }

    const int rounds = _value.roundsFor(_sceneKey);
    _rounds->count()->setText(QString::number(rounds));
    // The decrease button is off at 1 round and the increase button at 30: a count of 29 can still
    // be raised once, a count of 2 lowered once.
    _rounds->decrease()->setEnabled(rounds >= 2);
    _rounds->increase()->setEnabled(rounds <= 29);

    _voice->setChecked(_value.voice);
    _delayMode->setSelected(QString::fromLatin1(_value.randomDelay ? randomKey : fixedKey));
    _randomGroup->setVisible(_value.randomDelay);
    _rangeText->setText(localizedLiteral(this, QStringLiteral("Zakres startu")) + QStringLiteral(": ") +
                        oneDecimal(_value.minimumDelay) + QStringLiteral("–") + oneDecimal(_value.maximumDelay) +
                        QStringLiteral(" s"));
    // While the user holds the range slider, its own moved signal leads here through update.
    // Writing the values back then would disturb the drag, so only the text above it follows.
    if (!_range->isHeld()) _range->setValues(_value.minimumDelay, _value.maximumDelay);
    _fixedGroup->setVisible(!_value.randomDelay);
    _fixedLine->value()->setText(secondsText(_value.fixedDelay));
    _fixed->setRealValue(_value.fixedDelay);

    _volumeLine->value()->setText(percentText(_value.volume));
    _volume->setRealValue(_value.volume);
    _voiceVolumeGroup->setVisible(_value.voice);
    _voiceVolumeLine->value()->setText(percentText(_value.voiceVolume));
    _voiceVolume->setRealValue(_value.voiceVolume);
    _frequencyLine->value()->setText(hertzText(_value.frequency));
    _frequency->setRealValue(_value.frequency);
    _durationLine->value()->setText(secondsText(_value.beepDuration));
    _duration->setRealValue(_value.beepDuration);

    // The labels are translated again on each pass, and the entry whose stored integer equals the
    // current layout is selected. If none matches, the selection stays as it was.
    for (int i = 0; i < _hud->count(); ++i) {
        _hud->setItemText(i, localizedLiteral(this, _hud->itemData(i, Qt::UserRole + 1).toString()));
        if (_hud->itemData(i).toInt() == int(_value.hud)) _hud->setCurrentIndex(i);
    }
    _recentShots->setChecked(_value.recentShots);
    _shotSound->setChecked(_value.shotSound);
    // This label chooses between its two texts by language code. Without localizations above the
    // dialog it falls back to Polish.
    const AppLocalizations* texts = AppLocalizations::maybeOf(this);
    const bool english = texts && texts->languageCode() == QLatin1String("en");
    _shotVolumeText->setText((english ? QStringLiteral("Shot volume") : QStringLiteral("Głośność strzału")) +
                             QStringLiteral(": ") + percentText(_value.shotVolume));
    _shotVolume->setRealValue(_value.shotVolume);

    showTest();
    showSaving();
}

// Chooses one line by priority: the controller's message, then the note that the sound is off,
// then the phase. If the preparation fails, for example, the phase goes on to waiting but the line
// shows the sound-off note. That note remains in the running phase too, until the test is
// cancelled or another one starts.
void TimerSettingsDialog::showTest() {
    const TimerStartController* preview = _preview.get();
    _cancelTest->setEnabled(preview && preview->inProgress());
    QString line;
    if (preview && preview->message()) {
        line = QString::fromStdString(*preview->message());
    } else if (preview && preview->soundOff()) {
        // The test goes on silently: say why nothing is heard.
        line = QString::fromUtf8(TimerStartController::soundOffText);
    } else if (preview) {
        line = phaseLine(preview->phase());
    }
    _testStatus->setText(line.isEmpty() ? QString() : displayedTrainingStatus(this, line));
    _testStatus->setVisible(!line.isEmpty());
}

void TimerSettingsDialog::showSaving() {
    // _status holds the Polish source and is translated at each display, so a failure message
    // already on screen follows a change of language.
    _statusLine->setText(localizedLiteral(this, _status));
    _statusLine->setVisible(!_status.isEmpty());
    setButtonLabel(_save, _saving ? QStringLiteral("ZAPISYWANIE…") : QStringLiteral("ZAPISZ USTAWIENIA"));
    // Save and close are both disabled during a write and enabled again after a failure.
    _save->setEnabled(!_saving);
    _close->setEnabled(!_saving);
    _close->setToolTip(localizedLiteral(this, QStringLiteral("Zamknij ustawienia")));
}

QString TimerSettingsDialog::statusText() const { return _status.isEmpty() ? QString() : _statusLine->text(); }

// isHidden tells whether the label itself was hidden, whereas isVisible would also be false while
// the dialog is not on screen. The text can thus be read before the dialog is shown.
QString TimerSettingsDialog::testStatusText() const { return _testStatus->isHidden() ? QString() : _testStatus->text(); }

void TimerSettingsDialog::save() {
    // The button is disabled while saving, but save is public, so a second call must be stopped
    // here as well.
    if (_saving) return;
    cancelTest();
    _saving = true;
    _status.clear();
    showSaving();
    // The write finishes later and the dialog may be gone by then. The callback checks this
    // guarded pointer before it touches a member.
    const QPointer<TimerSettingsDialog> self(this);
    _store.save(_value, [self](const WriteOutcome& outcome) {
        if (!self) return;
        if (outcome) {
            // The saving flag stays set: the dialog is leaving.
            if (DialogOverlay* overlay = dialogOverlayOf(self)) overlay->finish(self.data(), self->_value);
            return;
        }
        // A failed write clears the flag, which enables the save and close buttons again. _value
        // is untouched, so the user can try again without repeating the edits.
        self->_saving = false;
        self->_status = QString::fromUtf8(saveFailureText);
        self->showSaving();
    });
}

bool TimerSettingsDialog::event(QEvent* event) {
    // Localizations are looked up from the dialog's place in the widget tree. It is constructed
    // before it has a parent, so the texts set then must be written again once it gets one or is
    // shown.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) showValue();
    return DialogCard::event(event);
}

void TimerSettingsDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showValue();
    DialogCard::changeEvent(event);
}

}  // namespace tarvona
