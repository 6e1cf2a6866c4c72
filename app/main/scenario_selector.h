#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/stage/core/shared_stage_list.h"

class QScrollArea;

namespace tarvona {

class ScenarioList;

// The top bar's scenario selector: one gold line "SCENARIUSZ: " (or
// "SCENARIO: ") and the displayed name of the active stage in capitals, cut
// with an ellipsis, with a small expand mark. A press drops down the list of
// stages inside the window; choosing an entry runs the select action with its
// index and the selector itself changes nothing. Main thread only.
class ScenarioSelector : public QAbstractButton {
    Q_OBJECT
public:
    using Select = std::function<void(std::int64_t index)>;

    explicit ScenarioSelector(QWidget* parent = nullptr);

    // scenarioName is shown only while stages is empty.
    void setStages(QString scenarioName, std::int64_t selectedIndex, SharedStageList stages, Select onSelect);

    // selectedIndex limited to the list, 0 for an empty list.
    std::int64_t clampedIndex() const;
    // The line as shown at this place, before any eliding.
    QString labelText() const;
    // The open list, nullptr while closed.
    ScenarioList* list() const { return _list; }
    // Drops the list down (it replaces one already open).
    void openList();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showTexts();

    QString _scenarioName;
    std::int64_t _selectedIndex = 0;
    SharedStageList _stages;
    Select _onSelect;
    QPointer<ScenarioList> _list;
};

// The dropped-down list of stages: a layer over the whole window that closes on
// any press beside the list, holding a scrolling column of 48 px entries. Each
// entry shows a radio mark (filled for the current stage), the stage's
// displayed name with a gold star for a favourite, and under it the category
// through the string table, " / " and the displayed description.
class ScenarioList : public QWidget {
    Q_OBJECT
public:
    static constexpr int entryHeight = 48;

    // current is none (-1) when nothing is marked. The layer deletes itself once
    // an entry is chosen or a press lands beside the list.
    ScenarioList(QWidget* window, QRect below, const std::vector<StageConfiguration>& stages, std::int64_t current,
                 std::function<void(std::int64_t)> onChoose);

    std::int64_t current() const { return _current; }
    int entryCount() const;
    // The entry of a stage index, and its two lines as shown.
    QAbstractButton* entry(int index) const;
    QString entryName(int index) const;
    QString entryDetail(int index) const;
    bool entryIsCurrent(int index) const;
    QRect listGeometry() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Entry;
    std::int64_t _current;
    QWidget* _panel;
    QScrollArea* _scroll;
    std::vector<Entry*> _entries;
};

}  // namespace tarvona
