/*
 * Builds a form of two measurements and gives back a changed copy of the settings it was opened
 * with. Nothing is read from the fields until the apply button calls validated(), which checks
 * both texts, shows or clears their errors and returns settings only when both pass. The result
 * then leaves through the dialog overlay, which open() must find before it creates the dialog.
 * Error texts are plain label texts, so a language change has to rebuild them.
 */
#include "app/training/distance_calibration.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_overlay.h"
#include "app/training/core/measurement_text.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

constexpr int cardWidth = 460 + 2 * 22;
constexpr int notePixels = 12;
constexpr int labelPixels = 13;

}  // namespace

QString shortestDecimal(double x) { return QString::fromStdString(shortestDecimalText(x)); }

DistanceCalibrationDialog::DistanceCalibrationDialog(const TrainingTimerSettings& settings, QWidget* parent)
    : DialogCard(QStringLiteral("Kalibracja odległości"), cardWidth, parent), _settings(settings) {
    setObjectName("DistanceCalibrationDialog");
    auto* instruction = new TrText(QStringLiteral(
        "Zmierz odległość stanowiska strzelca od ekranu oraz szerokość całego wyświetlanego obrazu aplikacji. "
        "Najlepiej wykonaj pomiar na pełnym ekranie."));
    column()->addWidget(instruction);
    _distance = addField(QStringLiteral("Strzelec → ekran (m)"), settings.shooterDistanceMeters, _distanceError);
    _distance->setObjectName("distance");
    _width = addField(QStringLiteral("Szerokość obrazu aplikacji (m)"), settings.imageWidthMeters, _widthError);
    _width->setObjectName("width");
    auto* note = new TrText(QStringLiteral(
        "Po zmianie wielkości projekcji, okna lub stanowiska zmierz ponownie. Ta kalibracja ustala rozmiar "
        "tarczy; kalibracja kamery ustala położenie lasera."));
    note->setFont(app_theme::pixelFont(notePixels));
    note->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    column()->addWidget(note);
    column()->addStretch(1);

    auto* cancel = button(QStringLiteral("Anuluj"), ButtonLook::text, this);
    auto* apply = button(QStringLiteral("Zastosuj pomiary"), ButtonLook::filled, this);
    apply->setDefault(true);
    _cancel = cancel;
    _apply = apply;
    actions()->addStretch(1);
    actions()->addWidget(cancel);
    actions()->addWidget(apply);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The overlay is looked up at the click; without one the button does nothing.
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    connect(apply, &QPushButton::clicked, this, [this] {
        const auto measured = validated();
        // A refused field keeps the dialog open with its error shown, and the overlay hears
        // nothing.
        if (!measured) return;
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->finish(this, *measured);
    });
}

DistanceCalibrationDialog* DistanceCalibrationDialog::open(QWidget* context, const TrainingTimerSettings& settings,
                                                           QObject* opener, Done done) {
    DialogOverlay* overlay = dialogOverlayOf(context);
    // Without an overlay no dialog is made and done is dropped uncalled, so a caller has to handle
    // the null result.
    if (!overlay) return nullptr;
    auto* dialog = new DistanceCalibrationDialog(settings);
    overlay->open<TrainingTimerSettings>(dialog, opener, std::move(done));
    dialog->_distance->setFocus();
    return dialog;
}

// Adds a label, an edit and a hidden error line as one group. The edit is returned and the error
// label comes back through the reference, which must be the member that check() and changeEvent()
// use later. A hidden label takes no room in the layout, so the form grows only when an error
// appears.
QLineEdit* DistanceCalibrationDialog::addField(const QString& polishLabel, double value, QLabel*& error) {
    auto* group = new QWidget();
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* label = new TrText(polishLabel, group);
    label->setFont(app_theme::pixelFont(labelPixels));
    label->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    auto* edit = new QLineEdit(shortestDecimal(value), group);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    styleField(edit);
    error = new QLabel(group);
    error->setTextFormat(Qt::PlainText);
    error->setWordWrap(true);
    error->setFont(app_theme::pixelFont(notePixels));
    error->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(app_theme::error).name()));
    error->hide();
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(error);
    column()->addWidget(group);
    return edit;
}

// isHidden() tells whether the label itself was hidden, whatever its parents do, so the error can
// be read even while the dialog is not on screen.
QString DistanceCalibrationDialog::distanceError() const { return _distanceError->isHidden() ? QString() : _distanceError->text(); }

QString DistanceCalibrationDialog::widthError() const { return _widthError->isHidden() ? QString() : _widthError->text(); }

// Only the words go through the translation table, in two pieces around the numbers, so one pair
// of entries serves every limit. For the distance the Polish text reads "Wpisz wartość od 0.5 do
// 30.0 m."
QString DistanceCalibrationDialog::limitsText(double low, double high) const {
    return localizedLiteral(this, QStringLiteral("Wpisz wartość od")) + QLatin1Char(' ') + shortestDecimal(low) +
           QLatin1Char(' ') + localizedLiteral(this, QStringLiteral("do")) + QLatin1Char(' ') + shortestDecimal(high) +
           QStringLiteral(" m.");
}

// Text, visibility and the mark on the field all follow one result, so a corrected field loses its
// error at the next check. For the distance, "0.4" is refused because it lies below 0.5, and "7"
// passes.
bool DistanceCalibrationDialog::check(const Field& field) {
    const bool valid = measurementWithin(field.edit->text().toStdString(), field.low, field.high);
    field.error->setText(valid ? QString() : limitsText(field.low, field.high));
    field.error->setVisible(!valid);
    markRefused(field.edit, !valid);
    return valid;
}

std::optional<TrainingTimerSettings> DistanceCalibrationDialog::validated() {
    // Both checks run before either result is tested. Joining the calls with && would skip the
    // second field after a first failure and leave its error out of date.
    const bool distanceValid = check({_distance, _distanceError, distanceLow, distanceHigh});
    const bool widthValid = check({_width, _widthError, widthLow, widthHigh});
    if (!distanceValid || !widthValid) return std::nullopt;
    // Reads the same texts that check() has just accepted, so this must stay behind the test
    // above. The calibrated mark is set together with the two measurements.
    return _settings.copyWith({.shooterDistanceMeters = readMeasurement(_distance->text().toStdString()),
                               .imageWidthMeters = readMeasurement(_width->text().toStdString()),
                               .distanceCalibrated = true});
}

void DistanceCalibrationDialog::changeEvent(QEvent* event) {
    // A shown error follows the language; the fields are not checked again.
    if (event->type() == QEvent::LanguageChange) {
        // Only an error already on show is rewritten; the limits must be the ones validated() uses
        // for the same field.
        if (!_distanceError->isHidden()) _distanceError->setText(limitsText(distanceLow, distanceHigh));
        if (!_widthError->isHidden()) _widthError->setText(limitsText(widthLow, widthHigh));
    }
    DialogCard::changeEvent(event);
}

}  // namespace tarvona
