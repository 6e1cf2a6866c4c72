#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/main/calendar_session.h"

class QLabel;

namespace tarvona {

class TrText;

// The totals of the shown entries: "3 serii • 24 strzałów • 20 trafień • 1.5 min"
// ("runs", "shots", "hits" in English), the minutes with one decimal.
QString sessionHistoryTotalsLine(const std::vector<_CalendarSession>& shown, bool english);

// One entry of the history list: its local time as "HH:MM" in front, the
// title in bold over its summary and "shots • hits • duration s", and a
// chevron at the end. Pressing it opens the entry. Texts from files are shown
// as plain text, cut with an ellipsis. Main thread only.
class SessionHistoryRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int rowHeight = 74;

    SessionHistoryRow(_CalendarSession entry, const QWidget* language, QWidget* parent = nullptr);

    const _CalendarSession& entry() const { return _entry; }
    QString timeText() const { return _time; }
    QString summaryLine() const { return _summary; }
    QString countsLine() const { return _counts; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    _CalendarSession _entry;
    QString _time;
    QString _summary;
    QString _counts;
};

// What the calendar shows beside itself: the totals line of the shown entries
// over a scrolling list of them, newest first, with a bold amber day heading
// above the first entry of each day; with no entry, the message (a Polish text
// through the string table) in the middle. Texts are in the language of the
// place language; onOpen runs for a pressed row. Main thread only.
class SessionHistoryList : public QWidget {
    Q_OBJECT
public:
    SessionHistoryList(const std::vector<_CalendarSession>& shown, const QString& emptyMessage, const QWidget* language,
                       std::function<void(const _CalendarSession&)> onOpen, QWidget* parent = nullptr);

    QLabel* totals() const { return _totals; }
    // The message shown with no entry, nullptr with entries.
    TrText* message() const { return _message; }
    const std::vector<SessionHistoryRow*>& rows() const { return _rows; }
    const std::vector<QLabel*>& dayHeadings() const { return _headings; }

private:
    QLabel* _totals;
    TrText* _message = nullptr;
    std::vector<SessionHistoryRow*> _rows;
    std::vector<QLabel*> _headings;
};

}  // namespace tarvona
