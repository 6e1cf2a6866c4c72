#pragma once

#include <QSize>
#include <functional>

class QWidget;

namespace tarvona {

// Keeps card's fixed width at its window's width minus margin, at least
// narrowest (never below 0) and at most widest, from now on: when the card is
// shown or moved to another window and whenever that window is resized. A later
// rule for the same card replaces the earlier one. The card of a window of its
// own is left as it is. The one sizing rule of the settings and calibration
// cards. Main thread only.
void followWindowWidth(QWidget* card, int margin, int widest, int narrowest = 0);

// Calls onSize with the size of widget's window from now on: when the widget is
// shown or moved to another window and whenever that window is resized (not
// for a widget that is a window of its own). A later call replaces the earlier.
// For views whose layout follows the window, such as the stage's chrome.
void followWindowSize(QWidget* widget, std::function<void(QSize window)> onSize);

}  // namespace tarvona
