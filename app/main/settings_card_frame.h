#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace tarvona {

// The frame of a settings card of the home's panel: card's column, with the
// Polish heading (shown in the place's language) at its top, and the card
// kept as wide as the other settings cards. paintSettingsCard draws the
// card's box from its paintEvent. Main thread only.
QVBoxLayout* settingsCardColumn(QWidget* card, const QString& polishHeading);
void paintSettingsCard(QWidget* card);

}  // namespace tarvona
