#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>

#include "app/stage/core/projection_stage_layout.h"
#include "app/stage/core/shot_input.h"
#include "app/stage/core/stage_background.h"
#include "app/main/panel_section_id.h"
#include "app/main/stage_target_positioned.h"

class QLabel;

namespace tarvona {

class AutoCalibrationPrompt;
class CalibrationProjectionOverlay;
class DotTortureSheetPainter;
class LowLightPainter;
class MissMarker;
class MovingObject;
class ProjectionControlButton;
class SceneBriefing;
class StageDimVeil;
class StageTargetLayer;
class StartSignalFlash;
class TargetBoardView;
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

// Everything the projection stage is built from; the home hands it a new one
// on every rebuild.
struct ProjectionStageInput {
    ProjectionStageValues values;
    StageBackground background;
    double hitMarkerDiameter = 30;  // logical pixels
    std::int64_t selectedTargetIndex = 0;
    std::optional<PanelSectionId> panelSection;  // none: the side menu alone
    bool sectionWindowHidden = false;
    // The score overlay stands at the bottom instead of the top.
    bool scoreOverlayAtBottom = false;
    // The offer to calibrate the camera now covers the stage; a camera is usable
    // when access is "authorized" and one is listed.
    bool showAutoCalibrationPrompt = false;
    bool cameraUsable = false;
    // The run's start signal is shown instead of heard (the sound output failed).
    bool startSignalShown = false;
    std::function<void()> startAutoCalibration;
    std::function<void()> dismissAutoCalibrationPrompt;
    // The key under which the stage registers itself, so that the laser road
    // maps hits into the stage's box.
    WidgetKey* stageKey = nullptr;
    // The key of the stage's START/STOP control, which the laser road presses.
    WidgetKey* shotControlKey = nullptr;
    // The run operations of the home; an unset one does nothing.
    std::function<void(const ShotInput&)> simulateShot;
    std::function<void()> startTraining;
    std::function<void()> stopTraining;  // stops the run and shows its summary
    // The home's operations on placed targets, for the builder's targets.
    StageTargetEditing editing;
    StageNavigation navigation;
};

// The projected training area of the home's active stage. It keeps no state of
// its own: every target, the moving object and each hit test follow from the
// last input and the stage's size, placed once per build for the input's run
// time. A tap on the start/stop corner starts or stops the run; a tap on the
// training area is a shot.
//
// Its layers, from the bottom up: the background through the projection colour
// filter, the dim veil, the paper sheet or target board, the active target's
// instruction, the ghosts of inactive physical targets, the targets with their
// holes and distance badges, the moving object, the miss marks, the low-light
// veil, the top bar's shadow, the top bar, the calibration projection layer, the calibration
// prompt, the briefing, the start signal shown instead of heard, the score overlay, the panel, the builder's targets
// above the panel and the control bar with the START/STOP control. A build
// updates the widgets of the layers in place (targets kept by index), so that an
// 80 ms tick of a run only moves what moved and paints no face anew.
//
// The top bar, score overlay, panel and control bar are slots that their own
// views fill; the stage owns what is put there and places it by its rule on
// every resize and whenever a piece's size hint changes:
//   top bar        along the top edge, the whole width, at its height for that width,
//                  casting a soft black shadow 14 px deep onto the stage below it
//   score overlay  24 px from the right edge at its size hint; its top 82 px down
//                  on a stage 1040 px wide or more, else 126 px; with the overlay
//                  at the bottom, 84 px above the bottom edge instead
//   panel          from 86 px below the top to the bottom, the whole width; shown
//                  only while the panel is open
//   control bar    24 px from the left, right and bottom edges, at its height for
//                  that width; shown only while the panel is closed
// The START/STOP control stands in the control bar's right end while it is the
// stage's own child; a control bar may take it into its own layout instead.
// Main thread only.
class ProjectionStage : public QWidget {
    Q_OBJECT
public:
    // The pieces' places (logical pixels).
    static constexpr int chromeMargin = 24;
    static constexpr int panelTop = 86;
    static constexpr int wideStageWidth = 1040;
    static constexpr int scoreOverlayTopWide = 82;
    static constexpr int scoreOverlayTopNarrow = 126;
    static constexpr int scoreOverlayBottomGap = 84;

    explicit ProjectionStage(QWidget* parent = nullptr);
    ~ProjectionStage() override;

    // One build: the stage shows and tests the new input from now on.
    void setInput(ProjectionStageInput input);
    const ProjectionStageInput& input() const { return _input; }
    // This build at the stage's present size.
    const ProjectionStageLayout& layout() const;
    // The part of the stage between the top bar and the control bar (while shown).
    Rect freeArea() const;

    // The shot at a point given in 0..1 of a stage of the given size, against
    // the targets of this build.
    ShotInput shotAt(Point point, Size size) const;

