#pragma once

#include <string>

class QWidget;

namespace tarvona {

// The texts that the visible widgets under root show, in the file form of
// app/l10n/core/shown_text_check.h: labels, buttons, translated texts, elided
// lines, drop-down entries, and the header and cells of the tables.
std::string shownTextsOf(const QWidget& root);

}  // namespace tarvona
