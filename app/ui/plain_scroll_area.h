#pragma once

#include <Qt>

class QScrollArea;
class QWidget;

namespace tarvona {

// A frameless scroll area over the card beneath it (its viewport paints
// nothing) that resizes content to its width or height and scrolls only along
// the orientations given, with the thin scroll bars of the cards.
QScrollArea* plainScrollArea(QWidget* content, Qt::Orientations scrolling, QWidget* parent = nullptr);

}  // namespace tarvona
