#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/calibration/auto_calibration_prompt.h"
#include "app/calibration/camera_device_info.h"

#include "app/main/core/projection_stage_layout.h"
#include "app/main/core/shot_input.h"

namespace tarvona {

class CalibrationProjectionOverlay;
class ProjectionControlButton;
class WidgetKey;

// The home's navigation as the stage's chrome calls it: the top bar, the side
// menu, the section windows and the marker of a hidden section. An unset
// operation does nothing.
struct StageNavigation {
    std::function<void()> openTrainingCenter;
    std::function<void()> openProjectionPanel;
    std::function<void()> closeProjectionPanel;
    std::function<void(PanelSectionId)> openProjectionPanelSection;
    std::function<void()> backToProjectionPanelMenu;
    std::function<void()> hideProjectionSectionWindow;
    std::function<void()> showProjectionSectionWindow;
    std::function<void(std::int64_t stageIndex)> openScenarioFromCenter;
};

// The automatic-calibration prompt as the stage lays it over itself.
struct StageCalibrationPrompt {
    bool showAutoCalibrationPrompt = false;
    QString cameraPermission;
    std::vector<CameraDeviceInfo> cameras;
    std::function<void()> startAutoCalibration;
    std::function<void()> dismissAutoCalibrationPrompt;

    // A camera is usable: access is "authorized" and a camera is listed.
    bool cameraUsable() const { return cameraPermission == QStringLiteral("authorized") && !cameras.empty(); }
};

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
    StageNavigation navigation;
    StageCalibrationPrompt calibration;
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

    // The layer of the calibration projection, always there, and the calibration
    // prompt over the whole stage while the input asks for it (else nullptr).
    CalibrationProjectionOverlay* calibrationOverlay() const { return _calibrationOverlay; }
    AutoCalibrationPrompt* calibrationPrompt() const { return _calibrationPrompt; }
    // The black veil behind an open section window, nullptr while none is open.
    QWidget* sectionDimming() const { return _sectionDimming; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Size stageSize() const;
    // The calibration overlay and prompt, and the section window's veil, as the
    // input asks (projection_stage_chrome.cpp).
    void updateCalibrationLayers();
    void updateSectionDimming();
    // The panel's place: from 86 px below the top to the bottom, the whole width.
    QRect panelRect() const;

    ProjectionStageInput _input;
    ProjectionControlButton* _control;  // in the shot-control corner while the panel is closed
    CalibrationProjectionOverlay* _calibrationOverlay;
    QPointer<AutoCalibrationPrompt> _calibrationPrompt;
    bool _promptCameraUsable = false;  // what the shown prompt was made with
    QPointer<QWidget> _sectionDimming;
    // _input placed at the size the stage had when it was last asked for.
    mutable std::optional<ProjectionStageLayout> _layout;
};

}  // namespace tarvona
