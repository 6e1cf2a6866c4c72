#pragma once

#include <QFrame>
#include <functional>
#include <vector>

#include "app/stage/core/session_record.h"

class QToolButton;

namespace tarvona {

class ElidedLabel;
class MetricTileView;
class SessionTableView;

// The result of one home run, in the look of the arena's statistics: the
// dialogs' header (stopwatch, the scenario, the close cross), the shooter and
// the finishing time, the figures as tiles (series time, points, hits / misses,
// first shot, average and best split) and the table of every shot, whose zone
// is teal on a hit and amber off it. The table scrolls within the dialog; at
// most 850 × 700. Names come from files and are shown as plain text; numbers
// take the view's decimal separator. Main thread only.
class SceneSessionDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int widest = 850;
    static constexpr int tallest = 700;

    explicit SceneSessionDialog(SessionRecord record, QWidget* parent = nullptr);

    const SessionRecord& record() const { return _record; }
    QString titleText() const;
    // "shooter · YYYY-MM-DD HH:MM:SS"
    QString subtitleText() const;
    const std::vector<MetricTileView*>& tiles() const { return _tiles; }
    SessionTableView* table() const { return _table; }
    QToolButton* closeButton() const { return _close; }

    // As wide as it may be and as tall as its content, at most tallest.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showTexts();

    SessionRecord _record;
    ElidedLabel* _title;
    ElidedLabel* _subtitle;
    QToolButton* _close;
    QWidget* _tileArea;
    std::vector<MetricTileView*> _tiles;
    SessionTableView* _table;
    QWidget* _tableScroll;
};

// Shows the result dialog of record over the window of context; done runs once
// when it closes, whatever closed it.
SceneSessionDialog* showSceneSession(QWidget* context, const SessionRecord& record, std::function<void()> done = {});

}  // namespace tarvona
