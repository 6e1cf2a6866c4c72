/*
 * Drives the history calendar widget through its buttons and reads back its month, title, status
 * line, tooltips and geometry. The fixture stands in for the owner: a press reaches its callback,
 * the callback records the wish and hands the selection straight back through setInputs, so each
 * test sees the whole round trip. The date of today is fixed, which keeps results independent of
 * the clock. The last test places the calendar in its surrounding layout and checks the width at
 * which it folds away.
 */
#include "app/training/history_calendar.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <optional>
#include <vector>

#include "app/l10n/tr_text.h"
#include "app/ui/collapsible_section.h"
#include "app/training/history_calendar_layout.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona::testing {
namespace {

// A calendar whose owner keeps the selection as the records do: every wish
// becomes the new selection at once.
class HistoryCalendarTest : public TrainingRoot {
protected:
    // The days are kept in _days because the callback passes them to setInputs again with each new
    // selection. The callback also reads the calendar member, which is assigned only when the
    // constructor has returned.
    HistoryCalendarFilter* open(std::vector<CalendarDay> days, std::optional<CalendarDay> selected = std::nullopt) {
        _days = std::move(days);
        calendar = new HistoryCalendarFilter(
            _days, selected,
            [this](std::optional<CalendarDay> day) {
                wishes.push_back(day);
                calendar->setInputs(_days, day);
            },
            screen, [this] { return today; });
        // The height follows from the width, so the grid gets the room it asks for at 300 pixels.
        calendar->resize(300, calendar->heightForWidth(300));
        calendar->show();
        return calendar;
    }
    // A day outside the month on show has no cell, and the placeholder text lets a test compare
    // that case without touching a null pointer.
    QString cellTip(CalendarDay day) const {
        QAbstractButton* cell = calendar->dayCell(day);
        return cell ? cell->toolTip() : QStringLiteral("(no cell)");
    }

