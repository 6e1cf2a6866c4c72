/*
 * Puts the detector experiment's controls into a section whose contents are built lazily, and
 * drives the engine from them. The detector choice and the two switches send a command if
 * controlsEnabled allows it; refresh then copies the engine's state back into the widgets, so the
 * engine stays the single source of what is shown. The engine's signals, a language change and a
 * resize also lead to refresh. The widgets are held in QPointers that are null while the contents
 * do not exist, and refresh then returns at once.
 */
#include "app/calibration/laser_experiment_controls.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/laser_comparison_board.h"
#include "app/calibration/laser_experiment_figures.h"
#include "app/calibration/signal_map_view.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/painted_icons.h"
#include "app/ui/route_stack.h"
#include "app/ui/switch_row.h"
#include "app/ui/tarvona_system_app.h"

namespace tarvona {

namespace {

constexpr int figuresPixels = 12;
constexpr int hintPixels = 12;
constexpr int iconSize = 18;

// The Polish text doubles as the translation key: it is kept in the "polish" property because the
// visible text is replaced, and refresh looks the label up from it again on each pass.
QPushButton* textButton(const QString& polish, QWidget* parent) {
    auto* button = new QPushButton(polish, parent);
    // Styled one by one: a style sheet on a container would hide the root's palette from its texts.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 8px; font-weight: 600; }"
                                         "QPushButton:disabled { color: %2; }")
                              .arg(QColor::fromRgba(app_theme::seed).name(),
                                   QColor::fromRgba(app_theme::onSurfaceMuted).name()));
    button->setProperty("polish", polish);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    return button;
}

}  // namespace

LaserExperimentControls::LaserExperimentControls(QWidget* parent)
    : LaserExperimentControls(CameraCalibration::instance(), parent) {}

LaserExperimentControls::LaserExperimentControls(CameraCalibration& engine, QWidget* parent)
    : QWidget(parent), _engine(engine) {
    setObjectName("LaserExperimentControls");
    _section = new CollapsibleSection(QStringLiteral("Porównanie detektorów"), [this] { return buildContents(); },
                                      CollapsibleSection::Contents::lazy, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_section);
    connect(_section, &CollapsibleSection::expandedChanged, this, [this](bool expanded) {
        // Whatever the controls' state, a closed section leaves no signal map running at the host.
        if (!expanded && _engine.experimentPreview()) _engine.configureExperiment(std::nullopt, std::nullopt, false);
    });
    connect(&engine, &CameraCalibration::changed, this, &LaserExperimentControls::refresh);
    connect(&engine, &CameraCalibration::experimentStateChanged, this, &LaserExperimentControls::refresh);
}

