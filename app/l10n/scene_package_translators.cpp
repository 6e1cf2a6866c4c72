/*
 * Sends a message through the English translator where the context's scope is English, and
 * otherwise returns the Polish wording as it came.
 */
#include "app/l10n/scene_package_translators.h"

#include "app/l10n/core/scene_package_translations.h"
#include "app/l10n/english_rendering.h"

namespace tarvona {

QString displayedScenePackageMessage(const QWidget* context, const QString& text) {
    if (!englishLocalizations(context)) return text;
    return renderedWide(text, l10n::englishScenePackageMessage);
}

}  // namespace tarvona
