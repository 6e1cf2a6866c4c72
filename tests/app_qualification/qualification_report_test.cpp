/*
 * Opens the qualification report as a dialog on the training root and reads back its texts,
 * confirmation box, stage rows and geometry. Sessions are made by shooting a course through the
 * real model, and are then shown either directly, as after a run, or after a trip through JSON, as
 * from the history. A report opened with a confirm callback stands for a fresh run, one opened
 * without for a stored one. Events are drained after opening or expanding so that the checks see
 * the settled widgets.
 */
#include "app/qualification/qualification_report.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/l10n/tr_text.h"
#include "app/ui/collapsible_section.h"
#include "tests/app_qualification/qualification_runs.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona {
namespace {

using testing::shootCourse;
using testing::shootStage;

// 14 December 2026, 18:30:05 in the process's zone.
std::chrono::system_clock::time_point runStart() {
    return instantOf({.dateTime = {2026, 12, 14, 18, 30, 5, 0}, .zoneOffsetMinutes = std::nullopt});
}

struct Course {
    int points = 92;
    double scale = 1;
    int extraShots = 0;
    bool confirmed = false;
};

// Drives the model through ten stages instead of writing a session by hand, so totals and stage
// records agree with the shots. `points` must be even, since it is halved into two-point hits: 92
// gives 46 hits and 4 misses.
ArenaSession completeCourse(Course course) {
    QualificationModel model(TrainingTimerSettings{}, course.scale, std::nullopt, runStart());
    model.setProceduresConfirmed(course.confirmed);
    shootCourse(model, course.points, course.extraShots);
    return model.snapshot();
}

// The session as the history gives it back.
ArenaSession stored(const ArenaSession& session) { return ArenaSession::fromJson(Json::parse(session.toJson().dump())); }

class QualificationReportTest : public testing::TrainingRoot {
protected:
    // Leaving out `onConfirm` passes an empty callback, which is how the history test gets a box
    // that can't be changed. The close callback holds its own copy of the shared pointer, so
    // counting still works once the fixture's `closed` member is destroyed.
    QualificationReport* open(const ArenaSession& session, QualificationReport::Confirm onConfirm = {}) {
        // The root closes what is still open after this fixture's own members are gone.
        QualificationReport* report =
            showQualificationReport(screen, session, std::move(onConfirm), [closed = closed] { ++*closed; });
        testing::drainEvents();
        return report;
    }

    // Labels come first and translated texts after them, whatever their place on screen, so
    // callers should test with `contains` and not by position.
    static QStringList shownTexts(QWidget* row) {
        QStringList texts;
        for (const QLabel* label : row->findChildren<QLabel*>()) texts << label->text();
        for (const TrText* text : row->findChildren<TrText*>()) texts << text->text();
        return texts;
    }

    std::shared_ptr<int> closed = std::make_shared<int>(0);
};

TEST_F(QualificationReportTest, AfterARunTheBoxConfirmsTheProceduresAndRemovesTheNote) {
    std::vector<bool> confirmations;
    bool noteHiddenFirst = false;
    QualificationReport* report = nullptr;
    // The callback reads `report` by reference, and `report` is assigned only when `open` returns.
    // That works because the callback runs on a later click; a call during opening would find a
    // null pointer.
    report = open(completeCourse({.points = 92}), [&](bool confirmed) {
        confirmations.push_back(confirmed);
        noteHiddenFirst = report->unconfirmedNote()->isHidden();
    });
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->totalText(), "92 / 100 pkt");
    EXPECT_EQ(report->verdictText(), "PRÓG 90% OSIĄGNIĘTY");
    EXPECT_EQ(report->factLines(), (QStringList{"50 strzałów • 10 serii • 2026-12-14 18:30:05",
                                                "Stanowisko: 3.0 m • szerokość obrazu: 3.0 m", "Źródło: mysz"}));
    ASSERT_NE(report->confirmBox(), nullptr);
    EXPECT_TRUE(report->confirmBox()->isVisible());
    EXPECT_TRUE(report->confirmBox()->isEnabled());
    EXPECT_FALSE(report->confirmBox()->isChecked());
    EXPECT_TRUE(report->unconfirmedNote()->isVisible());
    EXPECT_EQ(report->unconfirmedNote()->text(), "Procedury pozostają niepotwierdzone.");

    // Aims 8 pixels from the left edge, at the check mark. A QCheckBox reacts to clicks on its
    // mark and text, and the centre of a stretched box can lie past both.
    QTest::mouseClick(report->confirmBox(), Qt::LeftButton, {}, QPoint(8, report->confirmBox()->height() / 2));
    EXPECT_EQ(confirmations, std::vector<bool>{true});
    EXPECT_TRUE(noteHiddenFirst) << "the report redraws before it calls back";
    EXPECT_TRUE(report->confirmed());
    // The second click takes the confirmation back: the callback receives false and the note must
    // return.
    QTest::mouseClick(report->confirmBox(), Qt::LeftButton, {}, QPoint(8, report->confirmBox()->height() / 2));
    EXPECT_EQ(confirmations, (std::vector<bool>{true, false}));
    EXPECT_TRUE(report->unconfirmedNote()->isVisible());
}

