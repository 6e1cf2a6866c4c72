/*
 * Shows the language in force and lets the user switch it. A click on a segment goes to
 * AppLanguage, and the card redraws itself from the change signal instead of from the click.
 * showLanguage() is the single place that sets the heading and the marked segment, and it can be
 * repeated at any time because it reads the current state afresh.
 */
#include "app/main/language_settings_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "app/l10n/app_language.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/app_localizations_pl.h"
#include "app/ui/app_theme.h"
#include "app/ui/window_width.h"
#include "app/ui/segmented_buttons.h"

namespace tarvona {

namespace {

constexpr int widthMargin = 144;
constexpr int widestCard = 520;
constexpr int contentMargin = 16;

}  // namespace

LanguageSettingsCard::LanguageSettingsCard(QWidget* parent)
    : QFrame(parent), _heading(new QLabel(this)), _segments(new SegmentedButtons(this)) {
    setObjectName("LanguageSettingsCard");
    // The selector names this object, so the background and the rounded corners do not spread to
    // the child widgets.
    setStyleSheet(QStringLiteral("#LanguageSettingsCard { background: %1; border-radius: 12px; }")
                      .arg(QColor::fromRgba(app_theme::surface).name()));
    _heading->setTextFormat(Qt::PlainText);
    QFont headingFont = _heading->font();
    headingFont.setBold(true);
    _heading->setFont(headingFont);
    app_theme::setTextColour(_heading, app_theme::onSurface);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
    row->addWidget(_heading);
    row->addStretch(1);
    // The segment names read the same in both languages.
    _segments->addSegment(QStringLiteral("pl"), QStringLiteral("Polski"));
    _segments->addSegment(QStringLiteral("en"), QStringLiteral("English"));
    row->addWidget(_segments);
    connect(_segments, &SegmentedButtons::chosen, this, [](const QString& code) {
        // Choosing the language already in force is dropped here, so it does not start another
        // switch.
        if (code == AppLanguage::selected().languageCode()) return;
        AppLanguage::choose(code);
    });
    // With the card as the receiver, Qt removes the connection when the card is destroyed,
    // although the sender is shared and may live longer.
    connect(&AppLanguage::selected(), &SelectedLanguage::changed, this, &LanguageSettingsCard::showLanguage);
    showLanguage();
    // A window 600 wide gives a card of 456; one of 800 would give 656 and is held at 520.
    followWindowWidth(this, widthMargin, widestCard);
}

QString LanguageSettingsCard::heading() const { return _heading->text(); }

QAbstractButton* LanguageSettingsCard::segment(const QString& languageCode) const {
    return _segments->segment(languageCode);
}

// The two parts have different sources: the heading follows the texts found for this widget, the
// marked segment follows the selected language code. If no texts are found, the cast of a null
// pointer yields null and the heading reads "Language".
void LanguageSettingsCard::showLanguage() {
    const bool polishTexts = dynamic_cast<const AppLocalizationsPl*>(AppLocalizations::maybeOf(this)) != nullptr;
    _heading->setText(polishTexts ? QStringLiteral("Język") : QStringLiteral("Language"));
    _segments->setSelected(AppLanguage::selected().languageCode());
}

// The texts are looked up from the widget, so the answer may differ under a new parent or once the
// card is shown.
bool LanguageSettingsCard::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showLanguage();
    return QFrame::event(event);
}

void LanguageSettingsCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showLanguage();
    QFrame::changeEvent(event);
}

}  // namespace tarvona
