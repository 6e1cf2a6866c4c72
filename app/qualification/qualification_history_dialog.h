#pragma once

#include <QAbstractButton>
#include <functional>
#include <memory>
#include <vector>

#include "app/scene/core/arena_session.h"
#include "app/ui/dialog_card.h"

class QVBoxLayout;

namespace tarvona {

class ArenaHistory;
class TrText;

// One stored run in the course's history: its points over the maximum and its
// mode over its start and whether it was completed, with a chevron; a click
// opens the run's report.
class QualificationHistoryRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int rowHeight = 64;

    QualificationHistoryRow(std::shared_ptr<const ArenaSession> session, QWidget* parent = nullptr);

    const ArenaSession& session() const { return *_session; }
    QString subtitle() const { return _subtitle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const ArenaSession> _session;
    QString _subtitle;
};

// The history of the qualification course: one row per stored run, newest
// start first, shown again on every change of the history, or a note when
// there is none. A row opens the run's report above this dialog, without the
// confirmation of the procedures. Main thread only.
class QualificationHistoryDialog : public DialogCard {
    Q_OBJECT
public:
    static constexpr int contentWidth = 650;
    static constexpr int contentHeight = 450;

    explicit QualificationHistoryDialog(std::shared_ptr<ArenaHistory> history, QWidget* parent = nullptr);

    const std::vector<QualificationHistoryRow*>& rows() const { return _rows; }
    // The note shown while the history has no runs; nullptr otherwise.
    TrText* emptyNote() const { return _empty; }
    QAbstractButton* closeButton() const { return _close; }

private:
    void showSessions();

    std::shared_ptr<ArenaHistory> _history;
    QWidget* _content;
    QVBoxLayout* _list;
    std::vector<QualificationHistoryRow*> _rows;
    TrText* _empty = nullptr;
    QAbstractButton* _close;
};

// Opens the history over the window of context; closed runs once when it
// leaves. nullptr, and nothing opened, outside a window with a dialog layer.
QualificationHistoryDialog* showQualificationHistory(QWidget* context, std::shared_ptr<ArenaHistory> history,
                                                     std::function<void()> closed);

}  // namespace tarvona
