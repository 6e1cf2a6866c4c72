/*
 * Builds the tuning panel and keeps it in step with the camera calibration and the laser detection
 * runtime, which hold the values in force. Controls write to these two at once; their signals come
 * back to refresh, refreshSettings or refreshSample, which update the widgets, so changes made
 * elsewhere show up too. Detector sliders are built from one table and exist while their section
 * has contents. Saving stores the live settings under the scene's key, and undo returns to the
 * settings found at opening or last saved.
 */
#include "app/calibration/laser_tuning_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <array>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_diagnostic_controls.h"
#include "app/calibration/camera_hardware_panel.h"
#include "app/calibration/camera_lighting_indicator.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/calibration/laser_preset_picker.h"
#include "app/calibration/laser_sample_readout.h"
#include "app/calibration/laser_slider.h"
#include "app/calibration/laser_tuning_store.h"
#include "app/calibration/station_tuning_controls.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/elided_label.h"
#include "app/ui/frosted_panel.h"
#include "app/ui/painted_icons.h"
#include "app/ui/switch_row.h"
#include "app/ui/stepped_slider.h"

namespace tarvona {

using app_theme::pixelFont;

namespace {

constexpr int titlePixels = 16;
constexpr int linePixels = 13;
constexpr int smallPixels = 11;
constexpr int headingPixels = 12;
constexpr int closeIconSize = 20;

using Settings = LaserDetectionSettings;

// One detector number: its label, its field and the field's slot among the changes, and its range.
struct DetectorRow {
    const char* label;
    double Settings::*field;
    // Points to an optional slot, so a change can carry this one number and leave the other slots
    // empty for copyWith.
    std::optional<double> Settings::Changes::*change;
    double min;
    double max;
};

// The index in this table is the row number that detectorSlider takes and _sliders remembers. Rows
// 0 and 1 stand in the basic part and the rest in the advanced section, so moving an entry can
// move its slider to another section.
const std::array<DetectorRow, 8> detectorRows = {{
    {"Minimalna powierzchnia plamki (px)", &Settings::minArea, &Settings::Changes::minArea, 3, 160},
    {"Minimalny odstęp między strzałami (ms)", &Settings::debounceMs, &Settings::Changes::debounceMs, 60, 450},
    {"Ciemne tło: minimalna jasność czerwieni (%)", &Settings::redThreshold, &Settings::Changes::redThreshold, 40, 95},
    {"Ciemne tło: przewaga czerwieni", &Settings::sensitivity, &Settings::Changes::sensitivity, 10, 100},
    {"Jasne tło: minimalny przyrost jasności", &Settings::brightRiseMinimum, &Settings::Changes::brightRiseMinimum, 4,
     40},
    {"Jasne tło: minimalny przyrost czerwieni", &Settings::brightChromaRiseMinimum,
     &Settings::Changes::brightChromaRiseMinimum, 2, 20},
    {"Tolerancja czerwieni w animacji (mniej = silniejsza ochrona)", &Settings::sceneRedPixelLimit,
     &Settings::Changes::sceneRedPixelLimit, 3, 25},
    {"Maksymalna powierzchnia plamki (px)", &Settings::maxArea, &Settings::Changes::maxArea, 600, 9000},
}};

// A slider over a picture value: moves show it live, the end of a move (a
// release, or a key step that has none) applies it.
SteppedSlider* pictureSlider(SliderScale scale, std::function<void(double)> live, std::function<void()> end,
                             QWidget* parent) {
    auto* slider = new SteppedSlider(scale, parent);
    QObject::connect(slider, &SteppedSlider::moved, parent, [slider, live, end](double value) {
        live(value);
        // While the thumb is held, moves go to live alone and the release calls end. A key step
        // has no release, so the thumb is up here and end follows at once.
        if (!slider->isSliderDown()) end();
    });
    QObject::connect(slider, &QSlider::sliderReleased, parent, end);
    return slider;
}

// The line of a picture value laid over its slider's top, where a held thumb's
// bubble would stand (these sliders show none), so the fixed rows stay short.
QWidget* lineOverSlider(QLabel* line, SteppedSlider* slider, QWidget* parent) {
    auto* pair = new QWidget(parent);
    auto* grid = new QGridLayout(pair);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(slider, 0, 0);
    // Both widgets share cell 0,0 and become children of pair as they enter the grid. The line is
    // added second and so is drawn over the slider.
    grid->addWidget(line, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    return pair;
}

}  // namespace

// Rows are created from top to bottom, then the signals are connected, and the first refresh comes
// last because it uses nearly all the widgets without testing them. The live settings are
// remembered before any control can change them, which gives undo its starting point.
LaserTuningPanel::LaserTuningPanel(QString sceneKey, QString sceneLabel, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      _engine(CameraCalibration::instance()),
      _runtime(LaserDetectionRuntime::instance()),
      _sceneKey(std::move(sceneKey)),
      _sceneLabel(std::move(sceneLabel)),
      _onClose(std::move(onClose)),
      _openingSettings(_runtime.settings()),
      _message(QStringLiteral("Zmiany działają od razu. Zapisz dla sceny, aby zachować je po jej ponownym "
                              "otwarciu.")) {
    setObjectName("LaserTuningPanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(FrostedPanel::padding, 12, FrostedPanel::padding, FrostedPanel::padding);
    column->setSpacing(6);

    // 1. Title and close button.
    auto* titleRow = new QHBoxLayout();
    _title = app_theme::translatedText(QStringLiteral("STROJENIE LASERA"), titlePixels, app_theme::onSurface, this,
                                       QFont::Bold);
    _close = new QPushButton(this);
    _close->setObjectName("closeTuning");
    _close->setIcon(paintedIcon(PaintedIcon::close, QColor::fromRgba(app_theme::onSurface), closeIconSize));
    _close->setIconSize(QSize(closeIconSize, closeIconSize));
    _close->setFlat(true);
    _close->setCursor(Qt::PointingHandCursor);
    _close->setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 4px; border-radius: 14px; }"
                       "QPushButton:hover { background: rgba(236, 228, 216, 26); }"));
    connect(_close, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a panel opened without a close action ignores
        // the click.
        if (_onClose) _onClose();
    });
    titleRow->addWidget(_title, 1, Qt::AlignVCenter);
    titleRow->addWidget(_close, 0, Qt::AlignVCenter);
    column->addLayout(titleRow);

