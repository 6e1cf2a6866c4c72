#include "app/l10n/status_translators.h"

#include "app/l10n/core/status_translations.h"
#include "app/l10n/english_rendering.h"
#include "app/l10n/number_rendering.h"

namespace tarvona {

namespace {

using Translation = std::wstring (*)(const std::wstring&, const l10n::LiteralLookup&);

// The status lines are written in Polish with decimal points, the form the
// English rules read; a Polish view shows them with decimal commas.
QString displayed(const QWidget* context, const QString& text, Translation translation) {
    const auto* english = englishLocalizations(context);
    if (!english) return shownNumbers(context, text);
    const auto lookup = literalLookup(*english);
    return renderedWide(text, [&](const std::wstring& wide) { return translation(wide, lookup); });
}

}  // namespace

QString displayedNativeStatus(const QWidget* context, const QString& text) {
    return displayed(context, text, l10n::englishNativeStatus);
}

QString displayedTrainingStatus(const QWidget* context, const QString& text) {
    return displayed(context, text, l10n::englishTrainingStatus);
}

QString displayedReactiveStatus(const QWidget* context, const QString& text) {
    return displayed(context, text, l10n::englishReactiveStatus);
}

}  // namespace tarvona
