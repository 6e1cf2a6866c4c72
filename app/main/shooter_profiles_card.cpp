/*
 * Builds a card of profile chips, three facts about the active shooter, and export and import
 * buttons. The constructor reads the profiles and sessions once and keeps only the names for the
 * chips, so a change in the data needs a new card. Presses are handed to the given actions, and
 * the card does not alter its own selection. Texts on chips and buttons are set apart from
 * building them, in showLanguage, so they can be written again for another language.
 */
#include "app/main/shooter_profiles_card.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/training/shooter_name_text.h"
#include "app/ui/button_looks.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/ui/flow_layout.h"
#include "app/ui/panel_menu_card.h"

namespace tarvona {

ShooterProfilesCard::ShooterProfilesCard(const std::vector<ShooterProfile>& profiles, std::int64_t selectedIndex,
                                         const std::vector<SessionRecord>& sessions, Actions actions, QWidget* parent)
    : RecordsCard(QStringLiteral("Profile i biblioteka"), cardWidth, parent),
      _addProfile(makeButton(QStringLiteral("DODAJ PROFIL"), ButtonLook::text, this)) {
    QVBoxLayout* column = this->column();

    auto* chips = new QWidget(this);
    auto* chipFlow = new FlowLayout(chips);
    chipFlow->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        // A profile's name is the shooter's own, shown as given; only the default name is translated.
        auto* chip = new QPushButton(chips);
        // The stored name stays at the same position as its chip in _chips; showLanguage relies on
        // that.
        _chipNames.push_back(profiles[i].name);
        applyButtonLook(chip, std::int64_t(i) == selectedIndex ? ButtonLook::filled : ButtonLook::outlined);
        // The handler holds its own copy of the action and of the index, so it stays valid after
        // the constructor's arguments are gone.
        connect(chip, &QPushButton::clicked, this, [select = actions.onSelect, i] {
            if (select) select(std::int64_t(i));
        });
        chipFlow->addWidget(chip);
        _chips.push_back(chip);
    }
    // The button was made in the initialiser list, before chips existed, so it is moved under
    // chips here and flows after the last profile.
    _addProfile->setParent(chips);
    connect(_addProfile, &QPushButton::clicked, this, [add = actions.onAddProfile] {
        if (add) add();
    });
    chipFlow->addWidget(_addProfile);
    column->addWidget(chips);

    // The active shooter's sessions and best score, names compared exactly.
    const ShooterProfile& active = catalogueEntry(profiles, selectedIndex);
    int sessionCount = 0;
    std::optional<int> best;
    for (const SessionRecord& session : sessions) {
        if (session.shooterName != active.name) continue;
        ++sessionCount;
        // The first matching session is compared with itself, so the best may be negative: scores
        // of -5 and -2 give -2. Only a shooter without sessions falls back to 0 below.
        best = std::max(best.value_or(session.score), session.score);
    }
    for (const auto& [label, value] :
         {std::pair{QStringLiteral("Aktywny strzelec"), QString::fromStdString(active.name)},
          std::pair{QStringLiteral("Sesje strzelca"), QString::number(sessionCount)},
          std::pair{QStringLiteral("Rekord strzelca"), QString::number(best.value_or(0))}}) {
        _infoRows.push_back(new MenuCardInfoRow(label, value, this));
        column->addWidget(_infoRows.back());
    }

    auto* buttons = new QWidget(this);
    auto* buttonFlow = new FlowLayout(buttons);
    buttonFlow->setContentsMargins(0, 0, 0, 0);
    for (const auto& [label, action] :
         {std::pair{QStringLiteral("EKSPORT PROFILI"), actions.onExportProfiles},
          std::pair{QStringLiteral("IMPORT PROFILI"), actions.onImportProfiles},
          std::pair{QStringLiteral("EKSPORTUJ SCENĘ"), actions.onExportScene},
          std::pair{QStringLiteral("IMPORTUJ SCENĘ"), actions.onImportScene}}) {
        QPushButton* button = makeButton(label, ButtonLook::outlined, buttons);
        // A button without an action offers nothing: it stays disabled.
        button->setEnabled(bool(action));
        if (action) connect(button, &QPushButton::clicked, this, action);
        buttonFlow->addWidget(button);
        _actionButtons.push_back(button);
    }
    column->addWidget(buttons);
    // Chips have no text until this call, which has to come after the chips and action buttons are
    // stored.
    showLanguage();
}

void ShooterProfilesCard::showLanguage() {
    // Each text is derived from the stored name and not from the text on show, so repeated
    // language changes do not build on one another.
    for (std::size_t i = 0; i < _chips.size(); ++i) _chips[i]->setText(displayedShooterName(this, _chipNames[i]));
    showTranslatedLabels({_addProfile});
    for (QPushButton* button : _actionButtons) showTranslatedLabels({button});
}

}  // namespace tarvona
