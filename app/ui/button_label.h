#pragma once

#include <QString>

class QWidget;

namespace tarvona {

// The one case rule of the buttons that act: the Polish label, in the language
// of context's place, in capitals ("Anuluj" → "ANULUJ" / "CANCEL"). Buttons made
// by makeButton, ChromeButton, DialogCard and the scenes' buttons show their
// labels through it; choices (segments, chips of names, list entries) keep their
// own case.
QString buttonLabel(const QWidget* context, const QString& polish);

}  // namespace tarvona
