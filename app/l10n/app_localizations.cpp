/*
 * Finds the texts for a widget through its localisation scope and creates the text object for a
 * language code. of() builds on maybeOf() and turns its nullptr into an exception, so callers
 * choose between a guaranteed reference and a check of their own.
 */
#include "app/l10n/app_localizations.h"

#include <stdexcept>

#include "app/l10n/app_localizations_en.h"
#include "app/l10n/app_localizations_pl.h"
#include "app/l10n/localization_scope.h"

namespace tarvona {

const AppLocalizations& AppLocalizations::of(const QWidget* context) {
    if (const auto* localizations = maybeOf(context)) return *localizations;
    throw std::logic_error(
        "AppLocalizations.of() called for a widget outside every localisation scope. "
        "Place the widget under the application's root before reading its texts.");
}

const AppLocalizations* AppLocalizations::maybeOf(const QWidget* context) {
    const auto* scope = LocalizationScope::of(context);
    // The pointer refers to the scope's own object; the caller does not own it.
    return scope ? &scope->localizations() : nullptr;
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& languageCode) {
    if (languageCode == QLatin1String("en")) return std::make_unique<AppLocalizationsEn>();
    if (languageCode == QLatin1String("pl")) return std::make_unique<AppLocalizationsPl>();
    // The codes are compared exactly, so "PL" or "en_GB" ends here too. A new language needs its
    // own class and a branch above.
    throw std::invalid_argument(
        "AppLocalizations.delegate failed to load unsupported locale \"" + languageCode.toStdString() +
        "\". Texts exist for \"pl\" and \"en\" only; keep the supported languages and the string table in step.");
}

}  // namespace tarvona
