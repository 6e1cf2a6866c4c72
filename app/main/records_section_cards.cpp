#include "app/main/records_section_cards.h"

#include <QPointer>
#include <algorithm>

#include "app/l10n/translated_literals.h"
#include "app/main/coach_summary_card.h"
#include "app/main/local_ranking_card.h"
#include "app/main/progress_chart_card.h"
#include "app/main/shooter_profiles_card.h"
#include "app/main/shot_table_card.h"
#include "app/main/trainer_home.h"

namespace tarvona {

namespace {

constexpr std::size_t progressSessions = 12;

}  // namespace

std::vector<QWidget*> recordsSectionCards(TrainerHome& home, QWidget* parent) {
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
    const std::vector<SessionRecord>& sessions = home._sessions;
    std::vector<QWidget*> cards;
    cards.push_back(new ShooterProfilesCard(home._shooterProfiles, home._selectedProfileIndex, sessions, actions, parent));
    if (!sessions.empty()) {
        cards.push_back(
            new CoachSummaryCard(TrainingCoach::analyze(sessions.front(), sessions, !speaksPolish(parent)), parent));
    }
    cards.push_back(new LocalRankingCard(sessions, parent));
    if (!sessions.empty()) {
        const std::vector<SessionRecord> newest(sessions.begin(),
                                                sessions.begin() + std::min(sessions.size(), progressSessions));
        cards.push_back(new ProgressChartCard(newest, parent));
    }
    cards.push_back(new ShotTableCard(home._shots, parent));
    return cards;
}

}  // namespace tarvona