    // 2. Camera health.
    _lighting = new CameraLightingIndicator(this);
    _station = new StationTuningControls(this);
    column->addWidget(_lighting);
    column->addWidget(_station);

    // 3–5. Picture values of the scene in force.
    _colourFilter = new SwitchRow(QStringLiteral("Filtr kolorów"), QString(), this);
    connect(_colourFilter, &SwitchRow::clicked, this, [this](bool on) { _engine.setNeutralProjection(on); });
    column->addWidget(_colourFilter);
    _filterLine = app_theme::plainTextLine(linePixels, this);
    // Twenty steps from 0 to 1 make each step 0.05, or 5 percent in the line above. Each move sets
    // the strength in the engine, and the end of the move applies it.
    _filterSlider = pictureSlider(
        SliderScale{0, 1, 20}, [this](double value) { _engine.setFilterStrength(value); },
        [this] { _engine.applyFilterStrength(); }, this);
    _brightnessLine = app_theme::plainTextLine(linePixels, this);
    // Sixteen steps over 0.2 to 1 also give 0.05 each. The lowest position is 20 percent, so the
    // slider cannot take the picture down to black. Moves set the brightness, and the end of a
    // move saves it.
    _brightnessSlider = pictureSlider(
        SliderScale{0.2, 1, 16}, [this](double value) { _engine.setSceneBrightness(value); },
        [this] { _engine.saveSceneBrightness(); }, this);
    // These lines lie on top of their sliders, so a wrapped second row would cover the groove and
    // thumb.
    _filterLine->setWordWrap(false);
    _brightnessLine->setWordWrap(false);
    column->addWidget(lineOverSlider(_filterLine, _filterSlider, this));
    column->addWidget(lineOverSlider(_brightnessLine, _brightnessSlider, this));

    // 6–8. Scene, hint, frame rate.
    _sceneLine = new ElidedLabel(QString(), this);
    _sceneLine->setFont(pixelFont(_sceneLine->font(), headingPixels, QFont::Bold));
    _sceneLine->setTextColor(QColor::fromRgba(app_theme::seed));
    _hint = app_theme::translatedText(QString(), smallPixels, app_theme::onSurfaceMuted, this);
    _frameRate = app_theme::plainTextLine(smallPixels, this);
    app_theme::setTextColour(_frameRate, app_theme::onSurfaceMuted);
    column->addWidget(_sceneLine);
    column->addWidget(_hint);
    column->addWidget(_frameRate);

