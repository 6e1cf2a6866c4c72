/*
 * Shows a heading and two exclusive buttons with which the user picks the application's language.
 * A click only passes the code to AppLanguage; the card redraws itself when the change comes back
 * as a signal or event, so a change made elsewhere is shown in the same way. The heading follows
 * the texts in force around the card, whereas the checked button follows the selected language.
 */
#include "app/l10n/language_settings_card.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/l10n/app_language.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/app_localizations_pl.h"
#include "app/main/app_theme.h"
#include "app/main/window_width.h"

namespace tarvona {

namespace {

constexpr int widthMargin = 144;
constexpr int widestCard = 520;
constexpr int contentMargin = 16;

// The language code travels with the button as a property; the click handler and segment() read it
// back under the same name, so the three must agree.
QPushButton* makeSegment(const QString& name, const QString& languageCode, QWidget* parent) {
    auto* segment = new QPushButton(name, parent);
    segment->setCheckable(true);
    segment->setProperty("languageCode", languageCode);
    segment->setCursor(Qt::PointingHandCursor);
    return segment;
}

}  // namespace

LanguageSettingsCard::LanguageSettingsCard(QWidget* parent)
    : QFrame(parent), _heading(new QLabel(this)), _segments(new QButtonGroup(this)) {
    setObjectName("LanguageSettingsCard");
    setStyleSheet(
        QStringLiteral(
            "#LanguageSettingsCard { background: %1; border-radius: 12px; }"
            "#LanguageSettingsCard QPushButton { padding: 6px 14px; border: 1px solid %2; background: transparent; }"
            "#LanguageSettingsCard QPushButton:checked { background: %2; color: %3; }")
            .arg(QColor::fromRgba(app_theme::surface).name(), QColor::fromRgba(app_theme::seed).name(),
                 QColor::fromRgba(app_theme::onPrimary).name()));
    _heading->setTextFormat(Qt::PlainText);
    QFont headingFont = _heading->font();
    headingFont.setBold(true);
    _heading->setFont(headingFont);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
    row->addWidget(_heading);
    row->addStretch(1);
    row->setSpacing(0);
    // The segment names read the same in both languages.
    for (const auto& [name, code] : {std::pair{"Polski", "pl"}, std::pair{"English", "en"}}) {
        auto* segment = makeSegment(QString::fromUtf8(name), QString::fromLatin1(code), this);
        _segments->addButton(segment);
        row->addWidget(segment);
    }
    // Checking one button unchecks the other, which is why showLanguage merely marks the new one.
    _segments->setExclusive(true);
    // buttonClicked comes from a click and not from setChecked, so marking a button in
    // showLanguage does not lead back here.
    connect(_segments, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* segment) {
        const QString code = segment->property("languageCode").toString();
        // A click on the language already in force changes nothing.
        if (code == AppLanguage::selected().languageCode()) return;
        AppLanguage::choose(code);
    });
    // With the card as receiver, the connection ends when the card is destroyed.
    connect(&AppLanguage::selected(), &SelectedLanguage::changed, this, &LanguageSettingsCard::showLanguage);
    showLanguage();
    followWindowWidth(this, widthMargin, widestCard);
}

QString LanguageSettingsCard::heading() const { return _heading->text(); }

// Returns nullptr for a code that has no button.
QAbstractButton* LanguageSettingsCard::segment(const QString& languageCode) const {
    for (QAbstractButton* segment : _segments->buttons()) {
        if (segment->property("languageCode").toString() == languageCode) return segment;
    }
    return nullptr;
}

// Can be called repeatedly, as it sets the whole state afresh from the scope and AppLanguage. With
// no localisation scope above the card the cast yields null and the heading reads "Language". If
// the selected language has no button, the earlier mark stays.
void LanguageSettingsCard::showLanguage() {
    const bool polishTexts = dynamic_cast<const AppLocalizationsPl*>(AppLocalizations::maybeOf(this)) != nullptr;
    _heading->setText(polishTexts ? QStringLiteral("Język") : QStringLiteral("Language"));
    if (QAbstractButton* marked = segment(AppLanguage::selected().languageCode())) marked->setChecked(true);
}

bool LanguageSettingsCard::event(QEvent* event) {
    // The texts are found through the parent chain, so a card built before it is placed under a
    // scope has to look again once it gets a parent or is shown.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showLanguage();
    return QFrame::event(event);
}

void LanguageSettingsCard::changeEvent(QEvent* event) {
    // The signal from AppLanguage may reach the card before the scope has swapped its texts,
    // depending on which connected first. This event is sent after the swap, so the heading is
    // right by the time it has been handled.
    if (event->type() == QEvent::LanguageChange) showLanguage();
    QFrame::changeEvent(event);
}

}  // namespace tarvona
