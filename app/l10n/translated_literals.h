#pragma once

#include <QString>

class QWidget;

namespace tarvona {

class AppLocalizations;

// The text to show for a Polish text at the place context: when text is a key of
// the string table (compared code unit by code unit: no trimming, no case folding,
// no normalisation), that row's text in the language of the nearest localisation
// scope; otherwise, and outside every scope, text unchanged. Main thread only.
QString localizedLiteral(const QWidget* context, const QString& text);

// Whether the place context speaks Polish: its language code is "pl", or it lies
// outside every scope. For the few labels that are fixed Polish/English pairs.
bool speaksPolish(const QWidget* context);

// The same lookup in a given text object.
QString localizedLiteral(const AppLocalizations& localizations, const QString& text);

}  // namespace tarvona
