#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "app/scene/core/arena_session.h"
#include "app/scene/core/arena_statistics_texts.h"
#include "app/training/core/history_days.h"

class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace tarvona {

class ArenaHistory;
class ArenaModel;
class HistoryCalendarFilter;
class HistoryCalendarLayout;
class SegmentedButtons;
class SessionTableView;
class ShotGroupView;
class SplitStripView;
class TrText;

// One scene session in full: the heading (mode, shot source, status), metric
// tiles chosen by the scoring mode, the encounter or stage table of the games
// that record one, the memory sequence, the shot group of ring targets, the
// split strip and the table of every shot, in one column that scrolls. A
// session without results shows only the first-shot hint. It changes nothing;
// it is built again in the language of its place whenever that changes.
// Main thread only.
class ArenaSessionDetails : public QWidget {
    Q_OBJECT
public:
    ArenaSessionDetails(std::shared_ptr<const ArenaSession> session, bool live, bool demonstration,
                        QWidget* parent = nullptr);

    const ArenaSession& session() const { return *_session; }
    // The first-shot hint, nullptr when the session has results.
    TrText* hint() const { return _hint; }
    // The shown parts, nullptr where the session has none.
    QLabel* heading() const { return _heading; }
    QWidget* tiles() const { return _tiles; }
    SessionTableView* gameTable() const { return _gameTable; }
    QLabel* sequence() const { return _sequence; }
    ShotGroupView* group() const { return _group; }
    SplitStripView* splitStrip() const { return _strip; }
    SessionTableView* shotTable() const { return _shotTable; }
    QScrollArea* scrollArea() const { return _scroll; }
    // The tiles as shown: label and value.
    std::vector<std::pair<QString, QString>> shownTiles() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showInLanguageOfPlace();
    void build();
    void clear();
    QString headingText() const;
    QWidget* metricTiles(QWidget* parent);
    QWidget* gameTable(const SessionTable& table, QWidget* parent);

    std::shared_ptr<const ArenaSession> _session;
    bool _live;
    bool _demonstration;
    std::optional<QString> _builtLanguage;
    QVBoxLayout* _layout;
    QWidget* _body = nullptr;
    TrText* _hint = nullptr;
    QLabel* _heading = nullptr;
    QWidget* _tiles = nullptr;
    SessionTableView* _gameTable = nullptr;
    QLabel* _sequence = nullptr;
    ShotGroupView* _group = nullptr;
    SplitStripView* _strip = nullptr;
    SessionTableView* _shotTable = nullptr;
    QScrollArea* _scroll = nullptr;
};

// The history tab of the statistics: a progress indicator while the history
// loads, the empty-history text, or the calendar beside (or above) the day's
// totals, its session list (or drop-down when narrow) and the chosen session's
// details. It follows the history's changes. Main thread only.
class ArenaHistoryPage : public QWidget {
    Q_OBJECT
public:
    // The body's width from which the list stands beside the details.
    static constexpr int listBesideDetailsWidth = 650;
    static constexpr int listWidth = 270;

    explicit ArenaHistoryPage(ArenaHistory& history, QWidget* parent = nullptr);

    const std::optional<CalendarDay>& selectedDay() const { return _selectedDay; }
    const std::optional<std::string>& selectedSessionId() const { return _selectedSessionId; }
    void selectDay(std::optional<CalendarDay> day);
    void selectSession(const std::string& id);

    // What is shown, for tests; nullptr where it is not shown.
    QWidget* progress() const { return _progress; }
    TrText* message() const { return _message; }
    HistoryCalendarFilter* calendar() const { return _calendar; }
    HistoryCalendarLayout* calendarLayout() const { return _calendarLayout; }
    QLabel* totals() const { return _totals; }
    ArenaSessionDetails* details() const;
    // The list entries or the drop-down, whichever the width gives.
    QWidget* sessionList() const { return _list; }
    QComboBox* chooser() const { return _chooser; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void clearPage();
    void showDay();
    QWidget* dayBody(const std::vector<std::shared_ptr<const ArenaSession>>& shown);

    ArenaHistory& _history;
    std::optional<CalendarDay> _selectedDay;
    std::optional<std::string> _selectedSessionId;
    QVBoxLayout* _layout;
    QWidget* _progress = nullptr;
    TrText* _message = nullptr;
    HistoryCalendarFilter* _calendar = nullptr;
    HistoryCalendarLayout* _calendarLayout = nullptr;
    QPointer<QLabel> _totals;
    QPointer<QWidget> _list;
    QPointer<QComboBox> _chooser;
    QPointer<ArenaSessionDetails> _details;
    QString _builtLanguage;
};

// The modal statistics of a scene: a header with the title and a close button,
// the tabs "BIEŻĄCA SERIA" (the model's run as it was when the dialog opened)
// and "HISTORIA TRENINGÓW", and a footer with the history's save state and,
// after a failed write, "PONÓW". 1180 pixels wide and 88 % of the window's
// height, within 20 pixels of its edges. The model and the history must outlive
// it. Main thread only.
class ArenaStatisticsDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int widest = 1180;
    static constexpr double heightShare = 0.88;
    static constexpr int windowMargin = 20;

    ArenaStatisticsDialog(const ArenaModel& model, ArenaHistory& history, bool showHistory, QWidget* parent = nullptr);

    bool historyShown() const;
    void showTab(bool history);
    QToolButton* closeButton() const { return _close; }
    QPushButton* retryButton() const { return _retry; }
    SegmentedButtons* tabs() const { return _tabs; }
    ArenaSessionDetails* currentRun() const { return _current; }
    ArenaHistoryPage* historyPage() const { return _historyPage; }
    // The footer's text as shown.
    QString footerText() const;

    // As high as its share of the window, whatever its content.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showFooter();

    ArenaHistory& _history;
    QToolButton* _close;
    SegmentedButtons* _tabs;
    QStackedWidget* _pages;
    ArenaSessionDetails* _current;
    ArenaHistoryPage* _historyPage;
    QLabel* _footerIcon;
    QLabel* _footer;
    QPushButton* _retry;
};

}  // namespace tarvona
