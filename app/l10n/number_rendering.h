#pragma once

#include <QString>

class QWidget;

namespace tarvona {

// text in the number form of the language in force under context: decimal
// commas in Polish (also where no language is known yet), points in English.
// Usable as a TrText translation for cells that carry numbers.
QString shownNumbers(const QWidget* context, const QString& text);

// value rounded to decimals in the number form of the language under context.
QString shownDecimal(const QWidget* context, double value, int decimals);

}  // namespace tarvona
