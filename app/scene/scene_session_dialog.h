#pragma once

#include <QFrame>
#include <functional>

#include "app/stage/core/session_record.h"

class QLabel;
class QTableWidget;
class QToolButton;

namespace tarvona {

class ElidedLabel;

// The result of one home run: the scenario and the shooter, two summary lines
// (time, points, hits; first shot, average and best split) and the table of
// every shot, which scrolls both ways within the dialog. At most 850 × 700.
// Names come from files and are shown as plain text. Main thread only.
class SceneSessionDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int widest = 850;
    static constexpr int tallest = 700;

    explicit SceneSessionDialog(SessionRecord record, QWidget* parent = nullptr);

    const SessionRecord& record() const { return _record; }
    QString titleText() const;
    QString shooterText() const;
    QString totalsLine() const;
    QString splitsLine() const;
    QTableWidget* table() const { return _table; }
    QToolButton* closeButton() const { return _close; }

    // As large as it may be, within the window.
    QSize sizeHint() const override { return {widest, tallest}; }
    bool hasHeightForWidth() const override { return false; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showTexts();

    SessionRecord _record;
    ElidedLabel* _title;
    ElidedLabel* _shooter;
    QToolButton* _close;
    QLabel* _totals;
    QLabel* _splits;
    QTableWidget* _table;
};

// Shows the result dialog of record over the window of context; done runs once
// when it closes, whatever closed it.
SceneSessionDialog* showSceneSession(QWidget* context, const SessionRecord& record, std::function<void()> done = {});

// The close button of the result dialogs: a cross with the tooltip "Zamknij".
QToolButton* makeDialogCloseButton(QWidget* parent);

}  // namespace tarvona
