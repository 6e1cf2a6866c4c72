/*
 * Stacks the stage's layers, keeps them in step with one input and turns mouse presses into
 * operations. setInput and a resize both drop the cached layout and run rebuild, which refreshes
 * the layers and ends by placing the chrome around them. Other widgets enter through slots that
 * the stage owns and replaces. The cached layout is the shared link between a pixel and a shot, so
 * it must match both the current values and the current size.
 */
#include "app/main/projection_stage.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>

#include "app/calibration/auto_calibration_prompt.h"
#include "app/calibration/calibration_projection_overlay.h"
#include "app/ui/widget_key.h"
#include "app/stage/core/projection_stage_drawing.h"
#include "app/stage/core/stage_target_geometry.h"
#include "app/main/dot_torture_sheet_painter.h"
#include "app/main/low_light_painter.h"
#include "app/main/projection_control_button.h"
#include "app/main/projection_stage_marks.h"
#include "app/main/stage_target_positioned.h"
#include "app/training/moving_object.h"
#include "app/training/scene_briefing.h"
#include "app/training/start_signal_flash.h"

namespace tarvona {

namespace {

// A layer that spans the stage and lets every mouse event through.
QWidget* clickThroughLayer(QWidget* stage) {
    // The attribute covers the layer's children too, so a press on them reaches the stage's own
    // mousePressEvent.
    auto* layer = new QWidget(stage);
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    return layer;
}

// The height a piece wants at a width; a piece of fixed height has that height.
int heightAt(const QWidget* piece, int width) {
    const int wanted = piece->hasHeightForWidth() ? piece->heightForWidth(width) : piece->sizeHint().height();
    // A fixed height sets the minimum and maximum to the same number, so the clamp returns it
    // whatever the hint says.
    return std::clamp(wanted, piece->minimumHeight(), piece->maximumHeight());
}

}  // namespace

ProjectionStage::ProjectionStage(QWidget* parent)
    : QWidget(parent),
      _background(clickThroughLayer(this)),
      _veil(new StageDimVeil(this)),
      _sheet(new DotTortureSheetPainter(this)),
      _board(new TargetBoardView(this)),
      _instruction(new QLabel(this)),
      _ghosts(new StageTargetLayer(this)),
      _targets(new StageTargetLayer(this)),
      _movingLayerWidget(clickThroughLayer(this)),
      _missLayerWidget(clickThroughLayer(this)),
      _lowLight(new LowLightPainter(this)),
      _calibrationProjection(new CalibrationProjectionOverlay(this)),
      _startSignal(new StartSignalFlash(this)),
      _builderAbove(new StageTargetLayer(this)),
      _control(new ProjectionControlButton(this)) {
    setObjectName("ProjectionStage");
    _sheet->setObjectName("physical-target-sheet");
    _instruction->setObjectName("active-target-instruction");
    _instruction->setAttribute(Qt::WA_TransparentForMouseEvents);
    _instruction->setTextFormat(Qt::PlainText);
    _instruction->setWordWrap(true);
    _instruction->setAlignment(Qt::AlignCenter);
    _instruction->setStyleSheet(QStringLiteral(
        "QLabel { color: white; background: rgba(7, 11, 13, 0.82); border-radius: 8px; padding: 10px 14px;"
        " font-family: Arial; font-size: 15px; font-weight: 700; }"));
    // Hidden explicitly, because child widgets made before their parent is shown would otherwise
    // appear along with it. Later updates show them when the input calls for it.
    for (QWidget* hidden : {static_cast<QWidget*>(_sheet), static_cast<QWidget*>(_board),
                            static_cast<QWidget*>(_instruction), static_cast<QWidget*>(_lowLight),
                            static_cast<QWidget*>(_builderAbove), static_cast<QWidget*>(_startSignal)}) {
        hidden->hide();
    }
    // The index in _layers is the stacking position, lowest first. Entries of the outer slots stay
    // null until setSlot fills them.
    _layers[backgroundLayerIndex] = _background;
    _layers[veilLayer] = _veil;
    _layers[sheetLayer] = _sheet;
    _layers[boardLayer] = _board;
    _layers[instructionLayer] = _instruction;
    _layers[ghostLayer] = _ghosts;
    _layers[targetLayer] = _targets;
    _layers[movingLayer] = _movingLayerWidget;
    _layers[missLayer] = _missLayerWidget;
    _layers[lowLightLayer] = _lowLight;
    _layers[calibrationLayer] = _calibrationProjection;
    _layers[startSignalLayer] = _startSignal;
    _layers[builderAboveLayer] = _builderAbove;
    _layers[shotControlLayer] = _control;
    makeTopBarShadow();
    // Raising needs the table, so this comes after the entries above are set.
    restack();
}

ProjectionStage::~ProjectionStage() = default;

void ProjectionStage::setInput(ProjectionStageInput input) {
    _input = std::move(input);
    if (_input.stageKey) _input.stageKey->attach(this);
    _control->setState(_input.values.running, _input.startTraining, _input.stopTraining, _input.shotControlKey);
    // The layout holds results of the old values, and layout() compares only the size. Without
    // this reset, an input at the same size would keep using the old scene.
    _layout.reset();
    rebuild();
}

// Made on first use and kept until the input or the size changes. The returned reference ends with
// the next reset, so don't hold it across an operation that may call setInput.
const ProjectionStageLayout& ProjectionStage::layout() const {
    if (!_layout || _layout->constraints() != stageSize()) _layout.emplace(_input.values, stageSize());
    return *_layout;
}

// The point is a fraction of the given size: (0.5, 0.25) at 1920 x 1080 is pixel (960, 270).
ShotInput ProjectionStage::shotAt(Point point, Size size) const {
    const Point pixel{point.x * size.width, point.y * size.height};
    if (size == stageSize()) return layout()._shotInput(pixel);
    // Another size gets a temporary layout, so the stage's cached one is not disturbed.
    return ProjectionStageLayout(_input.values, size)._shotInput(pixel);
}

bool ProjectionStage::builderMode() const {
    return _input.values.panelOpen && _input.panelSection == PanelSectionId::builder;
}

// Refreshes each layer from the stored input and is run again in full for every new input or size.
// The chrome comes last, since placing it also fits the sheet or board into the area left over.
void ProjectionStage::rebuild() {
    const ProjectionStageValues& values = _input.values;
    updateBackground();
    _veil->setOpacity(values.scenario.backgroundDimOpacity);
    updateInstruction();
    updateTargets();
    updateMovingObject();
    updateMissMarks();
    // The darkness is left out while the builder is open. Its focus is set before it is shown.
    const bool lowLight = values.scenario.lowLight && !builderMode();
    if (lowLight) _lowLight->setFocus(_lowLightFocus(values, stageSize()));
    _lowLight->setVisible(lowLight);
    updateCalibrationPrompt();
    updateBriefing();
    _startSignal->setVisible(_input.startSignalShown);
    updateSectionDimming();
    placeChrome();
}

void ProjectionStage::setTopBar(QWidget* topBar) { setSlot(_topBar, topBar, topBarLayer); }
void ProjectionStage::setScoreOverlay(QWidget* overlay) { setSlot(_scoreOverlay, overlay, scoreOverlayLayer); }
void ProjectionStage::setPanel(QWidget* panel) { setSlot(_panel, panel, panelLayer); }
void ProjectionStage::setControlBar(QWidget* controlBar) { setSlot(_controlBar, controlBar, controlBarLayer); }

// The stage owns what it is given: the former piece is deleted at once, and nullptr merely empties
// the slot. Passing the same piece again changes nothing, which also keeps it from being deleted.
void ProjectionStage::setSlot(QPointer<QWidget>& slot, QWidget* piece, Layer layer) {
    if (slot == piece) return;
    delete slot.data();
    slot = piece;
    _layers[layer] = piece;
    if (piece) {
        piece->setParent(this);
        // Qt hides a widget when its parent changes, so it must be shown again. placeChrome below
        // may still hide the panel or the control bar.
        piece->show();
    }
    restack();
    placeChrome();
}

Rect ProjectionStage::freeArea() const {
    const int w = width();
    const int h = height();
    const double top = _topBar ? heightAt(_topBar, w) : 0;
    double bottom = h;
    // Tests only whether the panel is open. Under the calibration offer the hidden bar keeps its
    // room, so the area does not jump when the offer goes.
    if (_controlBar && !_input.values.panelOpen) {
        bottom = h - chromeMargin - heightAt(_controlBar, std::max(0, w - 2 * chromeMargin));
    }
    // On a very low stage the bar's top could lie above the top bar's lower edge; the maximum then
    // gives an area of no height instead of a reversed one.
    return {0, top, double(w), std::max(top, bottom)};
}

// Sets the place and visibility of the pieces around the scene. It runs after a rebuild, a slot
// change or a child's layout request, so it works from the current sizes alone.
void ProjectionStage::placeChrome() {
    const int w = width();
    const int h = height();
    const bool panelOpen = _input.values.panelOpen;
    // Under the calibration offer the run's controls stay out of sight: one action at a time.
    const bool runControls = !panelOpen && !_input.showAutoCalibrationPrompt;
    if (_topBar) _topBar->setGeometry(0, 0, w, heightAt(_topBar, w));
    // isHidden tells whether the bar itself was hidden; isVisible would also be false while the
    // whole window is not yet shown. The shadow hangs from the bar's lower edge, so the bar's
    // geometry is set first.
    _topBarShadow->setVisible(_topBar && !_topBar->isHidden());
    if (_topBar) _topBarShadow->setGeometry(0, _topBar->height(), w, _topBarShadow->height());
    if (_scoreOverlay) {
        const QSize hint = _scoreOverlay->sizeHint();
        // The wished width, cut to the stage less a margin on both sides. The height is asked for
        // afterwards because wrapped content grows taller when narrower.
        const int overlayWidth = std::min(hint.width(), std::max(0, w - 2 * chromeMargin));
        const int overlayHeight = heightAt(_scoreOverlay, overlayWidth);
        // A bottom position is measured up from the stage's edge; otherwise the stage's width
        // picks one of two fixed tops.
        const int top = _input.scoreOverlayAtBottom ? h - scoreOverlayBottomGap - overlayHeight
                        : w >= wideStageWidth       ? scoreOverlayTopWide
                                                    : scoreOverlayTopNarrow;
        _scoreOverlay->setGeometry(w - chromeMargin - overlayWidth, top, overlayWidth, overlayHeight);
    }
    if (_sectionDimming) _sectionDimming->setGeometry(0, panelTop, w, std::max(0, h - panelTop));
    if (_panel) {
        // Covers the same rectangle as the dimming, so the shade reaches exactly as far as the
        // panel.
        _panel->setGeometry(0, panelTop, w, std::max(0, h - panelTop));
        _panel->setVisible(panelOpen);
    }
    if (_controlBar) {
        const int barWidth = std::max(0, w - 2 * chromeMargin);
        const int barHeight = heightAt(_controlBar, barWidth);
        _controlBar->setGeometry(chromeMargin, h - chromeMargin - barHeight, barWidth, barHeight);
        _controlBar->setVisible(runControls);
    }
    // Under another parent the control's place and visibility are left alone; restack makes the
    // same check.
    if (_control->parentWidget() == this) {
        _control->move(w - chromeMargin - _control->width(), h - chromeMargin - _control->height());
        _control->setVisible(runControls);
    }
    // The board fits the free area that the pieces leave.
    updateSheetOrBoard();
}

void ProjectionStage::restack() {
    // Each raise puts a layer above those raised before, so the last entry ends on top. Empty
    // slots are skipped, and so are pieces with another parent, whose order among their own
    // siblings must not change.
    for (const QPointer<QWidget>& layer : _layers) {
        if (layer && layer->parentWidget() == this) layer->raise();
    }
}

bool ProjectionStage::event(QEvent* event) {
    // A child whose size hint changed asks its parent for a layout: the pieces
    // are placed again.
    if (event->type() == QEvent::LayoutRequest) placeChrome();
    return QWidget::event(event);
}

void ProjectionStage::changeEvent(QEvent* event) {
    // The briefing's built-in lines follow the language.
    if (event->type() == QEvent::LanguageChange) updateBriefing();
    QWidget::changeEvent(event);
}

// Handles presses that no child took. The control's area is tested first, so a tap there starts or
// stops the run and does not also count as a shot.
void ProjectionStage::mousePressEvent(QMouseEvent* event) {
    const Point tap{event->position().x(), event->position().y()};
    const Size size = stageSize();
    const bool panelOpen = _input.values.panelOpen;
    // The operations rebuild the home, which hands the stage a new input: each
    // runs from a copy that outlives the input it came with.
    if (_isShotControlTap(tap, size, panelOpen)) {
        const auto press = _input.values.running ? _input.stopTraining : _input.startTraining;
        if (press) press();
    } else if (_isTrainingAreaTap(tap, size, panelOpen)) {
        const auto shoot = _input.simulateShot;
        // The shot is worked out before the operation runs, so it comes from the scene that was
        // tapped and not from the one a rebuild puts in its place.
        if (shoot) shoot(layout()._shotInput(tap));
    }
    // Accepted even when the tap hit neither area, so that it does not travel on to the parent
    // widget.
    event->accept();
}

Size ProjectionStage::stageSize() const { return {double(width()), double(height())}; }

void ProjectionStage::resizeEvent(QResizeEvent* event) {
    for (QWidget* layer : {_background, static_cast<QWidget*>(_veil), static_cast<QWidget*>(_ghosts),
                           static_cast<QWidget*>(_targets), _movingLayerWidget, _missLayerWidget,
                           static_cast<QWidget*>(_lowLight), static_cast<QWidget*>(_calibrationProjection),
                           static_cast<QWidget*>(_builderAbove), static_cast<QWidget*>(_startSignal)}) {
        layer->setGeometry(rect());
    }
    // The background's direct children span the stage as well; no layout does this for them.
    for (QWidget* child : _background->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setGeometry(rect());
    }
    _layout.reset();
    // Runs after the layers have their new geometry and the old layout is gone, so that positions
    // are worked out for the new size.
    rebuild();
    QWidget::resizeEvent(event);
}

}  // namespace tarvona
