#pragma once

class QWidget;

namespace tarvona {

// Keeps card's fixed width at its window's width minus margin, at most widest
// (never below 0), from now on: when the card is shown or moved to another
// window and whenever that window is resized. The card of a window of its own
// is left as it is. The one sizing rule of the settings and calibration cards.
// Main thread only.
void followWindowWidth(QWidget* card, int margin, int widest);

}  // namespace tarvona
