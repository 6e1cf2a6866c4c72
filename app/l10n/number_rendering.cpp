/*
 * Picks the number form by the language at the context widget and leaves the conversion itself to
 * the core functions, which take and return std::string.
 */
#include "app/l10n/number_rendering.h"

#include "app/l10n/core/number_form.h"
#include "app/l10n/translated_literals.h"

namespace tarvona {

QString shownNumbers(const QWidget* context, const QString& text) {
    // Outside Polish the text is returned untouched, so it must come with decimal points.
    if (!speaksPolish(context)) return text;
    return QString::fromStdString(l10n::withDecimalCommas(text.toStdString()));
}

QString shownDecimal(const QWidget* context, double value, int decimals) {
    return QString::fromStdString(l10n::localDecimalText(value, decimals, !speaksPolish(context)));
}

}  // namespace tarvona
