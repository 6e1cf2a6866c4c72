#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace tarvona {

// The texts of one language. One member per row of the string table, named after
// the row (literal001 …): AppLocalizationsPl returns the row's Polish key,
// AppLocalizationsEn its English value. Besides the rows, the guide prefix and
// suffix of the animated scenes and one hint per scene (reactiveGuidePrefix,
// reactiveHintDrillBiathlon, …). The members and their texts are listed in
// string_table_rows.inc. An object holds constant texts only.
class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;
    AppLocalizations(const AppLocalizations&) = delete;
    AppLocalizations& operator=(const AppLocalizations&) = delete;

    // "pl" or "en".
    const QString& languageCode() const { return _languageCode; }

    // The texts of the nearest localisation scope above context (context
    // included). Throws std::logic_error when the widget lies outside every scope;
    // every screen lies under the root, which is a scope. Main thread only.
    static const AppLocalizations& of(const QWidget* context);
    // The same, leniently: nullptr outside every scope.
    static const AppLocalizations* maybeOf(const QWidget* context);

#define TARVONA_L10N_ROW(member, pl, en) virtual QString member() const = 0;
#define TARVONA_L10N_NAMED(member, pl, en) virtual QString member() const = 0;
#include "app/l10n/string_table_rows.inc"
#undef TARVONA_L10N_ROW
#undef TARVONA_L10N_NAMED

protected:
    explicit AppLocalizations(QString languageCode) : _languageCode(std::move(languageCode)) {}

private:
    QString _languageCode;
};

// A new AppLocalizationsPl for "pl", a new AppLocalizationsEn for "en". Throws
// std::invalid_argument for any other language.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& languageCode);

}  // namespace tarvona