QWidget* LaserExperimentControls::buildContents() {
    auto* contents = new QWidget();
    auto* column = new QVBoxLayout(contents);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(8);

    _detectorLabel = new TrText(QStringLiteral("Detektor zapisujący strzały"), contents);
    _detectorLabel->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    _detector = new QComboBox(contents);
    // The texts are left empty for refresh to fill in the current language. The order matters:
    // refresh selects index 1 for the local detector and index 0 otherwise, matching the true and
    // false stored here.
    _detector->addItem(QString(), false);
    _detector->addItem(QString(), true);
    // activated reports user choices only, so refresh can call setCurrentIndex without sending a
    // command back to the engine.
    connect(_detector, &QComboBox::activated, this, [this](int index) {
        // The box has already moved to the user's pick; refresh puts it back to the engine's
        // choice when the change is refused.
        if (!controlsEnabled()) return refresh();
        _engine.configureExperiment(std::nullopt, _detector->itemData(index).toBool(), std::nullopt);
        // The box goes on showing the engine's choice until the host has taken the new one.
        refresh();
    });
    auto* hint = new TrText(
        QStringLiteral("Odczyt obejmuje wyłącznie obrys ekranu ustalony przez QR. Po zmianie trybu odczekaj sekundę."),
        contents);
    QFont hintFont = hint->font();
    hintFont.setPixelSize(hintPixels);
    hint->setFont(hintFont);
    hint->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));

    _compare = new SwitchRow(QStringLiteral("Porównuj oba na tych samych klatkach"),
                             QStringLiteral("Zwiększa obciążenie. Do treningu trafia wyłącznie wybrany detektor."),
                             contents);
    connect(_compare, &SwitchRow::clicked, this, [this](bool on) {
        // The other two arguments stay empty, so one click carries one setting. The refresh after
        // it shows the engine's value, even if the click was not accepted.
        if (controlsEnabled()) _engine.configureExperiment(on, std::nullopt, std::nullopt);
        refresh();
    });
    _preview = new SwitchRow(QStringLiteral("Pokaż mapę sygnału z kamery"),
                             QStringLiteral("Bieżąca mapa czerwonego impulsu. Aktualizacja około raz na sekundę."),
                             contents);
    connect(_preview, &SwitchRow::clicked, this, [this](bool on) {
        if (controlsEnabled()) _engine.configureExperiment(std::nullopt, std::nullopt, on);
        refresh();
    });

    _signalMap = new SignalMapView(contents);
    _figures = new QLabel(contents);
    _figures->setObjectName("experimentFigures");
    _figures->setTextFormat(Qt::PlainText);
    _figures->setWordWrap(true);
    QFont figuresFont = _figures->font();
    figuresFont.setPixelSize(figuresPixels);
    _figures->setFont(figuresFont);

    _record = textButton(QStringLiteral("LEKKI ZAPIS 8 S — BEZ OBRAZÓW"), contents);
    connect(_record, &QPushButton::clicked, this, [this] {
        if (controlsEnabled()) _engine.recordCameraDiagnostics(false);
    });
    _board = textButton(QStringLiteral("PLANSZA PORÓWNAWCZA"), contents);
    _board->setIcon(paintedIcon(PaintedIcon::grid, QColor::fromRgba(app_theme::seed), iconSize));
    _board->setIconSize(QSize(iconSize, iconSize));
    connect(_board, &QPushButton::clicked, this, [this] {
        if (!controlsEnabled()) return;
        // The board is built inside the branch, so without an app root no page is made and left
        // without an owner. It gets this section's engine, so both act on the same one.
        if (TarvonaSystemApp* root = TarvonaSystemApp::of(this)) root->routes()->push(new LaserComparisonBoard(_engine));
    });

    column->addWidget(_detectorLabel);
    column->addWidget(_detector);
    column->addWidget(hint);
    column->addWidget(_compare);
    column->addWidget(_preview);
    column->addWidget(_signalMap, 0, Qt::AlignHCenter);
    column->addWidget(_figures);
    column->addWidget(_record, 0, Qt::AlignLeft);
    column->addWidget(_board, 0, Qt::AlignLeft);
    // Has to come last: refresh checks only _detector for null and then uses the other parts
    // without a check.
    refresh();
    return contents;
}

// The handlers ask this again at the click, since the enabled state of a widget dates from the
// last refresh.
bool LaserExperimentControls::controlsEnabled() const {
    return !_engine.calibrating() && !_engine.diagnosticsRecording();
}

bool LaserExperimentControls::english() const {
    const AppLocalizations* localizations = AppLocalizations::maybeOf(this);
    return localizations && localizations->languageCode() == QLatin1String("en");
}

void LaserExperimentControls::refresh() {
    if (!_detector) return;
    const bool enabled = controlsEnabled();
    _detector->setItemText(0, localizedLiteral(this, QStringLiteral("Poprzedni — odniesienie sceny")));
    _detector->setItemText(1, localizedLiteral(this, QStringLiteral("Filtr czerwonego impulsu")));
    _detector->setCurrentIndex(_engine.experimentLocal() ? 1 : 0);
    _detector->setEnabled(enabled);
    _compare->setChecked(_engine.experimentCompare());
    _compare->setEnabled(enabled);
    _preview->setChecked(_engine.experimentPreview());
    _preview->setEnabled(enabled);

    const ChannelValue& experiment = _engine.experimentState();
    const ChannelValue* mask = experiment.find("maskPng");
    // The map needs all three: the preview on, a "maskPng" entry and bytes in it. A mask left over
    // after the preview is turned off stays hidden.
    const bool mapShown = _engine.experimentPreview() && mask && mask->asBytes();
    // A width of at least 1 is passed, because the widget's own may still be 0 before its layout.
    if (mapShown) _signalMap->follow(experiment, std::max(1, width()));
    _signalMap->setVisible(mapShown);
    const bool figuresShown = experiment.asMap() && !experiment.asMap()->empty();
    if (figuresShown) _figures->setText(experimentFiguresText(experiment, english(), this));
    _figures->setVisible(figuresShown);

    for (QPushButton* button : {_record.data(), _board.data()}) {
        button->setText(localizedLiteral(this, button->property("polish").toString()));
        button->setEnabled(enabled);
    }
}

void LaserExperimentControls::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) refresh();
    QWidget::changeEvent(event);
}

void LaserExperimentControls::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The signal map is given this widget's width, so a new size has to pass through refresh.
    refresh();
}

}  // namespace tarvona
