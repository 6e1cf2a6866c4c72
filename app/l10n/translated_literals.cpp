/*
 * Finds a Polish text in a hash from table key to AppLocalizations member and calls that member on
 * the localisations found for the place. The hash is built once, on first use, by including the
 * table rows under macros that turn a row into an insert. Texts without an entry come back as they
 * are.
 */
#include "app/l10n/translated_literals.h"

#include <QHash>

#include "app/l10n/app_localizations.h"

namespace tarvona {

namespace {

using RowMember = QString (AppLocalizations::*)() const;

// Every key of the string table with the member of its row.
const QHash<QString, RowMember>& rowMembers() {
    static const QHash<QString, RowMember> members = [] {
        QHash<QString, RowMember> byKey;
#define TARVONA_L10N_ROW(member, pl, en) byKey.insert(QStringLiteral(pl), &AppLocalizations::member);
// Rows of this kind expand to nothing, so they add no key to the hash.
#define TARVONA_L10N_NAMED(member, pl, en)
#include "app/l10n/string_table_rows.inc"
#undef TARVONA_L10N_ROW
#undef TARVONA_L10N_NAMED
        return byKey;
    }();
    return members;
}

}  // namespace

QString localizedLiteral(const QWidget* context, const QString& text) {
    const auto* localizations = AppLocalizations::maybeOf(context);
    return localizations ? localizedLiteral(*localizations, text) : text;
}

bool speaksPolish(const QWidget* context) {
    const auto* localizations = AppLocalizations::maybeOf(context);
    return !localizations || localizations->languageCode() == QLatin1String("pl");
}

QString localizedLiteral(const AppLocalizations& localizations, const QString& text) {
    const RowMember member = rowMembers().value(text, nullptr);
    return member ? (localizations.*member)() : text;
}

}  // namespace tarvona