    // Lies well after most of the session dates used here, so a calendar opened on today is easily
    // told from one opened on a session.
    CalendarDay today{2026, 12, 17};
    HistoryCalendarFilter* calendar = nullptr;
    // One entry for each report from the calendar, in order. An empty optional stands for a press
    // on the all days button.
    std::vector<std::optional<CalendarDay>> wishes;

private:
    std::vector<CalendarDay> _days;
};

TEST_F(HistoryCalendarTest, WithoutSessionsItOpensOnTodaysMonth) {
    open({});
    EXPECT_EQ(calendar->month(), (CalendarMonth{2026, 12}));
    EXPECT_EQ(calendar->monthTitleText(), "Grudzień 2026");
    EXPECT_EQ(calendar->statusText(), "Wszystkie dni • 0 dni treningowych");
    // The calendar is neither reopened nor given new inputs, so the texts must follow the language
    // by themselves.
    useEnglish();
    EXPECT_EQ(calendar->monthTitleText(), "December 2026");
    EXPECT_EQ(calendar->statusText(), "All days • 0 training days");
    EXPECT_EQ(calendar->previousButton()->toolTip(), "Previous month");
}

TEST_F(HistoryCalendarTest, DaysWithSessionsAreMarkedAndKeyedByTheirDate) {
    // Two sessions share 5 March: they count as 2 in its tooltip but as one training day. With 20
    // March and 2 January that makes 3 training days, counted over all months and not just the one
    // shown.
    open({{2025, 3, 5}, {2025, 3, 5}, {2025, 3, 20}, {2025, 1, 2}});
    EXPECT_EQ(calendar->month(), (CalendarMonth{2025, 3}));
    EXPECT_EQ(cellTip({2025, 3, 5}), "05.03.2025 • 2 sesji");
    EXPECT_EQ(cellTip({2025, 3, 6}), "06.03.2025 • 0 sesji");
    // This day has a session, but January is not the month on show, so there is no cell to ask.
    EXPECT_EQ(cellTip({2025, 1, 2}), "(no cell)");
    // The object name carries the full date with a midnight time, and it must lead to the same
    // cell as the lookup by date.
    auto* keyed = calendar->findChild<QAbstractButton*>("history-day-2025-03-20T00:00:00.000");
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(keyed, calendar->dayCell({2025, 3, 20}));
    EXPECT_EQ(calendar->statusText(), "Wszystkie dni • 3 dni treningowych");
    useEnglish();
    EXPECT_EQ(cellTip({2025, 3, 20}), "20.03.2025 • 1 session");
}

TEST_F(HistoryCalendarTest, PressingADayReportsItAndTheOwnerShowsTheSelection) {
    open({{2025, 3, 5}});
    // A day with no sessions can be pressed and selected as well.
    calendar->dayCell({2025, 3, 9})->click();
    ASSERT_EQ(wishes.size(), 1u);
    EXPECT_EQ(wishes[0], (CalendarDay{2025, 3, 9}));
    EXPECT_EQ(calendar->statusText(), "Wybrano 09.03.2025 • 0 sesji");
    // The day already selected is reported again and stays selected.
    calendar->dayCell({2025, 3, 9})->click();
    // A second press does not clear the selection. The owner still hears of it, so it must cope
    // with a repeated wish.
    EXPECT_EQ(wishes.size(), 2u);
    EXPECT_EQ(calendar->selectedDay(), (CalendarDay{2025, 3, 9}));
}

TEST_F(HistoryCalendarTest, ArrowsTodayAndAllDaysMoveTheMonthAsTheSelectionAsks) {
    open({{2025, 12, 24}});
    // December 2025 plus one month crosses into January 2026, and two steps back cross the year
    // again to November 2025.
    calendar->nextButton()->click();
    EXPECT_EQ(calendar->month(), (CalendarMonth{2026, 1}));
    calendar->previousButton()->click();
    calendar->previousButton()->click();
    EXPECT_EQ(calendar->month(), (CalendarMonth{2025, 11}));

    // Today lies in another month: the calendar follows the selection there.
    calendar->todayButton()->click();
    EXPECT_EQ(wishes.back(), today);
    EXPECT_EQ(calendar->month(), (CalendarMonth{2026, 12}));
    EXPECT_EQ(calendar->statusText(), "Wybrano 17.12.2026 • 0 sesji");

    // With today already selected, DZIŚ after the arrows changes nothing.
    calendar->previousButton()->click();
    calendar->previousButton()->click();
    calendar->todayButton()->click();
    // Two steps back from December lead to October. The selection handed back equals the one
    // already held, so it does not pull the month to December again.
    EXPECT_EQ(calendar->month(), (CalendarMonth{2026, 10}));

    // All days leaves the month where it is.
    calendar->allDaysButton()->click();
    EXPECT_EQ(wishes.back(), std::nullopt);
    EXPECT_EQ(calendar->month(), (CalendarMonth{2026, 10}));
    // Without a selection the line counts training days over all the data, so the single session
    // of December 2025 shows although October 2026 is on view.
    EXPECT_EQ(calendar->statusText(), "Wszystkie dni • 1 dni treningowych");
}

TEST_F(HistoryCalendarTest, AGivenSelectionOpensItsMonth) {
    // The selection wins over the latest session, which would have opened December 2025. The date
    // is a leap day, so February must reach 29.
    open({{2025, 12, 24}}, CalendarDay{2024, 2, 29});
    EXPECT_EQ(calendar->month(), (CalendarMonth{2024, 2}));
    EXPECT_EQ(calendar->monthTitleText(), "Luty 2024");
}

TEST_F(HistoryCalendarTest, TheGridKeepsItsCellsInProportion) {
    open({{2023, 10, 1}});
    calendar->resize(300, calendar->heightForWidth(300));
    // Lets pending layout work finish, so that the positions and sizes read below are the final
    // ones.
    QCoreApplication::processEvents();
    QAbstractButton* first = calendar->dayCell({2023, 10, 1});
    QAbstractButton* second = calendar->dayCell({2023, 10, 2});
    ASSERT_TRUE(first && second);
    // October 2023 starts on a Sunday: day 1 in the last column, day 2 on the next row.
    EXPECT_GT(first->x(), second->x());
    EXPECT_GT(second->y(), first->y());
    // Cells are a quarter wider than high. Whole pixels make the ratio inexact, hence the
    // tolerance.
    EXPECT_NEAR(double(first->width()) / first->height(), 1.25, 0.06);
    // The step from one row to the next is a cell's height plus the gap, give or take one pixel of
    // rounding.
    EXPECT_NEAR(second->y() - first->y(), first->height() + HistoryCalendarFilter::cellGap, 1);
    // Six weeks are taller than five.
    const int sixWeeks = calendar->heightForWidth(300);
    calendar->nextButton()->click();
    EXPECT_LT(calendar->heightForWidth(300), sixWeeks);
}

TEST_F(HistoryCalendarTest, TheLayoutFoldsTheCalendarBelow850Pixels) {
    // The two widths lie on either side of the limit: 850 still shows both parts side by side and
    // 849 folds. The folding pass runs last because it switches the language.
    for (const auto& [width, beside] : {std::pair{850, true}, std::pair{849, false}}) {
        SCOPED_TRACE(width);
        open({{2025, 3, 5}});
        auto* content = new QLabel("list");
        auto* layout = new HistoryCalendarLayout(calendar, content, QStringLiteral("Kalendarz • wszystkie dni"), screen);
        layout->resize(width, 700);
        layout->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(layout->sideBySide(), beside);
        if (beside) {
            EXPECT_EQ(layout->fold(), nullptr);
            EXPECT_EQ(layout->calendarBox()->width(), 255);  // 0.3 × 850
            EXPECT_GT(content->x(), layout->calendarBox()->width());
            EXPECT_TRUE(calendar->isVisibleTo(layout));
        } else {
            ASSERT_NE(layout->fold(), nullptr);
            EXPECT_EQ(layout->fold()->title()->text(), "Kalendarz • wszystkie dni");
            // The fold starts closed. Visibility is asked relative to the layout, so the answer
            // depends on the fold and not on the windows around it.
            EXPECT_FALSE(calendar->isVisibleTo(layout));
            layout->fold()->setExpanded(true);
            QCoreApplication::processEvents();
            EXPECT_TRUE(calendar->isVisibleTo(layout));
            // Once unfolded the box has a set size of 300 by 360 and no longer takes a share of
            // the width.
            EXPECT_EQ(layout->calendarBox()->size(), QSize(300, 360));
            // The box's position is mapped into the layout's coordinates, since it may sit deeper
            // inside the fold than the content does.
            EXPECT_GT(content->y(), layout->calendarBox()->mapTo(layout, QPoint(0, 0)).y());
            useEnglish();
            // The title was handed over in Polish, yet it is shown in the new language.
            EXPECT_EQ(layout->fold()->title()->text(), "Calendar • all days");
        }
        delete layout;
    }
}

}  // namespace
}  // namespace tarvona::testing
