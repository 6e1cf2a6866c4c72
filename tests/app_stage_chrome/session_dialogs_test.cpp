/*
 * Checks the summary of a finished session, the dialog that shows its result and the history
 * dialog that lists sessions. sessionSummary() gives Polish labels and numbers with a decimal
 * point, while the dialogs write in the language of the view, so their Polish numbers have a
 * comma. The helpers build records with fixed times and scores from which the expected strings
 * follow. Dialogs lie on the stack behind dialogs(): a click on a history entry puts a result
 * above the history, and closing the result makes the history the top again.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QToolButton>

#include "app/l10n/tr_text.h"
#include "app/stage/core/session_summary.h"
#include "app/scene/metric_tile_view.h"
#include "app/scene/scene_session_dialog.h"
#include "app/scene/session_table_view.h"
#include "app/main/stage_history_dialog.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona::testing {
namespace {

// Number 2 makes the shot a miss with -5 points and zone MISS; other numbers get 5 points and zone
// A. The target is an index counted from zero, and leaving it out stores none.
ShotRow shot(int number, double time, double split, std::optional<std::int64_t> target = std::nullopt) {
    ShotRow row;
    row.number = number;
    row.time = time;
    row.split = split;
    row.points = number == 2 ? -5 : 5;
    row.zone = number == 2 ? "MISS" : "A";
    row.isHit = number != 2;
    row.stageTargetIndex = target;
    return row;
}

StageConfiguration stageNamed(std::string name, bool builtIn = false) {
    StageConfiguration stage;
    stage.name = std::move(name);
    stage.builtIn = builtIn;
    return stage;
}

SessionRecord recordOf(std::vector<ShotRow> shots) {
    SessionRecord record;
    record.id = "2026-03-04T05:06:07.000";
    record.scenarioName = "Bill Drill";
    record.shooterName = "Ala";
    // The fraction .891 shows that the displayed seconds are cut and not rounded: the text ends in
    // 07, not 08. The dereference needs a text that readRecordTime can read.
    record.finishedAt = *readRecordTime("2026-03-04T05:06:07.891");
    record.totalTime = 3.456;
    // The score tile comes from this value and not from the shots: three shots with 5, -5 and 5
    // points sum to 5, yet the tile shows 12.
    record.score = 12;
    record.shots = std::move(shots);
    return record;
}

TEST(SessionSummary, TheTilesOfTheRun) {
    using Tiles = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        std::vector<ShotRow> shots;
        Tiles tiles;
    };
    // The first shot's split is the time from the start and stays out of the mean and the best. In
    // the last case 0 and 0.8 give a mean of 0.40 and a best of 0.00, so a split of 0 is a real
    // value; the dash means there is no split to use.
    const Case cases[] = {
        {"no shots",
         {},
         {{"CZAS SERII", "3.46 s"}, {"PUNKTY", "12"}, {"TRAFIENIA / PUDŁA", "0 / 0"}, {"PIERWSZY STRZAŁ", "—"},
          {"ŚREDNI SPLIT", "—"}, {"NAJLEPSZY SPLIT", "—"}}},
        {"one shot",
         {shot(1, 1.2, 1.2)},
         {{"CZAS SERII", "3.46 s"}, {"PUNKTY", "12"}, {"TRAFIENIA / PUDŁA", "1 / 0"}, {"PIERWSZY STRZAŁ", "1.20 s"},
          {"ŚREDNI SPLIT", "—"}, {"NAJLEPSZY SPLIT", "—"}}},
        {"best split 0",
         {shot(1, 1.2, 1.2), shot(2, 1.2, 0), shot(3, 2.0, 0.8)},
         {{"CZAS SERII", "3.46 s"}, {"PUNKTY", "12"}, {"TRAFIENIA / PUDŁA", "2 / 1"}, {"PIERWSZY STRZAŁ", "1.20 s"},
          {"ŚREDNI SPLIT", "0.40 s"}, {"NAJLEPSZY SPLIT", "0.00 s"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tiles tiles;
        for (const auto& tile : sessionSummary(recordOf(c.shots)).tiles) tiles.emplace_back(tile.label, tile.value);
        EXPECT_EQ(tiles, c.tiles);
    }
}

// Targets are stored from zero and shown from one: 0 reads 1 and 4 reads 5. For INT64_MAX a signed
// 64-bit addition would overflow, so the text expected there lies one past the range of the type.
TEST(SessionSummary, TheRowsShowTheFirstSplitAndAMissingTargetAsADash) {
    const SessionSummary summary =
        sessionSummary(recordOf({shot(1, 1.2, 1.2, 0), shot(2, 1.75, 0.55), shot(3, 2.0, 0.25, 4)}));
    ASSERT_EQ(summary.rows.size(), 3u);
    const auto cells = [&](std::size_t row) {
        const SessionSummary::Row& r = summary.rows[row];
        return std::vector<std::string>{r.number, r.time, r.split, r.target, r.points, r.zone};
    };
    EXPECT_EQ(cells(0), (std::vector<std::string>{"1", "1.20 s", "—", "1", "5", "A"}));
    EXPECT_EQ(cells(1), (std::vector<std::string>{"2", "1.75 s", "0.55 s", "—", "-5", "MISS"}));
    EXPECT_EQ(cells(2), (std::vector<std::string>{"3", "2.00 s", "0.25 s", "5", "5", "A"}));
    EXPECT_TRUE(summary.rows[0].hit);
    EXPECT_FALSE(summary.rows[1].hit);
    // A stored index at the end of the range still reads as a number.
    EXPECT_EQ(sessionSummary(recordOf({shot(1, 1, 1, INT64_MAX)})).rows[0].target, "9223372036854775808");
}

TEST(SessionSummary, TheFinishingTimeIsLocalToTheSecond) {
    EXPECT_EQ(sessionFinishedText(recordOf({})), "04.03.2026  05:06:07");
}

class SessionDialogsTest : public TrainingRoot {};

TEST_F(SessionDialogsTest, TheResultShowsNamesAsPlainTextAndTranslatedColumnTitles) {
    useEnglish();
    SessionRecord record = recordOf({shot(1, 1.2, 1.2, 0)});
    // Markup in a stage name must reach the title as typed; if it were read as rich text, the tags
    // would vanish from view.
    record.scenarioName = "<b>Moja</b> scena";
    bool closed = false;
    SceneSessionDialog* dialog = showSceneSession(screen, record, [&] { closed = true; });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialogs().top(), dialog);
    EXPECT_EQ(dialog->titleText(), QStringLiteral("<b>Moja</b> scena"));
    EXPECT_EQ(dialog->subtitleText(), QStringLiteral("Ala · 04.03.2026  05:06:07"));
    ASSERT_EQ(dialog->tiles().size(), 6u);
    EXPECT_EQ(dialog->tiles()[0]->label(), QStringLiteral("SERIES TIME"));
    EXPECT_EQ(dialog->tiles()[0]->value(), QStringLiteral("3.46 s"));
    EXPECT_EQ(dialog->table()->header(),
              (std::vector<QString>{"SHOT", "FROM START", "SPLIT", "TARGET", "POINTS", "ZONE"}));
    ASSERT_EQ(dialog->table()->rows().size(), 1u);
    EXPECT_EQ(dialog->table()->rows()[0].cells[3], QStringLiteral("1"));
    EXPECT_LE(dialog->width(), SceneSessionDialog::widest);
    EXPECT_LE(dialog->height(), SceneSessionDialog::tallest);

    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialogs().count(), 0);
}

// The texts' language and number form: an English view writes points and
// English words, a Polish one decimal commas; the default shooter and the
// program's zone names follow the view too.
TEST_F(SessionDialogsTest, TheResultWritesWordsAndNumbersInTheViewsLanguage) {
    SessionRecord record = recordOf({shot(1, 1.2, 1.2, 0), shot(2, 1.75, 0.55)});
    record.shooterName = "Strzelec";
    // A zone name with a translation replaces the A, which would read the same in both languages.
    record.shots[0].zone = "RUCHOMY";
    SceneSessionDialog* dialog = showSceneSession(screen, record);
    ASSERT_NE(dialog, nullptr);
    struct Expected {
        const char* tileLabel;
        const char* tileValue;
        const char* shooter;
        const char* time;
        const char* zone;
    };
    // Run twice on the same open dialog, so the second run shows that a language change rewrites
    // the texts in place. Tile 3 is the first shot's time, and the time column is read from the
    // second row, where 1,75 s turns into 1.75 s.
    const auto check = [&](const Expected& e) {
        EXPECT_EQ(dialog->tiles()[3]->label(), QString::fromUtf8(e.tileLabel));
        EXPECT_EQ(dialog->tiles()[3]->value(), QString::fromUtf8(e.tileValue));
        EXPECT_TRUE(dialog->subtitleText().startsWith(QString::fromUtf8(e.shooter)));
        EXPECT_EQ(dialog->table()->rows()[1].cells[1], QString::fromUtf8(e.time));
        EXPECT_EQ(dialog->table()->rows()[0].cells[5], QString::fromUtf8(e.zone));
    };
    check({"PIERWSZY STRZAŁ", "1,20 s", "Strzelec · ", "1,75 s", "RUCHOMY"});
    useEnglish();
    check({"FIRST SHOT", "1.20 s", "Shooter · ", "1.75 s", "MOVING"});
}

TEST_F(SessionDialogsTest, TheHistoryListsItsRecordsAndOpensOneAboveItself) {
    SessionRecord interrupted = recordOf({shot(1, 1.2, 1.2), shot(2, 1.8, 0.6)});
    interrupted.status = "interrupted";
    // The order given is the order shown, so the interrupted record is entry 0. The second record
    // has no shots and keeps the default status, which reads as completed.
    auto* history = new StageHistoryDialog(stageNamed("Bill Drill"), {interrupted, recordOf({})});
    dialogs().open(history);
    EXPECT_EQ(history->headerText(), QStringLiteral("HISTORIA • Bill Drill"));
    EXPECT_EQ(history->emptyText(), nullptr);
    ASSERT_EQ(history->entryCount(), 2);
    EXPECT_EQ(history->entrySubtitle(0), QStringLiteral("04.03.2026  05:06:07 · 2 strzałów · 3,46 s · Przerwana"));
    EXPECT_EQ(history->entrySubtitle(1), QStringLiteral("04.03.2026  05:06:07 · 0 strzałów · 3,46 s · Zakończona"));

    useEnglish();
    EXPECT_EQ(history->entrySubtitle(0), QStringLiteral("04.03.2026  05:06:07 · 2 shots · 3.46 s · Aborted"));

    QTest::mouseClick(history->entry(0), Qt::LeftButton);
    ASSERT_EQ(dialogs().count(), 2);
    auto* result = qobject_cast<SceneSessionDialog*>(dialogs().top());
    ASSERT_NE(result, nullptr);
    // Both records share id, name and time and differ in shots and status, so comparing the whole
    // record proves that the clicked one was opened.
    EXPECT_EQ(result->record(), interrupted);
    QTest::mouseClick(result->closeButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs().top(), history);
}

TEST_F(SessionDialogsTest, TheHistoryNamesABuiltInStageInTheLanguageInForce) {
    SessionRecord run = recordOf({shot(1, 1.2, 1.2)});
    run.scenarioName = "Losowe Gongi";
    auto* history = new StageHistoryDialog(stageNamed("Losowe Gongi", true), {run});
    dialogs().open(history);
    EXPECT_EQ(history->headerText(), QStringLiteral("HISTORIA • Losowe Gongi"));
    EXPECT_EQ(history->entry(0)->text(), QStringLiteral("Losowe Gongi"));

    useEnglish();
    EXPECT_EQ(history->headerText(), QStringLiteral("HISTORY • Random Gongs"));
    EXPECT_EQ(history->entry(0)->text(), QStringLiteral("Random Gongs"));
}

TEST_F(SessionDialogsTest, AUserStageKeepsItsOwnNameInEnglish) {
    // The same name as in the test above but without the built-in flag: a translation that looked
    // at the name alone would turn it into Random Gongs.
    auto* history = new StageHistoryDialog(stageNamed("Losowe Gongi"), {});
    dialogs().open(history);
    useEnglish();
    EXPECT_EQ(history->headerText(), QStringLiteral("HISTORY • Losowe Gongi"));
}

TEST_F(SessionDialogsTest, AnEmptyHistorySaysSo) {
    auto* history = new StageHistoryDialog(stageNamed("Nowa"), {});
    dialogs().open(history);
    // The pointer is null when the history has entries, so it is asserted before its text is read.
    ASSERT_NE(history->emptyText(), nullptr);
    EXPECT_EQ(history->emptyText()->text(), QStringLiteral("Brak zapisanych sesji"));
    EXPECT_EQ(history->entryCount(), 0);
}

}  // namespace
}  // namespace tarvona::testing
