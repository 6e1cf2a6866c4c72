#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/training/core/history_days.h"
#include "app/ui/collapsible_section.h"

class QScrollArea;

namespace tarvona {

class HistoryCalendarFilter;

// The calendar beside or above what it filters. From 850 pixels of width: one
// row, the calendar in a scrolling column min(0.3 × width, 300) wide at the
// left, a divider, the content taking the rest. Narrower: a folded section
// titled with the title (through the string table; a text that is no key shows
// unchanged) that opens to the calendar in a box 300 wide and
// min(0.6 × height, 360) high, the content filling the height below. It owns
// the calendar and the content. Main thread only.
class HistoryCalendarLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int sideBySideWidth = 850;
    static constexpr int calendarColumn = 300;
    static constexpr int foldedHeight = 360;

    HistoryCalendarLayout(HistoryCalendarFilter* calendar, QWidget* content, QString title, QWidget* parent = nullptr);

    HistoryCalendarFilter* calendar() const { return _calendar; }
    QWidget* content() const { return _content; }
    // Puts content in place of the one shown, which is deleted.
    void setContent(QWidget* content);
    void setTitle(const QString& title);
    const QString& title() const { return _title; }

    bool sideBySide() const { return _sideBySide; }
    // The folded section of the narrow arrangement, nullptr when side by side.
    CollapsibleSection* fold() const { return _fold; }
    QScrollArea* calendarBox() const { return _calendarBox; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool sideBySide);
    void sizeCalendarBox();

    HistoryCalendarFilter* _calendar;
    QWidget* _content;
    QString _title;
    QScrollArea* _calendarBox;
    QWidget* _divider;
    QPointer<QWidget> _foldPanel;
    QPointer<CollapsibleSection> _fold;
    bool _sideBySide = true;
    bool _arranged = false;
};

// The heading of the folded calendar: "Kalendarz • wszystkie dni" (which the
// layout translates) with no day selected, else the word "Kalendarz" in the
// language of context's place, " • " and the day's label.
QString historyCalendarTitle(const QWidget* context, std::optional<CalendarDay> selectedDay);

}  // namespace tarvona
