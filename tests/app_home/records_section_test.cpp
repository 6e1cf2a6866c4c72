/*
 * Makes the history section's record cards straight from the home, without opening the panel, and
 * checks which appear, in what order and with which data. Each call of madeCards builds new
 * widgets from the home's state at that moment, so a test fills sessions, shots or profiles first.
 * The last test goes the other way and presses buttons on a card to see the home change.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>

#include "app/l10n/app_language.h"
#include "app/main/coach_summary_card.h"
#include "app/ui/elided_label.h"
#include "app/main/local_ranking_card.h"
#include "app/main/progress_chart_card.h"
#include "app/main/records_section_cards.h"
#include "app/main/shooter_profiles_card.h"
#include "app/main/shot_table_card.h"
#include "app/ui/panel_menu_card.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home_screen.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;
using testing::waitForFileQueue;

// Makes a run with a single shot. The score is used for the run and its shot alike, so a value
// drawn later can be traced back to the run it came from.
SessionRecord run(int score, int number) {
    SessionRecord record;
    record.id = "run " + std::to_string(number);
    record.scenarioName = "Bill Drill";
    record.score = score;
    record.totalTime = 4;
    record.shots = {ShotRow{.number = 1, .time = 2.5, .split = 2.5, .points = score, .zone = "A", .isHit = true}};
    return record;
}

// A home in a root, started and settled.
class RecordsSectionTest : public testing::SettledHomeTest {
protected:
    // The history section's records cards as made under the home's screen now.
    std::vector<QWidget*> madeCards() {
        // The cards become children of the screen, which also owns them from then on; a test that
        // makes them repeatedly deletes its own set.
        std::vector<QWidget*> cards;
        for (const PanelSectionCard& card : recordsSectionCards(home)) cards.push_back(card.make(screen));
        return cards;
    }
    // Gives the first card of the type, or null when there is none, so callers check before use.
    template <typename Card>
    static Card* cardOf(const std::vector<QWidget*>& cards) {
        for (QWidget* card : cards) {
            if (auto* found = qobject_cast<Card*>(card)) return found;
        }
        return nullptr;
    }
};

TEST_F(RecordsSectionTest, WithoutAHistoryTheCoachAndProgressStayOut) {
    home._shots = {ShotRow{.number = 2}, ShotRow{.number = 1}};
    const std::vector<QWidget*> cards = madeCards();
    // Four cards remain without sessions. The two shots set above show only in the table at the
    // end.
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_NE(qobject_cast<ShooterProfilesCard*>(cards[0]), nullptr);
    EXPECT_NE(qobject_cast<LocalRankingCard*>(cards[1]), nullptr);
    EXPECT_NE(qobject_cast<PanelMenuCard*>(cards[2]), nullptr);
    auto* shots = qobject_cast<ShotTableCard*>(cards[3]);
    ASSERT_NE(shots, nullptr);
    EXPECT_EQ(shots->table()->rows().size(), 2u);
}

TEST_F(RecordsSectionTest, WithAHistoryTheCoachSpeaksTheHomesLanguageAndProgressTakesTwelveRuns) {
    // Scores run from 10 for the newest to 23 for the oldest. The twelve newest are 10 to 21, and
    // drawn from oldest to newest they begin with 21 and end with 10.
    for (int i = 0; i < 14; ++i) home._sessions.push_back(run(10 + i, i));  // newest first
    for (const char* language : {"pl", "en"}) {
        AppLanguage::choose(language);
        const std::vector<QWidget*> cards = madeCards();
        ASSERT_EQ(cards.size(), 6u) << language;
        auto* coach = qobject_cast<CoachSummaryCard*>(cards[1]);
        ASSERT_NE(coach, nullptr);
        const QString lead = std::string(language) == "pl" ? QStringLiteral("Zmiana względem poprzedniej")
                                                            : QStringLiteral("Change from previous");
        EXPECT_TRUE(coach->comparisons()->text().startsWith(lead)) << coach->comparisons()->text().toStdString();
        auto* progress = qobject_cast<ProgressChartCard*>(cards[4]);
        ASSERT_NE(progress, nullptr);
        // The twelve newest, oldest of them first.
        EXPECT_EQ(progress->lines()[0]->drawnValues().size(), 12u);
        EXPECT_EQ(progress->lines()[0]->drawnValues().front(), 21);
        EXPECT_EQ(progress->lines()[0]->drawnValues().back(), 10);
        // Removes this round's cards before the next language makes another set under the same
        // screen.
        qDeleteAll(cards);
    }
}

TEST_F(RecordsSectionTest, ProfileChipsSelectOnTheHome) {
    ShooterProfile anna;
    anna.id = "a";
    anna.name = "Anna";
    home._shooterProfiles.push_back(anna);
    const std::vector<QWidget*> cards = madeCards();
    auto* profiles = cardOf<ShooterProfilesCard>(cards);
    ASSERT_NE(profiles, nullptr);
    // The new profile was appended behind the one already there, so the second chip, index 1, is
    // Anna's.
    profiles->profileChips()[1]->click();
    EXPECT_EQ(home._selectedProfileIndex, 1);
    EXPECT_EQ(home._selectedShooter().name, "Anna");
    for (QPushButton* button : profiles->actionButtons()) EXPECT_TRUE(button->isEnabled());
    // "EKSPORTUJ SCENĘ" starts the home's export: one transfer at a time.
    ASSERT_FALSE(home._stages.empty());
    profiles->actionButtons()[2]->click();
    // Read right after the click with no events run in between, so the flag has to be set at once
    // and not when the transfer gets going.
    EXPECT_TRUE(home._sceneTransferBusy);
}

}  // namespace
}  // namespace tarvona
