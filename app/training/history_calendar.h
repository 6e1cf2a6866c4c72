#pragma once

#include <QFrame>
#include <functional>
#include <optional>
#include <vector>

#include "app/training/core/history_days.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QToolButton;

namespace tarvona {

// A month calendar of the records: days with sessions are marked, the user
// picks one day or all days. Weeks begin on Monday. The selection belongs to
// the owner: the calendar reports each wish through onChanged and shows the
// selection it is given by setInputs. Its only state is the month on show,
// which follows each newly set selection and moves with the arrows. Texts are
// Polish, or English when its place speaks English. Main thread only.
class HistoryCalendarFilter : public QFrame {
    Q_OBJECT
public:
    using OnChanged = std::function<void(std::optional<CalendarDay>)>;
    using Today = std::function<CalendarDay()>;

    // The dark panel the calendar lies on.
    static constexpr QRgb panelColour = 0xFF12232B;
    static constexpr double cellAspect = 1.25;
    static constexpr int cellGap = 3;

    // days: one entry per session; today: the local day now (the clock's by default).
    HistoryCalendarFilter(std::vector<CalendarDay> days, std::optional<CalendarDay> selectedDay, OnChanged onChanged,
                          QWidget* parent = nullptr, Today today = {});

    // New inputs from the owner: a selection that is set and differs from the
    // previous one moves the calendar to its month.
    void setInputs(std::vector<CalendarDay> days, std::optional<CalendarDay> selectedDay);
    // Shows the month delta months away.
    void moveMonth(int delta);

    CalendarMonth month() const { return _month; }
    const std::optional<CalendarDay>& selectedDay() const { return _selectedDay; }
    // The cell of a day of the month on show, nullptr for any other day.
    QAbstractButton* dayCell(CalendarDay day) const;
    QString monthTitleText() const;
    QString statusText() const;
    QToolButton* previousButton() const { return _previous; }
    QToolButton* nextButton() const { return _next; }
    QPushButton* allDaysButton() const { return _allDays; }
    QPushButton* todayButton() const { return _today; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class DayCell;
    class Grid;

    void showMonth();
    void showTexts();
    CalendarLanguage language() const;

    std::vector<CalendarDay> _days;
    std::optional<CalendarDay> _selectedDay;
    OnChanged _onChanged;
    Today _todayClock;
    CalendarMonth _month;
    QToolButton* _previous;
    QLabel* _title;
    QToolButton* _next;
    std::vector<QLabel*> _weekdays;
    Grid* _grid;
    QPushButton* _allDays;
    QPushButton* _today;
    QLabel* _status;
};

}  // namespace tarvona
