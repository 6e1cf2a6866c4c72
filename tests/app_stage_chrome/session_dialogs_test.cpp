#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "app/l10n/tr_text.h"
#include "app/stage/core/session_summary.h"
#include "app/scene/scene_session_dialog.h"
#include "app/main/stage_history_dialog.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona::testing {
namespace {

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
    record.finishedAt = *readRecordTime("2026-03-04T05:06:07.891");
    record.totalTime = 3.456;
    record.score = 12;
    record.shots = std::move(shots);
    return record;
}

TEST(SessionSummary, TheTwoLinesInBothLanguages) {
    struct Case {
        const char* name;
        std::vector<ShotRow> shots;
        bool english;
        const char* totals;
        const char* splits;
    };
    const Case cases[] = {
        {"no shots", {}, false, "3.46 s · 12 pkt · 0/0 trafień",
         "Pierwszy: — s · Średni split: — s · Najlepszy: — s"},
        {"one shot", {shot(1, 1.2, 1.2)}, false, "3.46 s · 12 pkt · 1/1 trafień",
         "Pierwszy: 1.20 s · Średni split: — s · Najlepszy: — s"},
        {"best split 0", {shot(1, 1.2, 1.2), shot(2, 1.2, 0), shot(3, 2.0, 0.8)}, false,
         "3.46 s · 12 pkt · 2/3 trafień", "Pierwszy: 1.20 s · Średni split: 0.40 s · Najlepszy: 0.00 s"},
        {"english", {shot(1, 0.9, 0.9), shot(2, 1.5, 0.6)}, true, "3.46 s · 12 pts · 1/2 hits",
         "First: 0.90 s · Average split: 0.60 s · Best: 0.60 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SessionSummary summary = sessionSummary(recordOf(c.shots), c.english);
        EXPECT_EQ(summary.totals, c.totals);
        EXPECT_EQ(summary.splits, c.splits);
    }
}

TEST(SessionSummary, TheRowsShowTheFirstSplitAndAMissingTargetAsADash) {
    const SessionSummary summary =
        sessionSummary(recordOf({shot(1, 1.2, 1.2, 0), shot(2, 1.75, 0.55), shot(3, 2.0, 0.25, 4)}), false);
    ASSERT_EQ(summary.rows.size(), 3u);
    const auto cells = [&](std::size_t row) {
        const SessionSummary::Row& r = summary.rows[row];
        return std::vector<std::string>{r.number, r.time, r.split, r.target, r.zone, r.points};
    };
    EXPECT_EQ(cells(0), (std::vector<std::string>{"1", "1.20 s", "—", "1", "A", "5"}));
    EXPECT_EQ(cells(1), (std::vector<std::string>{"2", "1.75 s", "0.55 s", "—", "MISS", "-5"}));
    EXPECT_EQ(cells(2), (std::vector<std::string>{"3", "2.00 s", "0.25 s", "5", "A", "5"}));
    // A stored index at the end of the range still reads as a number.
    EXPECT_EQ(sessionSummary(recordOf({shot(1, 1, 1, INT64_MAX)}), false).rows[0].target, "9223372036854775808");
}

TEST(SessionSummary, TheFinishingTimeIsLocalToTheSecond) {
    EXPECT_EQ(sessionFinishedText(recordOf({})), "2026-03-04 05:06:07");
}

class SessionDialogsTest : public TrainingRoot {};

TEST_F(SessionDialogsTest, TheResultShowsNamesAsPlainTextAndTranslatedColumnTitles) {
    useEnglish();
    SessionRecord record = recordOf({shot(1, 1.2, 1.2, 0)});
    record.scenarioName = "<b>Moja</b> scena";
    bool closed = false;
    SceneSessionDialog* dialog = showSceneSession(screen, record, [&] { closed = true; });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialogs().top(), dialog);
    EXPECT_EQ(dialog->titleText(), QStringLiteral("<b>Moja</b> scena"));
    EXPECT_EQ(dialog->shooterText(), QStringLiteral("Ala"));
    EXPECT_EQ(dialog->totalsLine(), QStringLiteral("3.46 s · 12 pts · 1/1 hits"));
    QStringList titles;
    for (int column = 0; column < dialog->table()->columnCount(); ++column) {
        titles << dialog->table()->horizontalHeaderItem(column)->text();
    }
    EXPECT_EQ(titles, (QStringList{"#", "Time", "Split", "Target", "Zone", "Points"}));
    EXPECT_EQ(dialog->table()->item(0, 3)->text(), QStringLiteral("1"));
    EXPECT_LE(dialog->width(), SceneSessionDialog::widest);
    EXPECT_LE(dialog->height(), SceneSessionDialog::tallest);

    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialogs().count(), 0);
}

TEST_F(SessionDialogsTest, TheHistoryListsItsRecordsAndOpensOneAboveItself) {
    SessionRecord interrupted = recordOf({shot(1, 1.2, 1.2), shot(2, 1.8, 0.6)});
    interrupted.status = "interrupted";
    auto* history = new StageHistoryDialog(stageNamed("Bill Drill"), {interrupted, recordOf({})});
    dialogs().open(history);
    EXPECT_EQ(history->headerText(), QStringLiteral("HISTORIA • Bill Drill"));
    EXPECT_EQ(history->emptyText(), nullptr);
    ASSERT_EQ(history->entryCount(), 2);
    EXPECT_EQ(history->entrySubtitle(0), QStringLiteral("2026-03-04 05:06:07 · 2 strzałów · 3.46 s · Przerwana"));
    EXPECT_EQ(history->entrySubtitle(1), QStringLiteral("2026-03-04 05:06:07 · 0 strzałów · 3.46 s · Zakończona"));

    useEnglish();
    EXPECT_EQ(history->entrySubtitle(0), QStringLiteral("2026-03-04 05:06:07 · 2 shots · 3.46 s · Aborted"));

    QTest::mouseClick(history->entry(0), Qt::LeftButton);
    ASSERT_EQ(dialogs().count(), 2);
    auto* result = qobject_cast<SceneSessionDialog*>(dialogs().top());
    ASSERT_NE(result, nullptr);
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
    auto* history = new StageHistoryDialog(stageNamed("Losowe Gongi"), {});
    dialogs().open(history);
    useEnglish();
    EXPECT_EQ(history->headerText(), QStringLiteral("HISTORY • Losowe Gongi"));
}

TEST_F(SessionDialogsTest, AnEmptyHistorySaysSo) {
    auto* history = new StageHistoryDialog(stageNamed("Nowa"), {});
    dialogs().open(history);
    ASSERT_NE(history->emptyText(), nullptr);
    EXPECT_EQ(history->emptyText()->text(), QStringLiteral("Brak zapisanych sesji"));
    EXPECT_EQ(history->entryCount(), 0);
}

}  // namespace
}  // namespace tarvona::testing
