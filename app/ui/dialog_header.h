#pragma once

#include <QFont>

#include "app/ui/painted_icons.h"

class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace tarvona {

// The one header of the dialogs: a gold painted icon at the left, the title in
// the dialogs' title type (20 px, bold, light on dark), and the close cross at
// the right. Every dialog builds its header from these pieces, so that the
// statistics, the run's result, the history and the settings dialogs read alike.
// Main thread only.

QFont dialogTitleFont();

// The header's icon: icon painted gold at 22 px.
QLabel* dialogHeaderIcon(PaintedIcon icon, QWidget* parent);

// The close cross (22 px, tooltip "Zamknij"); its owner connects the press.
QToolButton* makeDialogCloseButton(QWidget* parent);

// The header row: the icon (may be null), title taking the free width, then the
// close cross (may be null).
QHBoxLayout* dialogHeaderRow(QLabel* icon, QWidget* title, QToolButton* close);

}  // namespace tarvona
