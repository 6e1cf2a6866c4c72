/*
 * Drives a score overlay through setInput() and reads back what it shows. A limit of -1 brings up
 * the training panel read through hud(), the tests with an error limit read the error box, and a
 * hidden panel setting leaves neither. Inputs come from the fixture's input(), whose fixed values
 * reappear in the expected texts, with shots made by shotsOf(). The builds() counter tells a
 * redraw from an equal input that was ignored. Window size changes reach the overlay through the
 * event loop, so those tests wait for them.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <functional>

#include "app/main/dot_torture_sheet_painter.h"
#include "app/main/home_tool_button.h"
#include "app/main/score_overlay.h"
#include "app/training/timer_start.h"
#include "app/ui/training_hud.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona::testing {
namespace {

// Shots given oldest first, returned newest first as the home keeps them.
std::vector<ShotRow> shotsOf(std::initializer_list<bool> hits) {
    std::vector<ShotRow> shots;
    int number = 0;
    double time = 0;
    for (bool hit : hits) {
        ++number;
        // The first split is the time from the start, later ones are half the shot number. Three
        // shots give splits 1.25, 1.0 and 1.5 and times 1.25, 2.25 and 3.75, which are exact in
        // binary, so tests can compare them with EXPECT_EQ.
        const double split = number == 1 ? 1.25 : 0.5 * number;
        time += split;
        ShotRow shot;
        shot.number = number;
        shot.time = time;
        shot.split = split;
        shot.isHit = hit;
        // Inserting at the front reverses the order: of three shots, shot 3 ends at index 0 and
        // shot 1 at index 2.
        shots.insert(shots.begin(), shot);
    }
    return shots;
}

class ScoreOverlayTest : public TrainingRoot {
protected:
    ScoreOverlay* overlay = new ScoreOverlay(screen);

    void SetUp() override { overlay->show(); }

    // The error limit decides which panel a test gets, and -1 means there is none. Shot limit 10
    // and score 17 come back in expected texts such as 2 / 10 and 17 pkt, so changing them here
    // breaks those tests.
    static ScoreOverlayInput input(std::int64_t maxErrors, std::vector<ShotRow> shots, QString name = "Stage") {
        ScoreOverlayInput values;
        values.elapsed = 4.2;
        values.score = 17;
        values.statusText = QStringLiteral("stop");
        values.maxErrors = maxErrors;
        values.shotLimit = 10;
        values.stageName = std::move(name);
        values.shots = std::move(shots);
        return values;
    }
};

TEST_F(ScoreOverlayTest, AnErrorLimitShowsHitsOverTheLimitAndMissesOverTheErrors) {
    // Shots 1 and 3 hit and shot 2 misses, which gives 2 of 10 shots and 1 of 3 errors. The two
    // panels exclude each other, so hud() must be null.
    overlay->setInput(input(3, shotsOf({true, false, true})));
    ASSERT_NE(overlay->errorBox(), nullptr);
    EXPECT_EQ(overlay->hud(), nullptr);
    EXPECT_EQ(overlay->errorHits(), QStringLiteral("2 / 10"));
    EXPECT_EQ(overlay->errorScore(), QStringLiteral("17 pkt"));
    EXPECT_EQ(overlay->errorCount(), QStringLiteral("Błędy: 1 / 3"));
    EXPECT_EQ(overlay->errorStatus(), QStringLiteral("stop"));
}

TEST_F(ScoreOverlayTest, AnEqualInputIsNotShownAgainAndEveryChangedValueIs) {
    overlay->setInput(input(-1, shotsOf({true})));
    const int builds = overlay->builds();
    // The shots are built anew, so equality has to go by their values and not by the identity of
    // the vector.
    overlay->setInput(input(-1, shotsOf({true})));
    EXPECT_EQ(overlay->builds(), builds);

    struct Case {
        const char* what;
        std::function<void(ScoreOverlayInput&)> change;
    };
    const Case cases[] = {
        {"time", [](ScoreOverlayInput& in) { in.elapsed += 0.08; }},
        {"score", [](ScoreOverlayInput& in) { ++in.score; }},
        {"status", [](ScoreOverlayInput& in) { in.statusText = QStringLiteral("koniec czasu"); }},
        {"error limit", [](ScoreOverlayInput& in) { in.maxErrors = 2; }},
        {"shot limit", [](ScoreOverlayInput& in) { in.shotLimit = 5; }},
        {"stage", [](ScoreOverlayInput& in) { in.stageName = QStringLiteral("Inna"); }},
        {"shots", [](ScoreOverlayInput& in) { in.shots = shotsOf({true, false}); }},
        {"settings", [](ScoreOverlayInput& in) { in.timerSettings.recentShots = !in.timerSettings.recentShots; }},
    };
    for (const Case& c : cases) {
        // Each case starts from the input the previous one left, so changes pile up. The error
        // limit moves from -1 to 2 and swaps the panel for the error box, which the last check
        // relies on: one hit from {true, false} over the shot limit 5.
        ScoreOverlayInput changed = overlay->input();
        c.change(changed);
        const int before = overlay->builds();
        overlay->setInput(changed);
        EXPECT_EQ(overlay->builds(), before + 1) << c.what;
    }
    EXPECT_EQ(overlay->errorHits(), QStringLiteral("1 / 5"));  // the last input is the one shown
}

TEST_F(ScoreOverlayTest, TheDotTortureTitleNeedsTheNameToBeginWithIt) {
    struct Case {
        const char* name;
        const char* title;
    };
    for (const Case& c : {Case{"Dot Torture", "DOT TORTURE • WYNIK"}, Case{"Dot Torture 3 m wieczorem", "DOT TORTURE • WYNIK"},
                          Case{"Mój Dot Torture", "WYNIK • CELNOŚĆ"}, Case{"dot torture", "WYNIK • CELNOŚĆ"}}) {
        SCOPED_TRACE(c.name);
        // The name is matched from its first character and with its letter case, so a later
        // position or small letters give the general title. The limit 0 still counts as an error
        // limit here.
        overlay->setInput(input(0, {}, QString::fromUtf8(c.name)));
        EXPECT_EQ(overlay->errorTitle(), QString::fromUtf8(c.title));
    }
}

TEST_F(ScoreOverlayTest, UnderEnglishTheErrorBoxIsEnglish) {
    struct Case {
        const char* name;
        const char* title;
    };
    useEnglish();
    for (const Case& c : {Case{"Dot Torture", "DOT TORTURE • RESULT"}, Case{"Stage", "RESULT • ACCURACY"}}) {
        SCOPED_TRACE(c.name);
        overlay->setInput(input(3, shotsOf({true, false, true}), QString::fromUtf8(c.name)));
        EXPECT_EQ(overlay->errorTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(overlay->errorScore(), QStringLiteral("17 pts"));
        EXPECT_EQ(overlay->errorCount(), QStringLiteral("Errors: 1 / 3"));
    }
}

// The sheet's footer follows the language; its title and dots do not change.
TEST_F(ScoreOverlayTest, TheDotTortureSheetRepaintsItsFooterInTheLanguageInForce) {
    auto* sheet = new DotTortureSheetPainter(screen);
    sheet->setGeometry(0, 0, 420, 594);
    sheet->setSheet(7, std::nullopt);
    sheet->show();
    const auto picture = [sheet] {
        QImage image(sheet->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so without this fill two pictures of the same sheet
        // could differ where nothing is painted.
        image.fill(Qt::transparent);
        sheet->render(&image);
        return image;
    };
    // The footer strip starts at row 522 and is 59 rows high; the part that must not change ends
    // before row 504. The rows between them are compared by neither check.
    const QRect footer(0, int(594 * 0.88), 420, int(594 * 0.1));
    const QImage polish = picture();
    useEnglish();
    const QImage english = picture();
    EXPECT_NE(english.copy(footer), polish.copy(footer));
    EXPECT_EQ(english.copy(0, 0, 420, int(594 * 0.85)), polish.copy(0, 0, 420, int(594 * 0.85)));
}

TEST_F(ScoreOverlayTest, WithoutAnErrorLimitTheResultPanelShowsTheRunsTimes) {
    overlay->setInput(input(-1, shotsOf({true})));
    ASSERT_NE(overlay->hud(), nullptr);
    EXPECT_EQ(overlay->errorBox(), nullptr);
    TrainingHudFields fields = overlay->hud()->fields();
    EXPECT_EQ(fields.firstShot, 1.25);
    // A single shot has a first-shot time but no split between shots, so its row leaves the split
    // blank although the ShotRow carries 1.25.
    EXPECT_FALSE(fields.lastSplit);
    ASSERT_EQ(fields.shotRows.size(), 1u);
    EXPECT_FALSE(fields.shotRows[0].split);
    EXPECT_EQ(fields.countLabel, QStringLiteral("Strzały / trafienia"));
    EXPECT_EQ(overlay->hudFooter(), QStringLiteral("17 pkt · stop"));

    overlay->setInput(input(-1, shotsOf({true, false, true})));
    fields = overlay->hud()->fields();
    EXPECT_EQ(fields.firstShot, 1.25);
    EXPECT_EQ(fields.lastSplit, 1.5);  // the newest shot's split
    EXPECT_EQ(fields.shotCount, 3);
    EXPECT_EQ(fields.countValue, QStringLiteral("2"));
    EXPECT_NEAR(fields.accuracy, 66.67, 0.01);
    ASSERT_EQ(fields.shotRows.size(), 3u);
    EXPECT_EQ(fields.shotRows[0].number, 3);  // newest first
    EXPECT_EQ(fields.shotRows[0].split, 1.5);
    EXPECT_FALSE(fields.shotRows[2].split);
}

TEST_F(ScoreOverlayTest, RecentShotsOffLeavesTheRowsOut) {
    ScoreOverlayInput values = input(-1, shotsOf({true, true}));
    values.timerSettings.recentShots = false;
    overlay->setInput(values);
    ASSERT_NE(overlay->hud(), nullptr);
    EXPECT_TRUE(overlay->hud()->fields().shotRows.empty());
    // The setting drops the list but not the count, so both shots are still counted.
    EXPECT_EQ(overlay->hud()->fields().shotCount, 2);
}

TEST_F(ScoreOverlayTest, AHiddenPanelLeavesNothingAndTheOverlayHoldsNoTools) {
    for (std::int64_t maxErrors : {std::int64_t(-1), std::int64_t(2)}) {
        ScoreOverlayInput values = input(maxErrors, shotsOf({true}));
        values.timerSettings.hud = TrainingHudLayout::hidden;
        overlay->setInput(values);
        EXPECT_EQ(overlay->errorBox(), nullptr);
        EXPECT_EQ(overlay->hud(), nullptr);
        // The stage's tools are its top bar's alone.
        EXPECT_TRUE(overlay->findChildren<HomeToolButton*>().isEmpty());
    }
}

TEST_F(ScoreOverlayTest, ItIsNarrowBelowAWindowHeightOf720AndListsNoShotsBelow600) {
    overlay->setInput(input(-1, shotsOf({true, false, true})));
    struct Case {
        int height;
        int width;
        std::size_t rows;
    };
    // Both thresholds belong to the larger side: 720 is already 238 wide and 600 still lists its
    // three shots, while 719 and 599 fall below.
    for (const Case& c : {Case{719, 192, 3}, Case{720, 238, 3}, Case{600, 192, 3}, Case{599, 192, 0},
                          Case{480, 192, 0}}) {
        SCOPED_TRACE(c.height);
        root->resize(1280, c.height);
        ASSERT_TRUE(pumpEventsUntil([&] { return overlay->width() == c.width; }));
        // From 600 to 599 the width stays 192, so the wait above can succeed before the resize has
        // been handled. Draining the events lets the row count catch up.
        testing::drainEvents();
        EXPECT_EQ(overlay->hud()->width(), c.width);
        EXPECT_EQ(overlay->hud()->fields().compact, c.height < 720);
        EXPECT_EQ(overlay->hud()->fields().shotRows.size(), c.rows);
    }
}

// A long status, such as the start signal's failure, wraps in full under the panel.
TEST_F(ScoreOverlayTest, ALongStatusWrapsInFullUnderThePanel) {
    ScoreOverlayInput values = input(-1, shotsOf({true}));
    values.statusText = QString::fromUtf8(TimerStartController::failureText);
    overlay->setInput(values);
    testing::drainEvents();
    const QString shown = overlay->hudFooter();
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8(TimerStartController::failureText))) << shown.toStdString();
    QWidget* footer = nullptr;
    // The footer's widget is found by its height. Looking at direct children leaves out the
    // widgets inside the panel, which could be tall too.
    for (QWidget* child : overlay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const int threeLines = 3 * QFontMetrics(child->font()).lineSpacing();
        if (child->isVisible() && child != overlay->hud() && child->height() > threeLines) footer = child;
    }
    ASSERT_NE(footer, nullptr);  // three lines and more: the whole status, not two lines cut short
}

TEST_F(ScoreOverlayTest, InEnglishThePointsAndTheStatusAreEnglish) {
    useEnglish();
    ScoreOverlayInput values = input(-1, shotsOf({true}));
    values.statusText = QStringLiteral("przerwa 2/3");
    overlay->setInput(values);
    EXPECT_EQ(overlay->hudFooter(), QStringLiteral("17 pts · break 2/3"));
    // Going from -1 to 4 moves the same status to the error box, which has to translate it too.
    // The single shot is a hit, so the errors read 0 / 4.
    values.maxErrors = 4;
    overlay->setInput(values);
    EXPECT_EQ(overlay->errorScore(), QStringLiteral("17 pts"));
    EXPECT_EQ(overlay->errorCount(), QStringLiteral("Errors: 0 / 4"));
    EXPECT_EQ(overlay->errorStatus(), QStringLiteral("break 2/3"));
}

}  // namespace
}  // namespace tarvona::testing
