/*
 * Builds the record cards as real widgets from small hand-made sessions and reads back the texts,
 * rows and values they show. Most tests construct a card in Polish, check it, then call
 * useEnglish() and read the same widgets again, so a card has to update its texts in place.
 * Sessions are passed newest first where order matters. Empty lists, zero times and absent
 * callbacks are covered beside the normal cases.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <limits>
#include <string>
#include <vector>

#include "app/l10n/tr_text.h"
#include "app/main/coach_summary_card.h"
#include "app/ui/elided_label.h"
#include "app/main/local_ranking_card.h"
#include "app/ui/panel_menu_card.h"
#include "app/main/progress_chart_card.h"
#include "app/main/shooter_profiles_card.h"
#include "app/main/shot_table_card.h"
#include "tests/app_l10n/language_fixture.h"

namespace tarvona {
namespace {

SessionRecord session(std::string shooter, int score, double totalTime, std::vector<ShotRow> shots = {}) {
    SessionRecord record;
    record.shooterName = std::move(shooter);
    record.score = score;
    record.totalTime = totalTime;
    record.shots = std::move(shots);
    return record;
}

class RecordsCards : public testing::LanguageFixture {};

TEST_F(RecordsCards, CoachCardShowsTheFiguresAtMostFourObservationsAndTheAdvice) {
    SessionTrainingAnalysis analysis;
    // Five conclusions go in, one more than the card shows, so the fifth must be cut off while the
    // order is kept.
    analysis.conclusions = {"jeden", "dwa", "trzy", "cztery", "pięć"};
    analysis.comparisons = {"Zmiana", "Rekord"};
    analysis.recommendation = "Powtórz.";
    // The percentages are rounded to whole numbers, 84.6 to 85 and 12.4 to 12, while times keep
    // two decimals, 1.234 becoming 1.23.
    analysis.hitPercent = 84.6;
    analysis.firstShotSeconds = 1.234;
    analysis.averageSplitSeconds = 0.5;
    analysis.spreadPercent = 12.4;
    auto* card = new CoachSummaryCard(analysis, child);
    std::vector<QString> figures;
    for (CoachMetric* metric : card->metrics()) figures.push_back(metric->value()->text());
    EXPECT_EQ(figures, (std::vector<QString>{"85%", "1.23 s", "0.50 s", "12%"}));
    ASSERT_EQ(card->observations().size(), 4u);
    EXPECT_EQ(card->observations()[3]->text(), "cztery");
    EXPECT_EQ(card->comparisons()->text(), "Zmiana  |  Rekord");
    EXPECT_EQ(card->recommendation()->text(), "Rekomendacja: Powtórz.");

    useEnglish();
    // Only the card's own words are translated. The advice itself comes from the analysis and
    // stays as it was passed in.
    EXPECT_EQ(card->recommendation()->text(), "Recommendation: Powtórz.");
    EXPECT_EQ(card->metrics()[0]->label()->text(), "Hits");

    analysis.conclusions = {"jeden", "dwa"};
    EXPECT_EQ(CoachSummaryCard(analysis, child).observations().size(), 2u);
}

TEST_F(RecordsCards, RankingCardShowsSixPlacesWithScoreAndHitFactor) {
    std::vector<SessionRecord> sessions;
    // Scores run from 70 down to 10, all with a time of 4, so the leader's factor is 70 / 4 =
    // 17.50. Seven different shooters compete for six rows, and the last of them must fall off.
    for (int i = 0; i < 7; ++i) sessions.push_back(session("Strzelec " + std::to_string(i), 10 * (7 - i), 4));
    // A second, weaker session of the seventh shooter must not bring that name into the visible
    // rows.
    sessions.push_back(session("Strzelec 6", 5, 0));
    auto* card = new LocalRankingCard(sessions, child);
    ASSERT_EQ(card->rows().size(), 6u);
    EXPECT_EQ(card->emptyNote(), nullptr);
    EXPECT_EQ(card->rows()[0].place->text(), "#1");
    EXPECT_EQ(card->rows()[0].shooter->text(), "Strzelec 0");
    EXPECT_EQ(card->rows()[0].result->text(), "70 pkt / wsp. 17.50");
    EXPECT_EQ(card->rows()[5].shooter->text(), "Strzelec 5");

    // A zero run time has to print 0.00, not the infinity or NaN that a plain division would give.
    auto* zeroTime = new LocalRankingCard({session("Ala", 40, 0)}, child);
    EXPECT_EQ(zeroTime->rows()[0].result->text(), "40 pkt / wsp. 0.00");
    useEnglish();
    EXPECT_EQ(zeroTime->rows()[0].result->text(), "40 pts / HF 0.00");

    // The card is created after the switch to English, so its note must pick up the current
    // language during construction.
    auto* empty = new LocalRankingCard({}, child);
    EXPECT_TRUE(empty->rows().empty());
    ASSERT_NE(empty->emptyNote(), nullptr);
    EXPECT_EQ(empty->emptyNote()->text(), "No saved results.");
}

TEST_F(RecordsCards, ProgressCardRunsFromTheOldestSessionAndDropsValuesThatAreNotFinite) {
    // The splits are 1.25 and 0.75, and the split line expects 0.75. Averaging the first shot's
    // split in as well would give 1.00.
    const std::vector<ShotRow> shots = {ShotRow{.number = 1, .time = 1.25, .split = 1.25},
                                        ShotRow{.number = 2, .time = 2.0, .split = 0.75}};
    // Newest first; the newest has a run time so short that its hit factor is infinite.
    const std::vector<SessionRecord> sessions = {session("A", 12, 1e-320, shots), session("A", 8, 4),
                                                 session("A", 10, 5, shots)};
    ProgressChartCard card(sessions, child);
    const auto lines = card.lines();
    ASSERT_EQ(lines.size(), 4u);
    // The input is turned round before drawing: 12, 8, 10 becomes 10, 8, 12. The figure beside the
    // line is the last drawn value, the newest session's.
    EXPECT_EQ(lines[0]->drawnValues(), (std::vector<double>{10, 8, 12}));
    EXPECT_EQ(lines[0]->value()->text(), "12.00");
    // A session without shots counts 0 for the first shot and the split.
    EXPECT_EQ(lines[1]->drawnValues(), (std::vector<double>{1.25, 0, 1.25}));
    EXPECT_EQ(lines[1]->value()->text(), "1.25s");
    EXPECT_EQ(lines[2]->drawnValues(), (std::vector<double>{0.75, 0, 0.75}));
    // Only the hit factor line loses a point. It has two values where the others have three, so
    // the positions of the four lines do not match up session by session.
    EXPECT_EQ(lines[3]->drawnValues(), (std::vector<double>{2, 2}));
    EXPECT_EQ(lines[3]->value()->text(), "2.00");
    EXPECT_EQ(lines[3]->label()->text(), "Współczynnik");

    ProgressChartCard single({session("A", 7, 2, shots)}, child);
    EXPECT_EQ(single.lines()[0]->drawnValues(), std::vector<double>{7});
    EXPECT_EQ(single.lines()[3]->value()->text(), "3.50");
    // When the only value is dropped, the line is empty and the figure falls back to 0.00, so the
    // last element must not be read unchecked.
    ProgressChartCard none({session("A", 1, 1e-320)}, child);
    EXPECT_TRUE(none.lines()[3]->drawnValues().empty());
    EXPECT_EQ(none.lines()[3]->value()->text(), "0.00");
}

TEST_F(RecordsCards, ProfilesCardSelectsCountsAndCallsBack) {
    ShooterProfile anna;
    anna.id = "a";
    anna.name = "Anna";
    const std::vector<ShooterProfile> profiles{ShooterProfile::defaultProfile(), anna};
    // Sessions belong to a profile by exact name. "strzelec" with 90 points is not counted for
    // "Strzelec", which leaves two sessions and a best score of 45.
    const std::vector<SessionRecord> sessions{session("Strzelec", 30, 1), session("strzelec", 90, 1),
                                              session("Strzelec", 45, 1), session("Anna", 99, 1)};
    // The callbacks capture this list by reference, so it has to outlive every click made below.
    std::vector<std::string> calls;
    ShooterProfilesCard::Actions actions{
        .onSelect = [&](std::int64_t index) { calls.push_back("select " + std::to_string(index)); },
        .onAddProfile = [&] { calls.push_back("add"); },
        .onExportProfiles = [&] { calls.push_back("export profiles"); },
        .onImportProfiles = [&] { calls.push_back("import profiles"); },
        .onExportScene = [&] { calls.push_back("export scene"); },
        .onImportScene = [&] { calls.push_back("import scene"); }};
    auto* card = new ShooterProfilesCard(profiles, 0, sessions, actions, child);
    ASSERT_EQ(card->profileChips().size(), 2u);
    EXPECT_EQ(card->profileChips()[0]->text(), "Strzelec");
    const auto rows = card->infoRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->shownValue(), "Strzelec");
    EXPECT_EQ(rows[1]->shownValue(), "2");
    EXPECT_EQ(rows[2]->shownValue(), "45");

    card->profileChips()[0]->click();  // the selected chip selects again
    card->profileChips()[1]->click();
    card->addProfileChip()->click();
    // The recorded calls fix the order of the buttons as well as their wiring: profiles before
    // scene, export before import.
    for (QPushButton* button : card->actionButtons()) button->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"select 0", "select 1", "add", "export profiles", "import profiles",
                                               "export scene", "import scene"}));

    useEnglish();
    // The row pointers were taken before the language change and are read again here, so the card
    // must keep these widgets and change only what they show.
    EXPECT_EQ(rows[0]->shownValue(), "Shooter");
    // The name a profile starts with is the program's word; a shooter's own name stays.
    EXPECT_EQ(card->profileChips()[0]->text(), "Shooter");
    EXPECT_EQ(card->profileChips()[1]->text(), "Anna");
    EXPECT_EQ(card->actionButtons()[0]->text(), "EXPORT PROFILES");
    EXPECT_EQ(card->addProfileChip()->text(), "ADD PROFILE");

    // A shooter without sessions; an index past the list shows the last profile.
    auto* other = new ShooterProfilesCard(profiles, 9, {session("Strzelec", 5, 1)}, {}, child);
    EXPECT_EQ(other->infoRows()[0]->shownValue(), "Anna");
    EXPECT_EQ(other->infoRows()[1]->shownValue(), "0");
    EXPECT_EQ(other->infoRows()[2]->shownValue(), "0");
    other->profileChips()[0]->click();  // no action given: nothing happens
    // Buttons without a callback are disabled, not merely silent. The first card, which has all
    // its callbacks, keeps them enabled.
    for (QPushButton* button : other->actionButtons()) EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(card->actionButtons()[3]->isEnabled());
}

// The zone is the program's word and numbers take the view's separator.
TEST_F(RecordsCards, ShotTableCellsFollowTheLanguageOfTheView) {
    ShotRow moving{.number = 1, .time = 0.67, .split = 0.67};
    moving.zone = "RUCHOMY";
    auto* card = new ShotTableCard({moving}, child);
    // The cells are found through the widget tree, whose order follows creation, so each index
    // below stands for a column: number, time, split, zone, points, source.
    const auto cells = card->table()->rows()[0]->findChildren<ShotTableText*>();
    ASSERT_EQ(cells.size(), 6);
    EXPECT_EQ(cells[1]->text(), "0,67");
    EXPECT_EQ(cells[3]->text(), "RUCHOMY");
    useEnglish();
    EXPECT_EQ(cells[1]->text(), "0.67");
    EXPECT_EQ(cells[3]->text(), "MOVING");
}

TEST_F(RecordsCards, ShotTableListsTheShotsInTheGivenOrderOrSaysThereAreNone) {
    auto* empty = new ShotTableCard({}, child);
    EXPECT_TRUE(empty->table()->rows().empty());
    ASSERT_NE(empty->table()->emptyNote(), nullptr);
    EXPECT_EQ(empty->table()->emptyNote()->text(), "Brak strzałów w bieżącej sesji");

    // The shots are given as 3, 2, 1 and the first row must read 03. The table neither sorts nor
    // renumbers them, and it pads the number to two digits.
    auto* card = new ShotTableCard({ShotRow{.number = 3}, ShotRow{.number = 2}, ShotRow{.number = 1}}, child);
    ASSERT_EQ(card->table()->rows().size(), 3u);
    EXPECT_EQ(card->table()->emptyNote(), nullptr);
    const auto firstCells = card->table()->rows()[0]->findChildren<ShotTableText*>();
    ASSERT_EQ(firstCells.size(), 6);
    EXPECT_EQ(firstCells[0]->text(), "03");
    // Every row must really get the declared constant height, whatever its content would ask for.
    for (ShotTableRow* row : card->table()->rows()) EXPECT_EQ(row->height(), ShotTable::rowHeight);

    const auto header = card->table()->findChild<ShotTableHeader*>()->findChildren<ShotTableText*>();
    ASSERT_EQ(header.size(), 6);
    EXPECT_EQ(header[3]->text(), "STREFA");
    useEnglish();
    EXPECT_EQ(header[1]->text(), "TIME");
    EXPECT_EQ(header[3]->text(), "ZONE");
    EXPECT_EQ(header[4]->text(), "PTS");
    EXPECT_EQ(header[5]->text(), "SRC");
}

}  // namespace
}  // namespace tarvona
