// The drawn layers of the projection stage, updated in place on every build.
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "app/calibration/auto_calibration_prompt.h"
#include "app/calibration/training_projection_palette.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/gong_definition.h"
#include "app/stage/core/moving_object_definition.h"
#include "app/stage/core/projection_stage_drawing.h"
#include "app/stage/core/stage_target_geometry.h"
#include "app/main/dot_torture_sheet_painter.h"
#include "app/main/projection_stage.h"
#include "app/main/projection_stage_marks.h"
#include "app/main/scenario_info_section.h"
#include "app/main/stage_background_image.h"
#include "app/main/stage_target_positioned.h"
#include "app/training/moving_object.h"
#include "app/training/scene_briefing.h"
#include "engine/core/letter_case.h"

namespace tarvona {

namespace {

// The active target's instruction stands in a column this far from the stage's corner.
constexpr int instructionLeft = 24;
constexpr int instructionTop = 100;
// The briefing's place: left edge, gap above the bottom edge and height share.
constexpr int briefingLeft = 20;
// Measured from the stage's bottom edge to the briefing's bottom edge, so the box grows upwards as
// its text gets taller.
constexpr int briefingBottomGap = 100;
constexpr double briefingHeightShare = 0.32;
// Faces of inactive physical targets: during a run and outside one.
constexpr double ghostOpacityRunning = 0.38;
constexpr double ghostOpacityIdle = 0.8;
// The target board keeps this far from the stage's bars and sides.
constexpr double boardClearance = 8;

// Gathers what a target layer needs to draw one target. The caller chooses which instance is drawn
// (the stored one, or one already placed for the run), while index stays the target's place in the
// stage list and selects its holes. Selection, opacity, badge and editing are left to the caller.
StageTargetDisplay displayOf(const ProjectionStageValues& values, const StageTargetInstance& drawn,
                             std::int64_t index, Size constraints, double hitMarkerDiameter) {
    StageTargetDisplay display;
    display.index = index;
    display.target = drawn;
    display.type = catalogueEntry(values.targetTypes, drawn.targetTypeIndex);
    display.gong = catalogueEntry(gongCatalogue(), drawn.gongIndex);
    display.distanceMeters = catalogueEntry(values.distances, drawn.distanceIndex);
    // The scale function is optional; without one the target keeps a scale of 1. The distance must
    // already be resolved here, because both the scale and the box depend on it.
    const double scale = values.targetScaleForDistance
                             ? values.targetScaleForDistance(constraints, display.distanceMeters)
                             : 1.0;
    display.box = _stageTargetRect(drawn, display.type.kind, constraints, scale, display.distanceMeters,
                                   values.measuredShooterDistanceMeters, values.measuredImageWidthMeters);
    display.hitMarkerDiameter = hitMarkerDiameter;
    display.holes = holesFor(values, index);
    return display;
}

}  // namespace

void ProjectionStage::updateBackground() {
    // The flag is needed beside the comparison: before the first build _shownBackground holds a
    // default value, which could equal the input and leave the layer empty.
    if (_backgroundMade && _shownBackground == _input.background) return;
    // Direct children are enough, since each takes its own descendants with it. findChildren
    // returns a separate list, so deleting while looping is fine.
    for (QWidget* old : _background->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete old;
    auto* palette = new TrainingProjectionPalette(new StageBackgroundImage(_input.background), _background);
    palette->setGeometry(_background->rect());
    palette->show();
    _shownBackground = _input.background;
    _backgroundMade = true;
}

// Shows the sheet, the board or neither. Both depend on a rectangle fitted into the free area less
// 8 px on each side, so a free area 1000 px wide leaves 984 px. In builder mode there is no
// rectangle and both are hidden.
void ProjectionStage::updateSheetOrBoard() {
    const ProjectionStageValues& values = _input.values;
    const Rect free = freeArea();
    const Rect clear{free.left + boardClearance, free.top + boardClearance, free.right - boardClearance,
                     free.bottom - boardClearance};
    const std::optional<Rect> rect = builderMode() ? std::nullopt : _stageBoardRect(values, stageSize(), clear);
    const std::optional<QRect> placed = rect ? widgetRect(*rect) : std::nullopt;
    // The sheet wins when the scenario asks for both; the board is considered only if no sheet is
    // shown.
    const bool sheet = placed && values.scenario.physicalTargetSheet;
    const bool board = placed && !sheet && values.scenario.targetBoardVisible;
    if (sheet) {
        _sheet->setGeometry(*placed);
        _sheet->setSheet(dotTortureDistanceMeters(values), dotTortureFocus(values));
    }
    if (board) {
        _board->setGeometry(*placed);
        _board->setName(QString::fromStdString(upperCaseText(values.scenario.name)));
    }
    _sheet->setVisible(sheet);
    _board->setVisible(board);
}

// Shows the instruction of the first visible target while a run is on. An empty list, an index
// outside the stage's targets or an empty text hides the label.
void ProjectionStage::updateInstruction() {
    const ProjectionStageValues& values = _input.values;
    QString text;
    if (values.running && !values.visibleTargets.empty()) {
        const std::int64_t first = values.visibleTargets.front();
        if (first >= 0 && first < std::int64_t(values.stageTargets.size())) {
            text = QString::fromStdString(values.stageTargets[std::size_t(first)].instruction);
        }
    }
    _instruction->setVisible(!text.isEmpty());
    if (text.isEmpty()) return;
    _instruction->setText(text);
    // The column is 32 % of the stage's width, held between 280 and 600 px: a stage 1000 px wide
    // gives 320, one 800 px wide gives 280 instead of 256.
    const int column = std::clamp(int(0.32 * width()), 280, 600);
    const int boxWidth = std::min(column, _instruction->sizeHint().width());
    const int boxHeight = _instruction->heightForWidth(boxWidth);
    // A text narrower than the column is centred in it: 200 px in a column of 320 starts at 24 +
    // 60 = 84. heightForWidth may return -1, in which case the size hint's height is used.
    _instruction->setGeometry(instructionLeft + (column - boxWidth) / 2, instructionTop, boxWidth,
                              boxHeight > 0 ? boxHeight : _instruction->sizeHint().height());
}

// Fills three layers from one input: ghosts, targets, and builder targets above the panel. Each
// gets its list on every call, even an empty one, so a target that changes layer disappears from
// the one it left.
void ProjectionStage::updateTargets() {
    const ProjectionStageValues& values = _input.values;
    const Size size = stageSize();
    const bool builder = builderMode();
    const std::size_t count = values.stageTargets.size();

    std::vector<StageTargetDisplay> ghosts;
    if (values.scenario.showInactiveTargets && !builder) {
        for (const std::int64_t index : _inactivePhysicalTargetGhosts(values)) {
            StageTargetDisplay ghost = displayOf(
                values, _displayTarget(values, values.stageTargets[std::size_t(index)], size), index, size,
                _input.hitMarkerDiameter);
            // With a physical sheet the faces are fully transparent, but the displays still carry
            // their holes.
            ghost.faceOpacity = values.scenario.physicalTargetSheet ? 0
                                : values.running                    ? ghostOpacityRunning
                                                                    : ghostOpacityIdle;
            ghost.distanceBadge = false;
            ghosts.push_back(std::move(ghost));
        }
    }
    // The count is that of all stage targets, not of this list, because displays carry stage
    // indexes: ghosts 1 and 3 of five targets go in as two displays with a count of 5.
    _ghosts->setTargets(ghosts, count);

    // Builder targets are drawn from their stored instance, not from the layout of the run, so
    // editing acts on the position that is kept.
    const auto editableDisplay = [&](std::int64_t index) {
        StageTargetDisplay display =
            displayOf(values, values.stageTargets[std::size_t(index)], index, size, _input.hitMarkerDiameter);
        display.selected = index == _input.selectedTargetIndex;
        display.editable = true;
        display.editing = _input.editing;
        return display;
    };
    std::vector<StageTargetDisplay> shown;
    std::vector<StageTargetDisplay> abovePanel;
    if (builder) {
        // All builder targets go to the same list: above the panel while the section window is
        // hidden, otherwise to the normal target layer.
        for (std::size_t n = 0; n < count; ++n) {
            (_input.sectionWindowHidden ? abovePanel : shown).push_back(editableDisplay(std::int64_t(n)));
        }
    } else {
        const ProjectionStageLayout& placed = layout();
        for (const PlacedStageTarget& target : placed.targets()) {
            // Targets that are not live in this layout are left out here; an inactive one can
            // appear only through the ghost layer.
            if (!target.live) continue;
            StageTargetDisplay display =
                displayOf(values, target.target, target.index, size, _input.hitMarkerDiameter);
            display.selected = target.index == _input.selectedTargetIndex;
            display.faceOpacity = values.scenario.physicalTargetSheet ? 0 : 1;
            display.distanceBadge = !values.scenario.physicalTargetSheet;
            shown.push_back(std::move(display));
        }
    }
    _targets->setTargets(shown, count);
    _builderAbove->setTargets(abovePanel, count);
    _builderAbove->setVisible(!abovePanel.empty());
}

// Keeps one moving object and normally just moves its box. It is built anew only when its holes,
// kind or marker diameter change, as these are handed over in its constructor.
void ProjectionStage::updateMovingObject() {
    const ProjectionStageValues& values = _input.values;
    const std::optional<Rect>& box = layout().movingObjectBox();
    const std::optional<QRect> placed = box ? widgetRect(*box) : std::nullopt;
    if (!placed) {
        // The pointer must be cleared with the deletion: a null one makes the next build with a
        // box create the object again.
        delete _movingObject;
        _movingObject = nullptr;
        return;
    }
    const std::vector<ShotRow> hits = _movingObjectHoles(values);
    const std::int64_t kind = std::int64_t(clampedCatalogueIndex(values.movingObjectIndex, 3));
    if (!_movingObject || hits != _movingObjectHits || kind != _movingObjectKind ||
        _input.hitMarkerDiameter != _movingObjectMarker) {
        delete _movingObject;
        _movingObject = new MovingObject(catalogueEntry(movingObjectCatalogue(), kind), _input.hitMarkerDiameter,
                                         hits, _movingLayerWidget);
        _movingObject->show();
        // Remember what the object was built from; the comparison above relies on these three
        // values matching the living widget.
        _movingObjectHits = hits;
        _movingObjectKind = kind;
        _movingObjectMarker = _input.hitMarkerDiameter;
    }
    // The box goes in as floating-point values; the widget rectangle above only decides whether
    // there is anything to show.
    _movingObject->placeBox(QRectF(box->left, box->top, box->width(), box->height()));
}

// Matches markers to misses by shot number. With markers 1, 2, 3 and misses 2, 3, 4, markers 2 and
// 3 are reused, 4 is created and 1 is deleted.
void ProjectionStage::updateMissMarks() {
    std::map<int, MissMarker*> kept;
    for (const ShotRow& miss : _missMarks(_input.values)) {
        // Indexing inserts a null pointer for a new number, so a non-null one means the number was
        // already handled in this pass and the first miss keeps it.
        MissMarker*& marker = kept[miss.number];
        if (marker) continue;
        const auto existing = _missMarkers.find(miss.number);
        if (existing != _missMarkers.end()) {
            marker = existing->second;
            // Taking reused markers out of the old map leaves in it just those whose miss is gone,
            // which the loop at the end deletes.
            _missMarkers.erase(existing);
        } else {
            marker = new MissMarker(_missLayerWidget);
            marker->setObjectName(QStringLiteral("miss-marker-%1").arg(miss.number));
            marker->show();
        }
        // Miss positions are fractions of the stage, so 0.25 on a stage 1200 px wide lands at 300.
        // Reused markers are placed again too, which keeps them right after a size change.
        marker->centreOn(QPointF(miss.x * width(), miss.y * height()));
    }
    for (auto& [number, marker] : _missMarkers) delete marker;
    _missMarkers = std::move(kept);
}

// Creates, keeps or removes the prompt. Camera usability is fixed at construction, so a change of
// it replaces the prompt.
void ProjectionStage::updateCalibrationPrompt() {
    const bool wanted = _input.showAutoCalibrationPrompt;
    if (_prompt && (!wanted || _promptCameraUsable != _input.cameraUsable)) {
        // Its own button may have led here: it goes once that press is over.
        _prompt->hide();
        _prompt->deleteLater();
        // The widget lives on until the event loop deletes it, so both references are dropped now;
        // otherwise the check below would take it for the current prompt.
        _prompt = nullptr;
        _layers[promptLayer] = nullptr;
    }
    if (!wanted || _prompt) return;
    // The operations run from copies: each rebuilds the home, which may delete the prompt.
    auto start = [this] {
        // The operation is looked up at the press, not when the prompt is made, so a prompt kept
        // over several builds uses the latest input's one.
        if (const auto run = _input.startAutoCalibration) run();
    };
    auto dismiss = [this] {
        if (const auto run = _input.dismissAutoCalibrationPrompt) run();
    };
    _prompt = new AutoCalibrationPrompt(_input.cameraUsable, start, dismiss, this);
    _promptCameraUsable = _input.cameraUsable;
    _layers[promptLayer] = _prompt;
    _prompt->show();
    // A new child widget starts on top of its siblings; restacking moves it down to its place in
    // the drawing order.
    restack();
}

// The briefing shows only before a run: not running, no shots yet, panel closed and no calibration
// prompt wanted. A changed text replaces the widget; otherwise it is kept and just placed again.
void ProjectionStage::updateBriefing() {
    const ProjectionStageValues& values = _input.values;
    const bool wanted = !values.running && values.shots.empty() && !values.panelOpen &&
                        !_input.showAutoCalibrationPrompt;
    const QString text = wanted ? briefingText(this, values.scenario) : QString();
    if (_briefing && (!wanted || _briefing->instruction() != text)) {
        delete _briefing;
        _briefing = nullptr;
        _layers[briefingLayer] = nullptr;
    }
    if (!wanted) return;
    if (!_briefing) {
        _briefing = new SceneBriefing(text, this);
        _layers[briefingLayer] = _briefing;
        // Folding changes the height the briefing needs, so this method runs again to fit its
        // geometry.
        connect(_briefing, &SceneBriefing::foldedChanged, this, &ProjectionStage::updateBriefing);
        _briefing->show();
        restack();
    }
    // The limit passed is the stage's width less 310 px, held between 240 and 610: 800 px gives
    // 490, 1000 px gives 610.
    const int briefingWidth = _briefing->preferredWidth(std::clamp(width() - 310, 240, 610));
    // The height is capped at 32 % of the stage: at 800 px high the box gets at most 256 px, and
    // its top is then at 800 - 100 - 256 = 444.
    const int briefingHeight =
        std::min(_briefing->heightForWidth(briefingWidth), int(briefingHeightShare * height()));
    _briefing->setGeometry(briefingLeft, height() - briefingBottomGap - briefingHeight, briefingWidth,
                           briefingHeight);
}

}  // namespace tarvona
