#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "app/stage/core/stage_background.h"
#include "app/stage/core/stage_configuration.h"
#include "app/stage/core/target_type_definition.h"

class QLabel;
class QPushButton;

namespace tarvona {

class MiniMeta;
class ScenarioMarkToggle;
class TrText;

// The stage's category in capitals, shown in the language in force in dark
// heavy letters on a rounded gold box 28 high. Main thread only.
class ScenarioCategoryBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 28;
    static constexpr int padding = 10;

    explicit ScenarioCategoryBadge(QString polishWord, QWidget* parent = nullptr);

    const QString& polishWord() const { return _polishWord; }
    QString shownWord() const;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString _polishWord;
};

// One card of the training centre's catalogue: a rounded card whose upper part
// shows the picture (darkened towards the bottom) with the category badge at
// its top left, the review mark at its top right (a gold star beside it when
// marked) and the stage's name (one line) and description (at most two lines)
// along its bottom; its lower part holds four figures of the stage (targets,
// par time, shot limit, target type) and the full-width button "OTWÓRZ SCENĘ"
// that runs the open action (disabled without one). A selected card has a gold frame. Names and
// descriptions of built-in records follow the language; the user's are shown as
// stored. Main thread only.
class TrainingScenarioCard : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb gold = 0xFFD4A23E;

    // Takes picture (a view that covers the upper part); without one the card
    // shows background. The mark action runs on a click on the review mark, which
    // is disabled without one. targetTypes is the list the record's type indexes
    // point into.
    TrainingScenarioCard(QWidget* picture, const StageConfiguration& record, bool marked,
                         std::function<void()> mark, const StageBackground& background,
                         const std::vector<TargetTypeDefinition>& targetTypes, bool selected,
                         std::function<void()> open, QWidget* parent = nullptr);

    const StageConfiguration& record() const { return _record; }
    bool isSelected() const { return _selected; }
    bool isMarked() const { return _marked; }
    QWidget* picture() const { return _picture; }
    TrText* name() const { return _name; }
    TrText* description() const { return _description; }
    // The badge of the category, nullptr for a blank category.
    ScenarioCategoryBadge* category() const { return _category; }
    ScenarioMarkToggle* markToggle() const { return _markToggle; }
    // The gold star of a marked card, nullptr when not marked.
    QLabel* star() const { return _star; }
    // Targets, par time, shot limit and target type, in that order.
    const std::array<MiniMeta*, 4>& figures() const { return _figures; }
    QPushButton* openButton() const { return _open; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFigures();

    StageConfiguration _record;
    bool _selected;
    bool _marked;
    // The type the fourth figure names; none when the card was given no types.
    std::optional<TargetTypeDefinition> _targetType;
    QWidget* _picture;
    QWidget* _shade;
    QWidget* _frame;
    ScenarioCategoryBadge* _category = nullptr;
    ScenarioMarkToggle* _markToggle;
    QLabel* _star = nullptr;
    TrText* _name;
    TrText* _description;
    QWidget* _figureRow;
    std::array<MiniMeta*, 4> _figures;
    QPushButton* _open;
};

}  // namespace tarvona
