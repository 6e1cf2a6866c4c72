/*
 * Turns the home's current records into a list of card descriptions for the history section. Each
 * description gets a key, the values it shows and a function that makes the widget from those
 * values, so the builders do not read the home themselves; only the profile card's button actions
 * lead back to it. The order of the pushes is the order of the list, with six cards when there is
 * a history and four when there is none.
 */
#include "app/main/records_section_cards.h"

#include <QPointer>
#include <algorithm>

#include "app/l10n/app_language.h"
#include "app/main/coach_summary_card.h"
#include "app/main/local_ranking_card.h"
#include "app/main/progress_chart_card.h"
#include "app/main/shooter_profiles_card.h"
#include "app/main/shot_table_card.h"
#include "app/main/trainer_home.h"
#include "app/ui/panel_menu_card.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

constexpr std::size_t progressSessions = 12;
constexpr int lastSessionWidth = 345;
constexpr QRgb lastSessionTitle = 0xFF4CCB82;

// Everything the profiles card shows, gathered in one value that can be compared member by member.
// The vectors are copies, so later changes in the home do not reach them.
struct ProfilesValues {
    std::vector<ShooterProfile> profiles;
    std::int64_t selectedIndex;
    std::vector<SessionRecord> sessions;
    friend bool operator==(const ProfilesValues&, const ProfilesValues&) = default;
};

struct CoachValues {
    std::vector<SessionRecord> sessions;
    // The analysis is asked for in one language, so the flag belongs to the value: the same
    // sessions in another language compare unequal.
    bool english;
    friend bool operator==(const CoachValues&, const CoachValues&) = default;
};

ShooterProfilesCard::Actions profileActions(TrainerHome& home) {
    // QPointer becomes null by itself when the home is destroyed, and each lambda holds its own
    // copy of it.
    QPointer<TrainerHome> self(&home);
    ShooterProfilesCard::Actions actions;
    // Each press reaches the home only while it exists.
    actions.onSelect = [self](std::int64_t index) {
        if (self) self->_selectShooterProfile(index);
    };
    actions.onAddProfile = [self] {
        if (self) self->_addShooterProfile();
    };
    actions.onExportProfiles = [self] {
        if (self) self->_exportProfilesAndHistory();
    };
    actions.onImportProfiles = [self] {
        if (self) self->_importProfilesAndHistory();
    };
    actions.onExportScene = [self] {
        if (self) self->_exportTrainingLibrary();
    };
    actions.onImportScene = [self] {
        if (self) self->_importTrainingLibrary();
    };
    return actions;
}

// The running session in four lines: its time, points, shots and newest split.
std::vector<MenuCardRow> lastSessionRows(const TrainerHome& home) {
    // The newest shot is at the front; before the first shot there is none to read, so the split
    // is taken as 0.0.
    const QString split =
        QString::fromStdString(fixedDecimalText(home._shots.empty() ? 0.0 : home._shots.front().split, 2));
    return {{QStringLiteral("Czas"), QString::fromStdString(fixedDecimalText(home._elapsed(), 2))},
            {QStringLiteral("Punkty"), QString::number(home._score)},
            {QStringLiteral("Strzały"), QString::number(home._shots.size())},
            {QStringLiteral("Ostatni split"), split}};
}

}  // namespace

std::vector<PanelSectionCard> recordsSectionCards(TrainerHome& home) {
    const std::vector<SessionRecord>& sessions = home._sessions;
    std::vector<PanelSectionCard> cards;
    // The builder holds its own copy of the actions, so it can run after this function has
    // returned, and more than once.
    cards.push_back(panelSectionCard(
        QStringLiteral("profiles"), ProfilesValues{home._shooterProfiles, home._selectedProfileIndex, sessions},
        [actions = profileActions(home)](const ProfilesValues& values, QWidget* parent) -> QWidget* {
            return new ShooterProfilesCard(values.profiles, values.selectedIndex, values.sessions, actions, parent);
        }));
    // The builder calls front() on the sessions, which needs at least one.
    if (!sessions.empty()) {
        const bool english = AppLanguage::selected().languageCode() == QLatin1String("en");
        cards.push_back(panelSectionCard(QStringLiteral("coach"), CoachValues{sessions, english},
                                         [](const CoachValues& values, QWidget* parent) -> QWidget* {
                                             return new CoachSummaryCard(
                                                 TrainingCoach::analyze(values.sessions.front(), values.sessions,
                                                                        values.english),
                                                 parent);
                                         }));
    }
    cards.push_back(panelSectionCard(QStringLiteral("ranking"), sessions,
                                     [](const std::vector<SessionRecord>& values, QWidget* parent) -> QWidget* {
                                         return new LocalRankingCard(values, parent);
                                     }));
    // Besides a builder, this card gets a function that puts new rows into an existing
    // PanelMenuCard; the template argument names the type that function receives.
    cards.push_back(panelSectionCard<PanelMenuCard>(
        QStringLiteral("last-session"), lastSessionRows(home),
        [](const std::vector<MenuCardRow>& rows, QWidget* parent) -> QWidget* {
            return new PanelMenuCard(lastSessionWidth, QStringLiteral("Ostatnia sesja"),
                                     QColor::fromRgba(lastSessionTitle), rows, parent);
        },
        [](PanelMenuCard& card, const std::vector<MenuCardRow>& rows) { card.setRows(rows); }));
    if (!sessions.empty()) {
        // The newest run is first, so the slice starts at begin(). min keeps it inside the list: 5
        // sessions give 5, 30 give 12.
        const std::vector<SessionRecord> newest(sessions.begin(),
                                                sessions.begin() + std::min(sessions.size(), progressSessions));
        cards.push_back(panelSectionCard(QStringLiteral("progress"), newest,
                                         [](const std::vector<SessionRecord>& values, QWidget* parent) -> QWidget* {
                                             return new ProgressChartCard(values, parent);
                                         }));
    }
    cards.push_back(panelSectionCard(QStringLiteral("shots"), home._shots,
                                     [](const std::vector<ShotRow>& shots, QWidget* parent) -> QWidget* {
                                         return new ShotTableCard(shots, parent);
                                     }));
    return cards;
}

}  // namespace tarvona