    // The slots. Each takes ownership of the piece and deletes the one it held.
    void setTopBar(QWidget* topBar);
    void setScoreOverlay(QWidget* overlay);
    void setPanel(QWidget* panel);
    void setControlBar(QWidget* controlBar);
    QWidget* topBar() const { return _topBar; }
    QWidget* scoreOverlay() const { return _scoreOverlay; }
    QWidget* panel() const { return _panel; }
    QWidget* controlBar() const { return _controlBar; }
    ProjectionControlButton* shotControl() const { return _control; }

    // The layers, for views and tests that look at what is drawn.
    QWidget* backgroundLayer() const { return _background; }
    StageDimVeil* dimVeil() const { return _veil; }
    DotTortureSheetPainter* sheet() const { return _sheet; }
    TargetBoardView* board() const { return _board; }
    QLabel* targetInstruction() const { return _instruction; }
    StageTargetLayer* inactiveTargets() const { return _ghosts; }
    StageTargetLayer* targets() const { return _targets; }
    MovingObject* movingObject() const { return _movingObject; }
    const std::map<int, MissMarker*>& missMarkers() const { return _missMarkers; }
    LowLightPainter* lowLight() const { return _lowLight; }
    CalibrationProjectionOverlay* calibrationProjection() const { return _calibrationProjection; }
    AutoCalibrationPrompt* calibrationPrompt() const { return _prompt; }
    SceneBriefing* briefing() const { return _briefing; }
    // The start signal shown instead of heard, over the whole stage while the input asks for it.
    StartSignalFlash* startSignal() const { return _startSignal; }
    StageTargetLayer* builderTargetsAbovePanel() const { return _builderAbove; }
    // Black at 40 % over the panel's place behind an open section window, nullptr
    // while no section window is shown.
    QWidget* sectionDimming() const { return _sectionDimming; }
    // The soft shadow under the top bar, shown while a top bar is.
    QWidget* topBarShadow() const { return _topBarShadow; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The layers in drawing order; a slot or layer that is empty is skipped.
    enum Layer {
        backgroundLayerIndex,
        veilLayer,
        sheetLayer,
        boardLayer,
        instructionLayer,
        ghostLayer,
        targetLayer,
        movingLayer,
        missLayer,
        lowLightLayer,
        // Over the targets and the low-light veil, so that neither darkens nor covers the bar.
        topBarShadowLayer,
        topBarLayer,
        calibrationLayer,
        promptLayer,
        briefingLayer,
        startSignalLayer,
        scoreOverlayLayer,
        sectionDimmingLayer,
        panelLayer,
        builderAboveLayer,
        controlBarLayer,
        shotControlLayer,
        layerCount
    };

    Size stageSize() const;
    bool builderMode() const;
    void rebuild();
    void updateBackground();
    void updateSheetOrBoard();
    void updateInstruction();
    void updateTargets();
    void updateMovingObject();
    void updateMissMarks();
    void updateCalibrationPrompt();
    void updateBriefing();
    void updateSectionDimming();  // projection_stage_chrome.cpp
    void makeTopBarShadow();      // projection_stage_chrome.cpp
    void placeChrome();
    void setSlot(QPointer<QWidget>& slot, QWidget* piece, Layer layer);
    // Puts every layer's widget in its place in the drawing order.
    void restack();

    ProjectionStageInput _input;
    std::array<QPointer<QWidget>, layerCount> _layers;
    QWidget* _background;
    StageBackground _shownBackground;
    bool _backgroundMade = false;
    StageDimVeil* _veil;
    DotTortureSheetPainter* _sheet;
    TargetBoardView* _board;
    QLabel* _instruction;
    QPointer<QWidget> _topBar;
    QWidget* _topBarShadow = nullptr;
    StageTargetLayer* _ghosts;
    StageTargetLayer* _targets;
    QWidget* _movingLayerWidget;
    MovingObject* _movingObject = nullptr;
    std::vector<ShotRow> _movingObjectHits;
    std::int64_t _movingObjectKind = -1;
    double _movingObjectMarker = 0;
    QWidget* _missLayerWidget;
    std::map<int, MissMarker*> _missMarkers;
    LowLightPainter* _lowLight;
    CalibrationProjectionOverlay* _calibrationProjection;
    AutoCalibrationPrompt* _prompt = nullptr;
    bool _promptCameraUsable = false;
    SceneBriefing* _briefing = nullptr;
    StartSignalFlash* _startSignal;
    QPointer<QWidget> _scoreOverlay;
    QPointer<QWidget> _sectionDimming;
    QPointer<QWidget> _panel;
    StageTargetLayer* _builderAbove;
    QPointer<QWidget> _controlBar;
    ProjectionControlButton* _control;  // in the shot-control corner while the panel is closed
    // _input placed at the size the stage had when it was last asked for.
    mutable std::optional<ProjectionStageLayout> _layout;
};

}  // namespace tarvona
