#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/stage/core/stage_background.h"
#include "app/stage/core/shared_stage_list.h"
#include "app/stage/core/target_type_definition.h"

class QPushButton;
class QScrollArea;

namespace tarvona {

class ScenarioCardGrid;
class StageBackgroundImage;
class TrainingCenterTopBar;
class TrainingScenarioCard;

// What the home hands the training centre on every rebuild.
struct TrainingCenterInput {
    SharedStageList stages;                    // the home's stage list
    std::vector<StageBackground> backgrounds;  // never empty
    std::vector<TargetTypeDefinition> targetTypes;  // never empty
    QString cameraStatus;   // Polish status lines of the home
    QString displayStatus;
    bool calibrationReady = false;
    std::int64_t selectedStageIndex = 0;  // the home's active stage
    std::function<void(std::int64_t stageIndex)> openStage;
    std::function<void()> openPanel;
    std::function<void()> openBuilder;
    std::function<void()> openSettings;
    std::function<void()> openHistory;
};

// The scenario catalogue on which the home opens: over the selected stage's
// background, darkened, the top bar with the camera, display and calibration
// state and the four buttons that open the projection stage with its panel,
// and under it a scrolling column with the title and a grid of cards: first
// the built-in games (each opens its own screen), then one card per stage of
// the home's list, which hands its index to the open action. It keeps nothing
// of its own: the cards are made again only when the stages, the backgrounds
// or the selected stage change. Main thread only.
class TrainingCenterScreen : public QWidget {
    Q_OBJECT
public:
    explicit TrainingCenterScreen(QWidget* parent = nullptr);

    void setInput(TrainingCenterInput input);
    const TrainingCenterInput& input() const { return _input; }

    TrainingCenterTopBar* topBar() const { return _topBar; }
    // The cards in catalogue order: the games, then the stages.
    const std::vector<TrainingScenarioCard*>& cards() const { return _cards; }
    QScrollArea* catalogue() const { return _catalogue; }
    // The stage shown as the backdrop: the selected one, its index clamped.
    std::int64_t clampedSelectedIndex() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void makeCards();
    void openGame(std::size_t gameIndex);

    TrainingCenterInput _input;
    StageBackgroundImage* _backdrop = nullptr;
    QWidget* _backdropShade;
    TrainingCenterTopBar* _topBar;
    QScrollArea* _catalogue;
    QPushButton* _watchIntro;
    ScenarioCardGrid* _grid;
    std::vector<TrainingScenarioCard*> _cards;
    bool _cardsMade = false;
};

}  // namespace tarvona
