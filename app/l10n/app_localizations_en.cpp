/*
 * Defines the English text members by expanding the shared row list, each returning its row's en
 * column.
 */
#include "app/l10n/app_localizations_en.h"

namespace tarvona {

#define TARVONA_L10N_ROW(member, pl, en) \
    QString AppLocalizationsEn::member() const { return QStringLiteral(en); }
// Named rows get the same body as numbered ones.
#define TARVONA_L10N_NAMED(member, pl, en) TARVONA_L10N_ROW(member, pl, en)
#include "app/l10n/string_table_rows.inc"
#undef TARVONA_L10N_ROW
#undef TARVONA_L10N_NAMED

}  // namespace tarvona