    // 9. The scrolling column.
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->verticalScrollBar()->setStyleSheet(app_theme::thinScrollBarStyle(app_theme::onSurfaceMuted));
    _scroll->viewport()->setAutoFillBackground(false);
    // This call also creates _sample, which refreshSample needs at the end of the constructor.
    _scroll->setWidget(buildScrollColumn());
    _scroll->widget()->setAutoFillBackground(false);  // the panel's frosted box shows through
    column->addWidget(_scroll, 1);

    // 10–11. While the manual section is open: the message and the three buttons.
    _messageText = app_theme::translatedText(QString(), headingPixels, app_theme::onSurface, this);
    column->addWidget(_messageText);
    _actions = new QWidget(this);
    auto* actions = new QHBoxLayout(_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    _undo = makeButton(QStringLiteral("COFNIJ"), ButtonLook::outlined, _actions);
    _defaultsButton = makeButton(QStringLiteral("DOMYŚLNE"), ButtonLook::outlined, _actions);
    _saveButton = makeButton(QStringLiteral("ZAPISZ DLA SCENY"), ButtonLook::filled, _actions);
    for (QPushButton* button : {_undo, _defaultsButton, _saveButton}) {
        // With the width ignored, long translations cannot force the panel wider; the row is
        // shared by stretch instead. For a row of 400 px, two gaps of 8 leave 384, which the
        // factors 1, 1 and 2 divide into 96, 96 and 192.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // setStyleSheet replaces the whole sheet, so the padding is appended to the look that
        // makeButton gave. Narrow padding leaves more of the shared width to the text.
        button->setStyleSheet(button->styleSheet() +
                              QStringLiteral("QPushButton { padding-left: 4px; padding-right: 4px; }"));
    }
    actions->addWidget(_undo, 1);
    actions->addWidget(_defaultsButton, 1);
    actions->addWidget(_saveButton, 2);
    column->addWidget(_actions);
    connect(_undo, &QPushButton::clicked, this, &LaserTuningPanel::_undoChanges);
    connect(_defaultsButton, &QPushButton::clicked, this, &LaserTuningPanel::_defaults);
    connect(_saveButton, &QPushButton::clicked, this, &LaserTuningPanel::_save);

    // The engine's signals all lead to the full refresh, because the lines, the sliders and their
    // enabled state depend on one another through the mapping and the calibration state.
    connect(&_engine, &CameraCalibration::changed, this, &LaserTuningPanel::refresh);
    connect(&_engine, &CameraCalibration::neutralProjectionChanged, this, &LaserTuningPanel::refresh);
    // A calibration puts its mapping in force with the station's status, before it has finished.
    connect(&_engine, &CameraCalibration::stationStatusChanged, this, &LaserTuningPanel::refresh);
    // New settings touch the detector sliders and none of the panel's texts, so they have a
    // narrower update of their own.
    connect(&_runtime, &LaserDetectionRuntime::settingsChanged, this, &LaserTuningPanel::refreshSettings);
    connect(&_runtime, &LaserDetectionRuntime::cameraFrameRateChanged, this, &LaserTuningPanel::refresh);
    connect(&_runtime, &LaserDetectionRuntime::lastSampleChanged, this, &LaserTuningPanel::refreshSample);
    // No signal has arrived yet, so the panel reads the current state itself. The detector sliders
    // need no such call, since each takes its value when it is built.
    refresh();
    refreshSample();
}

LaserTuningPanel::~LaserTuningPanel() = default;

QWidget* LaserTuningPanel::buildScrollColumn() {
    // Made without a parent, because the scroll area becomes its owner in setWidget.
    auto* contents = new QWidget();
    auto* column = new QVBoxLayout(contents);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(6);

    _hardware = new CameraHardwarePanel(contents);
    column->addWidget(_hardware);

    // The builder runs when the section needs its contents, not here. Until then no detector
    // slider and no preset picker exists, and the methods that look for them must cope with that.
    _manualSection = new CollapsibleSection(
        QStringLiteral("Ustawienia ręczne (dla zaawansowanych)"), [this] { return buildManual(); },
        CollapsibleSection::Contents::lazy, contents);
    // The message and the action buttons stand outside the section, below the scrolling column, so
    // the panel has to follow its state to show and hide them.
    connect(_manualSection, &CollapsibleSection::expandedChanged, this, &LaserTuningPanel::setManualExpanded);
    column->addWidget(_manualSection);

    _diagnosticsSection = new CollapsibleSection(
        QStringLiteral("Diagnostyka kamery"), [] { return new CameraDiagnosticControls(); },
        CollapsibleSection::Contents::lazy, contents);
    column->addWidget(_diagnosticsSection);

    column->addSpacing(6);
    column->addWidget(app_theme::translatedText(QStringLiteral("OSTATNI KANDYDAT LASERA"), headingPixels,
                                                app_theme::seed, contents, QFont::Bold));
    column->addWidget(app_theme::translatedText(
        QStringLiteral("Próbka może być odrzucona przez ochronę sceny. Wynik strzału sprawdzaj na celu."), smallPixels,
        app_theme::onSurfaceMuted, contents));
    _sample = new LaserSampleReadout(contents);
    column->addWidget(_sample);
    column->addStretch(1);
    return contents;
}

// Builds the contents of the manual section: the two basic sliders, then the advanced thresholds
// and the presets in sections of their own. It can run again after a closing, so nothing in it may
// rely on widgets of an earlier run; the sliders start from the live settings and therefore show
// changes made in between.
QWidget* LaserTuningPanel::buildManual() {
    auto* manual = new QWidget();
    auto* column = new QVBoxLayout(manual);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(6);
    column->addWidget(
        app_theme::translatedText(QStringLiteral("PODSTAWOWE"), headingPixels, app_theme::seed, manual, QFont::Bold));
    column->addWidget(app_theme::translatedText(
        QStringLiteral("Większa minimalna plamka odrzuca drobny szum. Dłuższy odstęp "
                       "ogranicza powtórne zliczenie błysku, ale też bardzo szybkie strzały."),
        smallPixels, app_theme::onSurfaceMuted, manual));
    column->addWidget(detectorSlider(0, manual));
    column->addWidget(detectorSlider(1, manual));
    _advancedSection = new CollapsibleSection(
        QStringLiteral("Zaawansowane progi detekcji"), [this] { return buildAdvanced(); },
        CollapsibleSection::Contents::lazy, manual);
    column->addWidget(_advancedSection);
    _presetSection = new CollapsibleSection(
        QStringLiteral("Zestawy ustawień"), [] { return new LaserPresetPicker(); }, CollapsibleSection::Contents::kept,
        manual);
    column->addWidget(_presetSection);
    return manual;
}

QWidget* LaserTuningPanel::buildAdvanced() {
    auto* advanced = new QWidget();
    auto* column = new QVBoxLayout(advanced);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(6);
    column->addWidget(
        app_theme::translatedText(QStringLiteral("Większe progi wymagają silniejszego sygnału. Zmieniaj po jednym "
                                                 "parametrze i sprawdzaj strzał na scenie."),
                                  smallPixels, app_theme::onSurfaceMuted, advanced));
    // Starts at 2 because buildManual shows rows 0 and 1. An entry added at the end of the table
    // appears here without further code.
    for (std::size_t row = 2; row < detectorRows.size(); ++row) column->addWidget(detectorSlider(row, advanced));
    return advanced;
}

// Makes the slider of one table row and records it for later updates. The member pointers of the
// row do the work: one reads the starting value from the live settings, the other names the slot
// that a move fills. The row number must be below the table's size, as it is not tested.
LaserSlider* LaserTuningPanel::detectorSlider(std::size_t row, QWidget* parent) {
    const DetectorRow& entry = detectorRows[row];
    auto* slider = new LaserSlider(
        QString::fromUtf8(entry.label), (*_runtime.settings()).*entry.field, entry.min, entry.max,
        [this, change = entry.change](double value) {
            // The lambda may take value by reference because _change calls it before returning.
            // For row 1 moved to 120, changes carries debounceMs = 120 alone, and copyWith keeps
            // the other numbers of the current settings.
            _change([&](const Settings& current) {
                Settings::Changes changes;
                changes.*change = value;
                return current.copyWith(changes);
            });
        },
        parent);
    // Sliders of closed sections are gone; their entries are dropped here.
    std::erase_if(_sliders, [](const auto& entry) { return entry.first.isNull(); });
    // The row number is stored beside the guarded pointer, so refreshSettings can find the field
    // again. Dropping dead entries before each addition keeps the list from growing as sections
    // are opened and closed.
    _sliders.emplace_back(slider, row);
    return slider;
}

std::vector<LaserSlider*> LaserTuningPanel::detectorSliders() const {
    std::vector<std::pair<std::size_t, LaserSlider*>> alive;
    for (const auto& [slider, row] : _sliders) {
        // The row number goes first in the pair, so the sort follows the table and the result does
        // not depend on the order in which sections were built. Entries whose slider has been
        // deleted are passed over.
        if (slider) alive.emplace_back(row, slider.data());
    }
    std::sort(alive.begin(), alive.end());
    std::vector<LaserSlider*> sliders;
    for (const auto& [row, slider] : alive) sliders.push_back(slider);
    return sliders;
}

LaserPresetPicker* LaserTuningPanel::presetPicker() const {
    // Gives nullptr while the presets section does not exist or has no contents; qobject_cast
    // accepts a null pointer.
    return _presetSection ? qobject_cast<LaserPresetPicker*>(_presetSection->contents()) : nullptr;
}

void LaserTuningPanel::_change(
    const std::function<std::shared_ptr<const LaserDetectionSettings>(const LaserDetectionSettings&)>& update) {
    // Settings are replaced as a whole, not edited in place. The update starts from the settings
    // in force at this moment, so a move of one slider keeps what other sliders, a preset or the
    // defaults set before it.
    _runtime.setSettings(update(*_runtime.settings()));
}

void LaserTuningPanel::_save() {
    // Takes the live numbers at the click and gives them the name of the user's own tuning, so
    // they no longer carry the name of a preset they came from.
    const auto saved = _runtime.settings()->copyWith({.profileName = "Moje strojenie"});
    const QString key = _sceneKey;
    // The answer may come after the panel has been closed. The callback therefore holds copies of
    // the key and the settings, reaches the runtime through instance() and not through a member,
    // and uses the panel through a pointer that turns null with it.
    QPointer<LaserTuningPanel> self(this);
    LaserTuningStore::_update(key, saved, [self, key, saved](WriteOutcome outcome) {
        if (outcome) {
            // The live settings change only while this scene is the one in force.
            if (LaserTuningStore::activeSceneKey() == key) LaserDetectionRuntime::instance().setSettings(saved);
        }
        // From here on the panel itself is needed. A closed one is skipped, but the saved settings
        // above have still been put in force.
        if (!self) return;
        if (outcome) {
            // A successful save moves the undo point: COFNIJ now returns to what was saved, not to
            // the settings found at opening. A failed save leaves the undo point where it was.
            self->_openingSettings = saved;
            self->setMessage(QStringLiteral("Zapisano dla tej sceny."));
        } else {
            self->setMessage(QStringLiteral("Nie udało się zapisać strojenia."));
        }
    });
}

void LaserTuningPanel::_defaults() {
    // The defaults depend on the scene's key. They go into force without being saved and without
    // moving the undo point, so COFNIJ can still bring back the earlier settings.
    _runtime.setSettings(LaserDetectionSettings::defaultsForScene(_sceneKey.toStdString()));
    setMessage(QStringLiteral("Domyślne aktywne. Zapisz dla sceny, aby je zachować."));
}

void LaserTuningPanel::_undoChanges() {
    // The settings object is put back whole, profile name included. Nothing is written to the
    // store. The sliders follow through settingsChanged.
    _runtime.setSettings(_openingSettings);
    setMessage(QStringLiteral("Przywrócono ostatnio zapisane lub początkowe ustawienia."));
}

void LaserTuningPanel::setManualExpanded(bool expanded) {
    // The flag is kept because later refreshes, started by other signals, must show or hide the
    // message and the buttons by it as well.
    _manualExpanded = expanded;
    refresh();
}

void LaserTuningPanel::setMessage(const QString& message) {
    _message = message;
    refresh();
}

// Brings the texts, the picture controls and the visibility of the lower rows in line with the
// current state. It reads everything anew and may run at any time after construction, also in the
// middle of a drag, so it must not disturb a slider that is being held.
void LaserTuningPanel::refresh() {
    // Picture values belong to a mapped screen, so without a mapping their controls are disabled.
    // They are disabled during a calibration too, even when an earlier mapping is still there.
    const bool pictureEditable = _engine.mapping().has_value() && !_engine.calibrating();
    const AppLocalizations* localizations = AppLocalizations::maybeOf(this);
    // Outside a localized tree there is no language to ask, and the Polish wording is used.
    const bool english = localizations && localizations->languageCode() == "en";

    _close->setToolTip(localizedLiteral(this, QStringLiteral("Zamknij strojenie")));
    _colourFilter->setChecked(_engine.neutralProjection());
    // The product is rounded because a step may not be exact in binary: 0.55 * 100 comes out
    // slightly above 55 and is shown as 55%.
    _filterLine->setText(localizedLiteral(this, QStringLiteral("Filtr")) + ": " +
                         QString::number(roundedWhole(_engine.filterStrength() * 100)) + "%");
    _brightnessLine->setText(QString(english ? "Brightness" : "Jasność") + ": " +
                             QString::number(roundedWhole(_engine.sceneBrightness() * 100)) + "%");
    // A held slider keeps its own position; setting it from the engine during a drag could pull
    // the thumb away from the pointer. The text lines above are updated all the same.
    if (!_filterSlider->isSliderDown()) _filterSlider->setRealValue(_engine.filterStrength());
    if (!_brightnessSlider->isSliderDown()) _brightnessSlider->setRealValue(_engine.sceneBrightness());
    // The casts give the braced list one element type, which it could not deduce from a row and
    // two sliders.
    for (QWidget* control : {static_cast<QWidget*>(_colourFilter), static_cast<QWidget*>(_filterSlider),
                             static_cast<QWidget*>(_brightnessSlider)}) {
        control->setEnabled(pictureEditable);
    }

    // The label of the scene is shown as the caller gave it; only the word before it is
    // translated.
    _sceneLine->setText(localizedLiteral(this, QStringLiteral("SCENA")) + ": " + _sceneLabel);
    // The hint tells whether a mapping exists, and calibrating does not enter into it, unlike the
    // enabled state of the controls above.
    _hint->setPolish(_engine.mapping() ? QStringLiteral("Kamera analizuje czerwony impuls tylko w obrysie ekranu.")
                                       : QStringLiteral("Najpierw skalibruj położenie ekranu za pomocą QR."));
    _frameRate->setText(displayedNativeStatus(this, _runtime.cameraFrameRate()));

    // The text is set even while the row is hidden, so opening the manual section shows the latest
    // message at once.
    _messageText->setPolish(_message);
    _messageText->setVisible(_manualExpanded);
    _actions->setVisible(_manualExpanded);
    showTranslatedLabels({_undo, _defaultsButton, _saveButton});
}

void LaserTuningPanel::refreshSettings() {
    const Settings& settings = *_runtime.settings();
    for (const auto& [slider, row] : _sliders) {
        // Deleted sliders are skipped, and so is the one being dragged: its own move caused this
        // signal, and it already shows the value. setValue does not report back, so the update
        // ends here and does not set the settings again.
        if (slider && !slider->slider()->isSliderDown()) slider->setValue(settings.*detectorRows[row].field);
    }
}

void LaserTuningPanel::refreshSample() { _sample->setSample(*_runtime.lastSample()); }

void LaserTuningPanel::changeEvent(QEvent* event) {
    // The lines joined from translated words and numbers do not retranslate themselves, so a
    // change of language has to build them again.
    if (event->type() == QEvent::LanguageChange) refresh();
    QWidget::changeEvent(event);
}

void LaserTuningPanel::showEvent(QShowEvent* event) {
    // Shown in a place of its own, it shows its texts in that place's language.
    refresh();
    QWidget::showEvent(event);
}

// The panel draws its box itself, behind the child widgets. The scroll area's viewport and
// contents do not fill their background, which lets this box show behind them.
void LaserTuningPanel::paintEvent(QPaintEvent*) { paintFrostedBox(*this); }

}  // namespace tarvona
