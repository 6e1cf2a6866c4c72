#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/main/calendar_session.h"
#include "app/main/records_card.h"
#include "app/scene/core/arena_session.h"
#include "app/stage/core/session_record.h"
#include "app/training/core/history_days.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tarvona {

class HistoryCalendarLayout;
class SessionHistoryList;
class TrText;

// What the session history card holds beside its inputs.
struct _SessionHistoryCardState {
    // The calendar's day (none: all days).
    std::optional<CalendarDay> _selectedDay;
    // The scene sessions read from the scene history folders.
    std::vector<std::shared_ptr<const ArenaSession>> _sceneSessions;
    // The scene folders are being read.
    bool _loading = true;
    // What could not be read, or none.
    std::optional<QString> _sceneNotice;
};

// The first card of the history section: the home's own runs together with
// every scene session found in the scene history folders, filtered by the
// history calendar, with the totals of what is shown. A press on an entry
// opens its results. Below, while the home has runs of its own, their CSV and
// report exports. It reads the scene folders when first shown and again by its
// refresh button; nothing is written. Texts from files are plain text.
// Main thread only.
class SessionHistoryCard : public RecordsCard {
    Q_OBJECT
public:
    static constexpr int widest = 1120;
    // The calendar area: this share of the window's height, at most calendarAreaTallest.
    static constexpr double calendarAreaShare = 0.55;
    static constexpr int calendarAreaTallest = 540;

    // sessions: the home's runs, newest first.
    SessionHistoryCard(std::vector<SessionRecord> sessions, std::function<void()> onExportCsv,
                       std::function<void()> onExportReport, QWidget* parent = nullptr);
    ~SessionHistoryCard() override;

    // The home's runs again, after a change; the day, the scene sessions and the
    // calendar's month stay.
    void setSessions(std::vector<SessionRecord> sessions);

    // Reads the scene history folders (again); the card shows the result when it
    // arrives, while the card exists.
    void _loadSceneSessions();
    // Opens the results of entry over the window; done runs when they close.
    void _openSession(const _CalendarSession& entry, std::function<void()> done = {});

    const _SessionHistoryCardState& state() const { return _state; }
    // Every entry, newest first, and those the selected day shows.
    const std::vector<_CalendarSession>& entries() const { return _entries; }
    std::vector<_CalendarSession> shownEntries() const;

    QToolButton* refreshButton() const { return _refresh; }
    QLabel* notice() const { return _notice; }
    QProgressBar* progress() const { return _progress; }
    HistoryCalendarLayout* calendarLayout() const { return _calendarLayout; }
    SessionHistoryList* list() const;
    QWidget* exportRow() const { return _exportRow; }
    QPushButton* csvButton() const { return _csv; }
    QPushButton* reportButton() const { return _report; }

protected:
    void showLanguage() override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void collectEntries();
    std::vector<CalendarDay> entryDays() const;
    void selectDay(std::optional<CalendarDay> day);
    QString emptyMessage() const;

    std::vector<std::shared_ptr<const SessionRecord>> _sessions;
    std::function<void()> _onExportCsv;
    std::function<void()> _onExportReport;
    _SessionHistoryCardState _state;
    std::vector<_CalendarSession> _entries;
    bool _scanStarted = false;
    bool _scanning = false;
    QString _builtLanguage;

    QToolButton* _refresh;
    TrText* _hint;
    QLabel* _notice;
    QProgressBar* _progress;
    QWidget* _calendarArea;
    HistoryCalendarLayout* _calendarLayout = nullptr;
    QWidget* _exportRow;
    QPushButton* _csv;
    QPushButton* _report;
};

}  // namespace tarvona
