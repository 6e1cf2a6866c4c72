/*
 * Joins the translated word, the version name and the bracketed build number into one string for
 * display.
 */
#include "app/app_version/app_version.h"

#include "app/l10n/translated_literals.h"

namespace tarvona {

QString displayedAppVersion(const QWidget* context) {
    return localizedLiteral(context, QStringLiteral("Wersja")) + ' ' + QString::fromLatin1(appVersionName) + " (" +
           QString::number(appBuildNumber) + ')';
}

}  // namespace tarvona