TEST_F(QualificationReportTest, FromTheHistoryTheBoxShowsTheStoredConfirmationUnchangeably) {
    QualificationReport* report = open(stored(completeCourse({.points = 92, .confirmed = true})));
    ASSERT_NE(report->confirmBox(), nullptr);
    EXPECT_TRUE(report->confirmBox()->isChecked());
    EXPECT_FALSE(report->confirmBox()->isEnabled());
    EXPECT_FALSE(report->unconfirmedNote()->isVisible());
    // The same click that toggles the box after a run must leave the stored confirmation as it
    // was.
    QTest::mouseClick(report->confirmBox(), Qt::LeftButton, {}, QPoint(8, report->confirmBox()->height() / 2));
    EXPECT_TRUE(report->confirmBox()->isChecked());
    EXPECT_TRUE(report->confirmed());
}

TEST_F(QualificationReportTest, AChangedScaleAndAnExtraShotEachTakeTheVerdict) {
    // A perfect 100 points would earn the 90% verdict, so this shows that the changed scale
    // overrides the score. Scale 1.1 is shown as 110%.
    QualificationReport* scaled = open(stored(completeCourse({.points = 100, .scale = 1.1})));
    EXPECT_EQ(scaled->verdictText(), "TRENING ZE ZMIENIONĄ SKALĄ — 110%");
    dialogs().close(scaled);

    // 100 points means hits for the 50 regular shots, and the extra shot is a miss added to the
    // first stage. That stage has 6 rounds, so it holds 7 shots and still scores 12 of 12, with
    // none missing and one in excess.
    QualificationReport* extra = open(stored(completeCourse({.points = 100, .extraShots = 1})));
    EXPECT_EQ(extra->verdictText(), "POZA STANDARDEM — NADMIAR STRZAŁÓW");
    CollapsibleSection* first = extra->stageRows().front();
    EXPECT_EQ(first->title()->text(), "Seria 1 • 3 yd • 12/12 pkt");
    EXPECT_EQ(first->subtitle()->text(), "7/6 strzałów • limit 6 s • brak: 0 • nadmiar: 1");
    first->setExpanded(true);
    testing::drainEvents();
    const auto rows = first->contents()->findChildren<QWidget*>("qualification-shot-row");
    ASSERT_EQ(rows.size(), 7);
    // Shots fall 0.25 s apart, so the first row has no split and the second reads 0.50 s with
    // +0.25 s. Row 5 is the sixth and last regular shot, worth 2 points; row 6 is the seventh,
    // beyond the 6 rounds, and is marked as excess.
    EXPECT_TRUE(shownTexts(rows[0]).contains("0.25 s   •   pierwszy strzał"));
    EXPECT_TRUE(shownTexts(rows[1]).contains("0.50 s   •   +0.25 s"));
    EXPECT_TRUE(shownTexts(rows[5]).contains("2 pkt"));
    EXPECT_TRUE(shownTexts(rows[6]).contains("NADMIAR • 0 pkt"));
}

TEST_F(QualificationReportTest, AnInterruptedRunAndAPracticeHaveNoBox) {
    // The first stage runs to its end with six hits; the second is started and stopped after one
    // second without a shot. Two stage rows are therefore expected, and only the second may carry
    // the interrupted suffix and the text for an empty stage.
    QualificationModel interrupted(TrainingTimerSettings{}, 1, std::nullopt, runStart());
    shootStage(interrupted, 6);
    interrupted.nextStage();
    interrupted.beginOnSignal();
    interrupted.advanceTo(1);
    interrupted.interrupt();
    QualificationReport* report = open(interrupted.snapshot(), [](bool) {});
    EXPECT_EQ(report->verdictText(), "PRZEBIEG NIEUKOŃCZONY");
    // A confirm callback was given, so it is the unfinished run that keeps the box away. The note
    // stays, since the procedures are still unconfirmed.
    EXPECT_EQ(report->confirmBox(), nullptr);
    EXPECT_TRUE(report->unconfirmedNote()->isVisible());
    ASSERT_EQ(report->stageRows().size(), 2u);
    EXPECT_TRUE(report->stageRows()[1]->subtitle()->text().endsWith(" • przerwana"));
    EXPECT_FALSE(report->stageRows()[0]->subtitle()->text().endsWith(" • przerwana"));
    report->stageRows()[1]->setExpanded(true);
    testing::drainEvents();
    EXPECT_TRUE(shownTexts(report->stageRows()[1]->contents()).contains("Brak strzałów w tej serii."));
    dialogs().close(report);

    // The stage index counts from zero, so 9 is shown as series 10. Seven hits and one miss give
    // 14 of its 16 points.
    QualificationModel practice(TrainingTimerSettings{}, 1, 9, runStart());
    shootStage(practice, 7, 1);
    QualificationReport* single = open(practice.snapshot(), [](bool) {});
    EXPECT_EQ(single->verdictText(), "TRENING WYBRANEJ SERII");
    EXPECT_EQ(single->totalText(), "14 / 16 pkt");
    EXPECT_EQ(single->confirmBox(), nullptr);
    // A practice has no note at all, so the accessor returns null here, unlike the hidden note of
    // a confirmed run. Callers must check it before use.
    EXPECT_EQ(single->unconfirmedNote(), nullptr);
    EXPECT_EQ(single->stageRows().front()->title()->text(), "Seria 10 • 25 yd • 14/16 pkt");
}

