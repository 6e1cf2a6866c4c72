#pragma once

#include <QString>

#include "app/l10n/core/whole_match.h"

class QWidget;

namespace tarvona {

class AppLocalizations;

// The English text object of the nearest localisation scope; nullptr when the
// scope's language is not English or there is no scope.
const AppLocalizations* englishLocalizations(const QWidget* context);

// The string-table lookup of localizations on UTF-32 text, for the translators' rules.
l10n::LiteralLookup literalLookup(const AppLocalizations& localizations);

// Applies a translation on UTF-32 text to a QString.
QString renderedWide(const QString& text, const std::function<std::wstring(const std::wstring&)>& translate);

}  // namespace tarvona
