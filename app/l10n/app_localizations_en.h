#pragma once

#include "app/l10n/app_localizations.h"

namespace tarvona {

// The English texts: each row's member returns its English value (its key while
// the table has no English for it).
class AppLocalizationsEn final : public AppLocalizations {
public:
    AppLocalizationsEn() : AppLocalizations(QStringLiteral("en")) {}

#define TARVONA_L10N_ROW(member, pl, en) QString member() const override;
#define TARVONA_L10N_NAMED(member, pl, en) QString member() const override;
#include "app/l10n/string_table_rows.inc"
#undef TARVONA_L10N_ROW
#undef TARVONA_L10N_NAMED
};

}  // namespace tarvona