TEST_F(QualificationReportTest, InEnglishTheFactsAndVerdictAreEnglishAndTheStageRowsAsWritten) {
    // The language is switched before the report opens. Verdict, facts and tooltip follow it, but
    // the stage titles stay in Polish.
    useEnglish();
    QualificationReport* report = open(stored(completeCourse({.points = 100, .scale = 1.1})));
    EXPECT_EQ(report->totalText(), "100 / 100 pts");
    EXPECT_EQ(report->verdictText(), "TRAINING WITH ADJUSTED SCALE — 110%");
    EXPECT_EQ(report->factLines(), (QStringList{"50 shots • 10 runs • 2026-12-14 18:30:05",
                                                "Position: 3.0 m • image width: 3.0 m", "Source: mouse"}));
    EXPECT_EQ(report->confirmBox()->text(), "I confirm the required procedures were performed");
    EXPECT_EQ(report->title()->text(), "FBI 2019 • SUMMARY");
    EXPECT_EQ(report->closeButton()->toolTip(), "Close summary");
    EXPECT_EQ(report->stageRows().front()->title()->text(), "Seria 1 • 3 yd • 12/12 pkt");
}

TEST_F(QualificationReportTest, TextsFromTheFileAreShownAsPlainText) {
    Json course = *completeCourse({}).course();
    course["stages"][0]["instruction"] = "<b>Z kabury</b>";
    course["shooterDistanceMeters"] = 4;
    const ArenaSession session = completeCourse({});
    // Only the course map is replaced; the rest of the session keeps the values the model
    // produced. Going through `fromJson` brings the edited text in the way a stored file would.
    ArenaSession edited = ArenaSession::fromJson([&] {
        Json json = session.toJson();
        json["course"] = course;
        return json;
    }());
    QualificationReport* report = open(edited);
    EXPECT_EQ(report->factLines()[1], "Stanowisko: 4.0 m • szerokość obrazu: 3.0 m");
    report->stageRows().front()->setExpanded(true);
    testing::drainEvents();
    auto* instruction = report->stageRows().front()->contents()->findChild<QLabel*>("qualification-instruction");
    ASSERT_NE(instruction, nullptr);
    // With automatic format detection a QLabel could render the tags as bold text. Plain format
    // keeps the stored characters visible as they are.
    EXPECT_EQ(instruction->textFormat(), Qt::PlainText);
    EXPECT_EQ(instruction->text(), "<b>Z kabury</b>");
}

TEST_F(QualificationReportTest, OnALowWindowTheReportScrollsBelowItsHeaderWithinItsInset) {
    root->resize(1280, 720);
    QualificationReport* report = open(completeCourse({}));
    // Expanding the rows makes the contents taller than the 720-pixel window, which the scroll bar
    // check below depends on.
    for (CollapsibleSection* row : report->stageRows()) row->setExpanded(true);
    testing::drainEvents();
    EXPECT_LE(report->width(), QualificationReport::widest);
    // The report's position is relative to its parent, so it is mapped to the root before
    // comparing. The 20-pixel inset leaves an area of 1240 by 680 that must contain the whole
    // report.
    const QRect shown(report->mapTo(root.get(), QPoint(0, 0)), report->size());
    EXPECT_TRUE(QRect(0, 0, 1280, 720).adjusted(20, 20, -20, -20).contains(shown)) << shown.x() << "," << shown.y()
                                                                                     << " " << shown.width() << "×"
                                                                                     << shown.height();
    EXPECT_GT(report->scrollArea()->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(report->closeButton()->isVisible());

    QTest::mouseClick(report->closeButton(), Qt::LeftButton);
    testing::drainEvents();
    // The close callback must run exactly once, and the overlay must be left without a dialog.
    EXPECT_EQ(*closed, 1);
    EXPECT_EQ(dialogs().count(), 0);
}

}  // namespace
}  // namespace tarvona
