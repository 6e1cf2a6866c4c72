#pragma once

#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "app/stage/core/gong_definition.h"
#include "app/stage/core/shot_row.h"
#include "app/stage/core/stage_target_editing.h"
#include "app/stage/core/stage_target_instance.h"
#include "app/stage/core/target_type_definition.h"
#include "app/stage/core/plane_geometry.h"

namespace tarvona {

class ActiveTarget;
class DistanceBadge;
class HitMarker;

// A rectangle of the stage in whole pixels, none when a side is not finite or
// lies far off any screen.
std::optional<QRect> widgetRect(const Rect& rect);

// The home's operations on placed targets as the builder's views call them; an
// unset one does nothing. Each rebuilds the home, and with it the stage.
struct StageTargetEditing {
    std::function<void(std::int64_t index)> select;
    std::function<void(std::int64_t index, Point centre)> move;
    std::function<void(std::int64_t index, Point centre, double widthScale, double heightScale)> resize;
    std::function<void(std::int64_t index, int step)> changeDistance;
};

// How one target is drawn at one build of the projection stage.
struct StageTargetDisplay {
    std::int64_t index = 0;      // into the stage's targets
    StageTargetInstance target;  // as drawn: displayed and animated, or stored
    TargetTypeDefinition type;
    GongDefinition gong;
    Rect box;  // in the stage's pixels
    bool selected = false;
    bool editable = false;
    double faceOpacity = 1;  // 0 hides the face
    bool distanceBadge = true;
    double distanceMeters = 0;
    double hitMarkerDiameter = 30;
    std::vector<ShotRow> holes;
    StageTargetEditing editing;  // used only while editable
};

// One placed target of the projection stage: its face stretched over its box,
// a bullet hole for each of its hits at full opacity whatever the face's, and the
// distance badge above it. The view spans the whole stage and lets every mouse
// event through; a new display moves what it already has, so an unchanged face
// keeps its painted layer and a hole that was there stays. A photo zone has no
// face unless it is being edited.
//
// An editable view (the builder's) frames its box, gold when selected, and a
// selected photo zone shows a resize handle at the middle of each edge. Its
// layer hands it the mouse: a click selects the target, a drag moves it, a drag
// with Shift held steps its distance (34 px a step, farther downwards), and a
// drag of a handle moves that edge alone. The view never changes the target
// itself: it calls the home's operations, which rebuild the stage. Main thread only.
class StageTargetPositioned : public QWidget {
    Q_OBJECT
public:
    // The parts of an editable view that take the mouse.
    enum class EditPart { none, box, leftHandle, rightHandle, topHandle, bottomHandle };
    static constexpr double handleLength = 46;
    static constexpr double handleThickness = 14;

    explicit StageTargetPositioned(QWidget* parent = nullptr);

    void setDisplay(const StageTargetDisplay& display);
    const StageTargetDisplay& display() const { return _display; }

    // The face, nullptr when none is drawn (a photo zone outside the builder).
    ActiveTarget* face() const { return _face; }
    // The holes by shot number.
    const std::map<int, HitMarker*>& holes() const { return _holes; }
    DistanceBadge* badge() const { return _badge; }
    // The frame of an editable view, nullptr otherwise.
    QWidget* frame() const { return _frame; }
    // The resize handles of a selected photo zone in the builder (left, right,
    // top, bottom), nullptr otherwise.
    const std::array<QWidget*, 4>& handles() const { return _handles; }

    // The part under a point of the stage: a handle, then the box; none unless editable.
    EditPart editPartAt(QPointF point) const;
    // What the view draws, in the stage's coordinates.
    QRegion drawnRegion() const;

    // The gestures, as the layer recognises them.
    void tap();
    void panStart();
    // A movement (pixels) of a drag that started on part.
    void panUpdate(EditPart part, QPointF movement, bool shiftHeld);
    // The end or cancel of a drag.
    void panEnd();
    const DistanceDragSteps& distanceDrag() const { return _distanceDrag; }

private:
    void updateFace(const StageTargetDisplay& display);
    void updateHoles(const StageTargetDisplay& display);
    void updateBadge(const StageTargetDisplay& display);
    void updateEditing(const StageTargetDisplay& display);
    // The place of a handle on the edge of box.
    static Rect handleRect(const Rect& box, EditPart handle);
    Size stageSize() const;

    StageTargetDisplay _display;
    ActiveTarget* _face = nullptr;
    std::map<int, HitMarker*> _holes;
    double _holeDiameter = 0;
    DistanceBadge* _badge = nullptr;
    QWidget* _frame = nullptr;
    std::array<QWidget*, 4> _handles{};
    DistanceDragSteps _distanceDrag;
};

// The placed targets of one layer of the stage, kept by target index: a build
// updates the views it already has in place, hides those it no longer draws and
// makes views only for targets it did not draw before, so that the faces are
// painted once. The views lie in index order, the lowest index at the bottom.
// While it shows editable views the layer takes the mouse where its views draw
// (and lets it through elsewhere) and hands each press, drag and release to
// the topmost view whose box or handle lies under it.
class StageTargetLayer : public QWidget {
    Q_OBJECT
public:
    explicit StageTargetLayer(QWidget* parent = nullptr);

    // displays in index order.
    void setTargets(const std::vector<StageTargetDisplay>& displays, std::size_t targetCount);
    // The shown view of target index, nullptr when that target is not drawn.
    StageTargetPositioned* viewOf(std::int64_t index) const;
    std::vector<StageTargetPositioned*> shownViews() const;

    // A press must move this far before it is a drag rather than a click.
    static constexpr double dragStartDistance = 2;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Takes the mouse where editable views draw, or lets every event through.
    void updateMouseArea();
    void endGesture();

    std::map<std::int64_t, StageTargetPositioned*> _views;
    QPointer<StageTargetPositioned> _pressed;
    StageTargetPositioned::EditPart _pressedPart = StageTargetPositioned::EditPart::none;
    QPointF _pressedAt;
    QPointF _lastAt;
    bool _dragging = false;
};

}  // namespace tarvona
