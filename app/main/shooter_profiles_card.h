#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/stage/core/session_record.h"
#include "app/stage/core/shooter_profile.h"
#include "app/main/records_card.h"

class QPushButton;

namespace tarvona {

class MenuCardInfoRow;

// The shooter profiles and the library: a chip per profile (the selected one
// marked) and one to add a profile, the active shooter with the number of their
// sessions and their best score, and the profile and scene export and import
// buttons. Every press goes back through the actions it is given; an export or
// import button without an action is disabled. A view without state, 520 px wide.
// Main thread only.
class ShooterProfilesCard : public RecordsCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 520;

    struct Actions {
        std::function<void(std::int64_t index)> onSelect;
        std::function<void()> onAddProfile;
        std::function<void()> onExportProfiles;
        std::function<void()> onImportProfiles;
        std::function<void()> onExportScene;
        std::function<void()> onImportScene;
    };

    // profiles: never empty; selectedIndex is clamped into them for the active shooter.
    ShooterProfilesCard(const std::vector<ShooterProfile>& profiles, std::int64_t selectedIndex,
                        const std::vector<SessionRecord>& sessions, Actions actions, QWidget* parent = nullptr);

    std::vector<QPushButton*> profileChips() const { return _chips; }
    QPushButton* addProfileChip() const { return _addProfile; }
    // "Aktywny strzelec", "Sesje strzelca", "Rekord strzelca".
    std::vector<MenuCardInfoRow*> infoRows() const { return _infoRows; }
    // "EKSPORT PROFILI", "IMPORT PROFILI", "EKSPORTUJ SCENĘ", "IMPORTUJ SCENĘ".
    std::vector<QPushButton*> actionButtons() const { return _actionButtons; }

protected:
    void showLanguage() override;

private:

    std::vector<QPushButton*> _chips;
    std::vector<std::string> _chipNames;
    QPushButton* _addProfile;
    std::vector<MenuCardInfoRow*> _infoRows;
    std::vector<QPushButton*> _actionButtons;
};

}  // namespace tarvona
