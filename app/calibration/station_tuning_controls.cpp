/*
 * Stacks the hint, the experiment controls and the capture health label in one column, and writes
 * both texts in refresh(). Engine signals, showing the widget and a language change all lead
 * there. It reads the engine's present state each time and keeps nothing between calls, so it may
 * run at any moment and as often as needed.
 */
#include "app/calibration/station_tuning_controls.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_health_colours.h"
#include "app/calibration/laser_experiment_controls.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"

namespace tarvona {

using app_theme::pixelFont;
using camera_health::grey;

namespace {

constexpr int hintPixels = 11;

}  // namespace

StationTuningControls::StationTuningControls(QWidget* parent)
    : QWidget(parent), _engine(CameraCalibration::instance()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    _hint = new TrText(QString(), this);
    _hint->setFont(pixelFont(_hint->font(), hintPixels));
    _hint->setTextColor(QColor::fromRgba(grey));
    _experiment = new LaserExperimentControls(this);
    _captureHealth = new QLabel(this);
    _captureHealth->setObjectName("captureHealth");
    // As plain text, a status holding angle brackets is shown as written and not read as markup.
    _captureHealth->setTextFormat(Qt::PlainText);
    _captureHealth->setWordWrap(true);
    _captureHealth->setFont(pixelFont(_captureHealth->font(), hintPixels));
    app_theme::setTextColour(_captureHealth, grey);
    column->addWidget(_hint);
    column->addWidget(_experiment);
    column->addWidget(_captureHealth);

    // With this as the receiver, both connections end with the widget, while the shared engine may
    // live on.
    connect(&_engine, &CameraCalibration::changed, this, &StationTuningControls::refresh);
    connect(&_engine, &CameraCalibration::captureHealthChanged, this, &StationTuningControls::refresh);
    // The signals report later changes alone, so the first texts are set here.
    refresh();
}

void StationTuningControls::refresh() {
    // With a mapping the hint says where the filter works; without one it points to the QR
    // calibration that finds the screen outline.
    _hint->setPolish(_engine.mapping()
                         ? QStringLiteral("Filtr czerwonego impulsu działa wewnątrz obrysu ekranu. Jasność sceny "
                                          "ustawiasz osobno.")
                         : QStringLiteral("Kalibracja QR wyznaczy obrys ekranu widziany przez kamerę."));
    // The label keeps only the finished text, so a language change needs this call again.
    _captureHealth->setText(displayedNativeStatus(this, _engine.captureHealth()));
}

void StationTuningControls::showEvent(QShowEvent* event) {
    // Shown in a place of its own, it shows its texts in that place's language.
    refresh();
    QWidget::showEvent(event);
}

void StationTuningControls::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace tarvona
