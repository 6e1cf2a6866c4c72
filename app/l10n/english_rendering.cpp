/*
 * Bridges Qt widgets and QString to the translators, which work on wide strings and know nothing
 * of Qt. Callers take a null result from the English lookup as the sign to show the Polish text as
 * it is.
 */
#include "app/l10n/english_rendering.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/translated_literals.h"

namespace tarvona {

const AppLocalizations* englishLocalizations(const QWidget* context) {
    const auto* localizations = AppLocalizations::maybeOf(context);
    return localizations && localizations->languageCode() == QLatin1String("en") ? localizations : nullptr;
}

// The returned function holds a reference to localizations, so it must not be kept beyond that
// object's life, which for a scope's texts ends at the next language change.
l10n::LiteralLookup literalLookup(const AppLocalizations& localizations) {
    return [&localizations](const std::wstring& text) {
        return localizedLiteral(localizations, QString::fromStdWString(text)).toStdWString();
    };
}

QString renderedWide(const QString& text, const std::function<std::wstring(const std::wstring&)>& translate) {
    return QString::fromStdWString(translate(text.toStdWString()));
}

}  // namespace tarvona
