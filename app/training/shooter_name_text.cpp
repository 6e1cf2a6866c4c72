/*
 * Compares the stored name with a default-constructed profile's, so a shooter who typed that same
 * word sees it translated too.
 */
#include "app/training/shooter_name_text.h"

#include "app/l10n/translated_literals.h"
#include "app/stage/core/shooter_profile.h"

namespace tarvona {

QString displayedShooterName(const QWidget* context, const std::string& name) {
    const QString shown = QString::fromStdString(name);
    return name == ShooterProfile{}.name ? localizedLiteral(context, shown) : shown;
}

}  // namespace tarvona
