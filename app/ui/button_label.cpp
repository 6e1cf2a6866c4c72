/*
 * Translates the label before capitalising it, so the lookup receives the Polish text in its own
 * case.
 */
#include "app/ui/button_label.h"

#include "app/l10n/translated_literals.h"
#include "engine/core/letter_case.h"

namespace tarvona {

QString buttonLabel(const QWidget* context, const QString& polish) {
    return QString::fromStdString(upperCaseText(localizedLiteral(context, polish).toStdString()));
}

}  // namespace tarvona
