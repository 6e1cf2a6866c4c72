#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "app/main/core/projection_stage_layout.h"
#include "app/main/core/shot_input.h"

namespace tarvona {

class ProjectionControlButton;
class WidgetKey;

// Everything the projection stage is built from; the home hands it a new one
// on every rebuild.
struct ProjectionStageInput {
    ProjectionStageValues values;
    // The key under which the stage registers itself, so that the laser road
    // maps hits into the stage's box.
    WidgetKey* stageKey = nullptr;
    // The key of the stage's START/STOP control, which the laser road presses.
    WidgetKey* shotControlKey = nullptr;
    // The run operations of the home; an unset one does nothing.
    std::function<void(const ShotInput&)> simulateShot;
    std::function<void()> startTraining;
    std::function<void()> stopTraining;  // stops the run and shows its summary
};

// The projected training area of the home's active stage. It keeps no state of
// its own: every target, the moving object and each hit test follow from the
// last input and the stage's size, placed once per build for the input's run
// time. A tap on the start/stop corner starts or stops the run; a tap on the
// training area is a shot. Main thread only.
class ProjectionStage : public QWidget {
    Q_OBJECT
public:
    explicit ProjectionStage(QWidget* parent = nullptr);

    // One build: the stage shows and tests the new input from now on.
    void setInput(ProjectionStageInput input);
    const ProjectionStageInput& input() const { return _input; }
    // This build at the stage's present size.
    const ProjectionStageLayout& layout() const;

    // The shot at a point given in 0..1 of a stage of the given size, against
    // the targets of this build.
    ShotInput shotAt(Point point, Size size) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Size stageSize() const;

    ProjectionStageInput _input;
    ProjectionControlButton* _control;  // in the shot-control corner while the panel is closed
    // _input placed at the size the stage had when it was last asked for.
    mutable std::optional<ProjectionStageLayout> _layout;
};

}  // namespace tarvona
