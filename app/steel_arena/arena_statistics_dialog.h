#pragma once

#include "app/main/dialog_card.h"
#include "app/steel_arena/core/arena_session.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tarvona {

class ArenaHistory;
class ArenaModel;

// The statistics of a scene, as far as they are built: the current run's
// result line from a snapshot of the model taken when the dialog opens, the
// scene's stored sessions newest first with their result lines, and a footer
// with the history's save state and, after a failed write, "PONÓW". Closed by
// its close button or Escape. The model and the history must outlive it.
// Main thread only.
class ArenaStatisticsDialog : public DialogCard {
    Q_OBJECT
public:
    ArenaStatisticsDialog(const ArenaModel& model, ArenaHistory& history, bool showHistory, QWidget* parent = nullptr);

    bool historyShown() const { return _historyShown; }
    void showTab(bool history);
    QPushButton* closeButton() const { return _close; }
    QPushButton* retryButton() const { return _retry; }
    // The lines of the tab shown, as shown.
    QStringList lines() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showLines();
    void showFooter();

    ArenaHistory& _history;
    ArenaSession _current;  // the run as it was when the dialog opened
    bool _historyShown;
    QPushButton* _currentTab;
    QPushButton* _historyTab;
    QPushButton* _close;
    QVBoxLayout* _lines;
    QLabel* _footer;
    QPushButton* _retry;
};

}  // namespace tarvona
