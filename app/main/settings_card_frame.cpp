/*
 * Gives settings cards a shared look: one function starts the card's column with its heading and
 * ties its width to the window, the other draws its box.
 */
#include "app/main/settings_card_frame.h"

#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/window_width.h"

namespace tarvona {

namespace {

constexpr int widthMargin = 144;
constexpr int widestCard = 520;
constexpr int contentMargin = 16;

}  // namespace

QVBoxLayout* settingsCardColumn(QWidget* card, const QString& polishHeading) {
    // The layout is installed on card itself, so callers append to the returned column and their
    // widgets land below the heading.
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
    column->setSpacing(10);
    column->addWidget(app_theme::translatedText(polishHeading, 15, app_theme::onSurface, card, QFont::Bold));
    followWindowWidth(card, widthMargin, widestCard);
    return column;
}

void paintSettingsCard(QWidget* card) {
    app_theme::paintCard(card, QColor::fromRgba(app_theme::surface), 12);
}

}  // namespace tarvona
