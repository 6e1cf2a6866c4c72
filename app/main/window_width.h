#pragma once

class QWidget;

namespace tarvona {

// Keeps card's fixed width at its window's width minus margin, at least
// narrowest (never below 0) and at most widest, from now on: when the card is
// shown or moved to another window and whenever that window is resized. A later
// rule for the same card replaces the earlier one. The card of a window of its
// own is left as it is. The one sizing rule of the settings and calibration
// cards. Main thread only.
void followWindowWidth(QWidget* card, int margin, int widest, int narrowest = 0);

}  // namespace tarvona
