/*
 * Builds the diagnostics section and keeps it in step with the shared CameraCalibration engine.
 * The widget holds no state of its own: the constructor lays out the labels and the button once,
 * and refresh reads the engine again and rewrites everything that can change. Engine signals,
 * showing the widget and a language change all lead to refresh, so it must stay cheap and give the
 * same result when repeated. The only call in the other direction is the button's click, which
 * asks the engine to record.
 */
#include "app/calibration/camera_diagnostic_controls.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_health_colours.h"
#include "app/l10n/english_rendering.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/painted_icons.h"

namespace tarvona {

using app_theme::pixelFont;
using camera_health::amber;
using camera_health::grey;

namespace {

constexpr int warningPixels = 12;
constexpr int hintPixels = 11;
constexpr int iconPixels = 16;

// The format is fixed to plain text because these lines show status texts from the engine; with
// QLabel's automatic detection, a text that looks like markup would be rendered as rich text.
QLabel* plainLine(int pixels, QRgb colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(pixelFont(label->font(), pixels));
    app_theme::setTextColour(label, colour);
    return label;
}

// The hints never change with the engine's state, so they are created once and refresh does not
// touch them.
TrText* hintText(const QString& polish, QWidget* parent) {
    auto* text = new TrText(polish, parent);
    text->setFont(pixelFont(text->font(), hintPixels));
    text->setTextColor(QColor::fromRgba(grey));
    return text;
}

}  // namespace

CameraDiagnosticControls::CameraDiagnosticControls(QWidget* parent)
    : QWidget(parent), _engine(CameraCalibration::instance()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    _warning = plainLine(warningPixels, amber, this);
    _warning->setObjectName("calibrationWarning");
    _record = makeButton(QStringLiteral("ZAPISZ 8 S OBRAZU"), ButtonLook::outlined, this);
    _record->setIcon(paintedIcon(PaintedIcon::record, QColor::fromRgba(app_theme::seed), iconPixels));
    _record->setIconSize(QSize(iconPixels, iconPixels));
    // The click changes nothing in the widget itself; the button's label and enabled state are set
    // only by refresh, from what the engine reports.
    connect(_record, &QPushButton::clicked, this, [this] { _engine.recordCameraDiagnostics(); });
    _analysis = plainLine(hintPixels, grey, this);
    _analysis->setObjectName("analysisStatus");
    _result = plainLine(hintPixels, app_theme::onSurface, this);
    _result->setObjectName("diagnosticsResult");
    _result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _result->setCursor(Qt::IBeamCursor);

    column->addWidget(_warning);
    column->addWidget(_record, 0, Qt::AlignLeft);
    column->addWidget(hintText(QStringLiteral("Skrót: Ctrl + Shift + D. Zapis działa także bez kalibracji; nie "
                                              "zastępuje jej przed treningiem."),
                               this));
    column->addWidget(_analysis);
    column->addWidget(hintText(QStringLiteral("Odrzucenia dotyczą kandydatów obrazu, nie liczby pominiętych "
                                              "prawdziwych strzałów."),
                               this));
    column->addWidget(_result);

    // With this as the receiver, Qt drops both connections when the widget is destroyed, although
    // the engine is shared and does not belong to it.
    connect(&_engine, &CameraCalibration::changed, this, &CameraDiagnosticControls::refresh);
    // Every diagnostics report changes the reading (or its absence): the analysis line follows the reports.
    connect(&_engine, &CameraCalibration::lightingReadingChanged, this, &CameraDiagnosticControls::refresh);
    // Without this first call the lines would stay blank and the button would keep its initial
    // state until the first signal or show event.
    refresh();
}

void CameraDiagnosticControls::refresh() {
    // A null result selects the Polish wording; the lookup starts from this widget, so the answer
    // can depend on where it is placed.
    const bool english = englishLocalizations(this) != nullptr;
    // The text is rebuilt only while the warning is visible; under a valid mapping the hidden
    // label may keep an old status, which is replaced before it shows again.
    _warning->setVisible(!_engine.mapping());
    if (!_engine.mapping()) {
        const QString status = displayedNativeStatus(this, _engine.statusText());
        _warning->setText(english ? QStringLiteral("No valid calibration: ") + status +
                                        QStringLiteral(" Diagnostic recording is still available, but it does not "
                                                       "score hits.")
                                  : QStringLiteral("Brak ważnej kalibracji: ") + status +
                                        QStringLiteral(" Zapis diagnostyczny nadal jest dostępny, ale nie ocenia "
                                                       "trafień."));
    }
    const bool recording = _engine.diagnosticsRecording();
    // The Polish wording is stored in the property before showTranslatedLabels runs for this
    // button, so the label must be changed here and not with setText.
    _record->setProperty("polish", recording ? QStringLiteral("ZAPIS TRWA…") : QStringLiteral("ZAPISZ 8 S OBRAZU"));
    showTranslatedLabels({_record});
    // A missing calibration does not disable recording; only a recording or a calibration in
    // progress does.
    _record->setEnabled(!recording && !_engine.calibrating());
    _analysis->setText(displayedNativeStatus(this, _engine.analysisStatus()));
    _result->setText(displayedNativeStatus(this, _engine.diagnosticsResult()));
    // An empty label would still take up a row and its spacing in the column, so it is hidden
    // until there is a result.
    _result->setVisible(!_engine.diagnosticsResult().isEmpty());
}

void CameraDiagnosticControls::showEvent(QShowEvent* event) {
    // Shown in a place of its own, it shows its texts in that place's language.
    refresh();
    QWidget::showEvent(event);
}

void CameraDiagnosticControls::changeEvent(QEvent* event) {
    // Texts set with setText are not translated again by Qt, so the lines have to be composed anew
    // in the new language.
    if (event->type() == QEvent::LanguageChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace tarvona
