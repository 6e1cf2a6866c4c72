/*
 * Builds a settings card from two numbers, with a stepper for each and the picture size worked out
 * from the first. Presses do not alter the card: they pass a relative change to the callbacks, and
 * the shown texts stay as they were built. The picture size uses the same diagonal as the first
 * stepper, so the two agree within one card.
 */
#include "app/main/projection_geometry_card.h"

#include <QVBoxLayout>
#include <cmath>

#include "app/l10n/tr_text.h"
#include "app/main/builder_fields.h"
#include "app/main/settings_card_frame.h"
#include "app/ui/app_theme.h"
#include "app/ui/panel_menu_card.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

constexpr double centimetresPerInch = 2.54;
// In metres; the distance is shown with one decimal so that each half step is visible.
constexpr double distanceStepMeters = 0.5;

QString decimals(double value, int places) { return QString::fromStdString(fixedDecimalText(value, places)); }

}  // namespace

// Scales a 16 by 9 rectangle until its diagonal matches: unit is the length in centimetres of one
// of the 16 or 9 parts.
QString projectionPictureSize(double diagonalInches) {
    // 337 = 16² + 9²: the diagonal of a 16 by 9 rectangle, squared.
    const double unit = centimetresPerInch * diagonalInches / std::sqrt(337.0);
    // For 100 inches, unit is 254 / 18.358 = 13.836, so the sides are 221.4 and 124.5 cm, written
    // as 221 and 125. Each side is rounded on its own.
    return decimals(16 * unit, 0) + QStringLiteral(" x ") + decimals(9 * unit, 0) + QStringLiteral(" cm");
}

ProjectionGeometryCard::ProjectionGeometryCard(double screenDiagonalInches, double shooterDistanceMeters,
                                               std::function<void(int)> onChangeDiagonal,
                                               std::function<void(double)> onChangeDistance, QWidget* parent)
    : QWidget(parent),
      _diagonal(new StepperPreviewField(QStringLiteral("Ekran projekcji"),
                                        decimals(screenDiagonalInches, 0) + QStringLiteral(" cali"),
                                        stepAction(onChangeDiagonal, -1), stepAction(onChangeDiagonal, 1), this)),
      _distance(new StepperPreviewField(
          QStringLiteral("Dystans strzelca"), decimals(shooterDistanceMeters, 1) + QStringLiteral(" m"),
          [onChangeDistance] {
              // The callback gets the signed change and not the new distance: at 7.0 m a minus
              // press sends -0.5. No range is applied here, and an unset callback makes the press
              // do nothing.
              if (onChangeDistance) onChangeDistance(-distanceStepMeters);
          },
          [onChangeDistance] {
              if (onChangeDistance) onChangeDistance(distanceStepMeters);
          },
          this)),
      _pictureSize(new MenuCardInfoRow(QStringLiteral("Rozmiar 16:9"), projectionPictureSize(screenDiagonalInches), this)),
      _laser(new MenuCardInfoRow(QStringLiteral("Laser"), QStringLiteral("czerwony"), this)) {
    setObjectName("projection-geometry-card");
    // The rows below join this column in the order they appear on the card.
    QVBoxLayout* column = settingsCardColumn(this, QStringLiteral("Projekcja i skala"));
    column->addWidget(_diagonal);
    column->addWidget(_distance);
    column->addWidget(_pictureSize);
    column->addWidget(app_theme::translatedText(
        QStringLiteral("Te wymiary ustawiają pozorny rozmiar tarcz w zwykłych i importowanych scenach. Nie zmieniają "
                       "kalibracji kamery ani położenia trafień. Sceny specjalne mają własną skalę."),
        12, app_theme::onSurfaceMuted, this));
    column->addWidget(_laser);
}

// A plain QWidget subclass has no frame of its own, so the card's look is drawn here, beneath its
// child widgets.
void ProjectionGeometryCard::paintEvent(QPaintEvent*) { paintSettingsCard(this); }

}  // namespace tarvona
