/*
 * Shows placed targets as child widgets and turns the mouse into calls of the editing operations.
 * The layer keeps one view per target index and passes it each new display; the view compares that
 * with the one it holds and changes only the widgets that differ. Mouse events arrive at the
 * layer, which asks the views what lies under the press and then reports a click or a drag to the
 * view it found. The view answers through the callbacks in its display. These can lead to a new
 * display while the event is still being handled, so state is settled before they run or checked
 * again after.
 */
#include "app/main/stage_target_positioned.h"

#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

#include "app/stage/core/projection_stage_drawing.h"
#include "app/training/active_target.h"
#include "app/training/distance_badge.h"
#include "app/training/hit_marker.h"

namespace tarvona {

namespace {

// The badge stands centred over the box, this far above it.
constexpr double badgeGap = 6;

// What the face widget takes only at construction. A difference here means a new face, while
// opacity and box are applied to the existing one.
bool sameFace(const StageTargetDisplay& a, const StageTargetDisplay& b) {
    return a.type == b.type && a.gong.inches == b.gong.inches && a.editable == b.editable;
}

// At opacity 0 the face is removed altogether, not kept as a transparent widget.
bool drawsFace(const StageTargetDisplay& display) {
    return display.faceOpacity > 0 && (display.type.kind != TargetKind::photoZone || display.editable);
}

QRectF boxRect(const Rect& box) { return {box.left, box.top, box.width(), box.height()}; }

// The rounded frame of an editable target's box; it takes no input.
class EditFrame : public QWidget {
public:
    explicit EditFrame(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void setSelected(bool selected) {
        if (selected == _selected) return;
        _selected = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double width = _selected ? 2 : 1;
        painter.setPen(QPen(QColor::fromRgba(_selected ? 0xFFD4A23E : 0x8891A3AD), width));
        painter.setBrush(Qt::NoBrush);
        // The pen straddles its path, so insetting by half its width keeps the stroke inside the
        // widget: 1 pixel for the selected width of 2.
        const double inset = width / 2;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 6, 6);
    }

private:
    bool _selected = false;
};

// One resize handle of a selected photo zone, drawn; its layer routes the mouse.
class ResizeHandle : public QWidget {
public:
    explicit ResizeHandle(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(0xFF050B0F), 1.2));
        painter.setBrush(QColor::fromRgba(0xCCD4A23E));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), 7, 7);
    }
};

// The order must match the view's array of handles: the same index is used for both when handles
// are placed and when they are hit.
constexpr StageTargetPositioned::EditPart handleParts[] = {
    StageTargetPositioned::EditPart::leftHandle, StageTargetPositioned::EditPart::rightHandle,
    StageTargetPositioned::EditPart::topHandle, StageTargetPositioned::EditPart::bottomHandle};

PhotoZoneResizeEdge edgeOf(StageTargetPositioned::EditPart handle) {
    switch (handle) {
        case StageTargetPositioned::EditPart::leftHandle: return PhotoZoneResizeEdge::left;
        case StageTargetPositioned::EditPart::rightHandle: return PhotoZoneResizeEdge::right;
        case StageTargetPositioned::EditPart::topHandle: return PhotoZoneResizeEdge::top;
        // Stands for bottomHandle, but would also take none and box, so callers must pass handles
        // only.
        default: return PhotoZoneResizeEdge::bottom;
    }
}

}  // namespace

std::optional<QRect> widgetRect(const Rect& rect) {
    for (const double side : {rect.left, rect.top, rect.right, rect.bottom}) {
        // Checked before the conversion to whole pixels, since NaN, infinity or a huge value has
        // no usable int.
        if (!std::isfinite(side) || std::abs(side) > 1e6) return std::nullopt;
    }
    // Rounds outwards, so the result covers the whole rectangle: sides 10.4 and 20.2 become 10 and
    // 21.
    return QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)).toAlignedRect();
}

StageTargetPositioned::StageTargetPositioned(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Sharing the parent's origin and size lets boxes, mouse points and regions pass between layer
    // and view without conversion.
    if (parent) setGeometry(parent->rect());
}

void StageTargetPositioned::setDisplay(const StageTargetDisplay& display) {
    updateFace(display);
    updateHoles(display);
    updateBadge(display);
    updateEditing(display);
    // Stored last because updateFace compares the new display with the previous one held here.
    _display = display;
}

void StageTargetPositioned::updateEditing(const StageTargetDisplay& display) {
    const std::optional<QRect> box = widgetRect(display.box);
    // A box that cannot be placed removes the frame as well. Without a frame there are no handles
    // and editPartAt finds nothing, so the target cannot be grabbed.
    if (!display.editable || !box) {
        delete _frame;
        _frame = nullptr;
    } else {
        if (!_frame) {
            _frame = new EditFrame(this);
            _frame->lower();  // over the face, under the holes and the badge
            // Lowering the frame puts it beneath the face too, so the face has to go down again
            // after it. A face made later lowers itself in updateFace.
            if (_face) _face->lower();
            _frame->show();
        }
        static_cast<EditFrame*>(_frame)->setSelected(display.selected);
        _frame->setGeometry(*box);
    }
    const bool handles = _frame && display.selected && display.type.kind == TargetKind::photoZone;
    for (std::size_t n = 0; n < _handles.size(); ++n) {
        const std::optional<QRect> placed = widgetRect(handleRect(display.box, handleParts[n]));
        if (!handles || !placed) {
            delete _handles[n];
            _handles[n] = nullptr;
            continue;
        }
        if (!_handles[n]) {
            _handles[n] = new ResizeHandle(this);
            _handles[n]->show();
        }
        _handles[n]->setGeometry(*placed);
        // Raised on each update because holes and the badge may have been created or raised since
        // the handle was made.
        _handles[n]->raise();
    }
}

Rect StageTargetPositioned::handleRect(const Rect& box, EditPart handle) {
    const bool across = handle == EditPart::leftHandle || handle == EditPart::rightHandle;
    // The handle is centred on its edge, so half its thickness lies outside the box. For a box
    // from (100, 50) to (200, 150) the left handle spans 93 to 107 across and 77 to 123 down.
    const double halfWidth = (across ? handleThickness : handleLength) / 2;
    const double halfHeight = (across ? handleLength : handleThickness) / 2;
    Point centre = box.centre();
    if (handle == EditPart::leftHandle) centre.x = box.left;
    if (handle == EditPart::rightHandle) centre.x = box.right;
    if (handle == EditPart::topHandle) centre.y = box.top;
    if (handle == EditPart::bottomHandle) centre.y = box.bottom;
    return {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight};
}

StageTargetPositioned::EditPart StageTargetPositioned::editPartAt(QPointF point) const {
    if (!_frame) return EditPart::none;
    // Handles are tried before the box because they overlap it. Where handles of a small box
    // overlap each other, the earlier one in handleParts wins.
    for (std::size_t n = 0; n < _handles.size(); ++n) {
        if (_handles[n] && boxRect(handleRect(_display.box, handleParts[n])).contains(point)) return handleParts[n];
    }
    return boxRect(_display.box).contains(point) ? EditPart::box : EditPart::none;
}

QRegion StageTargetPositioned::drawnRegion() const {
    QRegion region;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden tells only whether the child itself was hidden, so the region is also right
        // while the stage around it is not yet on screen.
        if (!child->isHidden()) region += child->geometry();
    }
    return region;
}

Size StageTargetPositioned::stageSize() const { return {double(width()), double(height())}; }

void StageTargetPositioned::tap() {
    if (_display.editing.select) _display.editing.select(_display.index);
}

void StageTargetPositioned::panStart() {
    // Drops any movement left over from an earlier drag, which would otherwise count towards the
    // first distance step.
    _distanceDrag.reset();
    if (_display.editing.select) _display.editing.select(_display.index);
}

void StageTargetPositioned::panUpdate(EditPart part, QPointF movement, bool shiftHeld) {
    // Each operation rebuilds the stage, which hands this view the changed target.
    const StageTargetDisplay display = _display;
    // Refers into the local copy, so it stays valid when a callback replaces _display.
    const StageTargetInstance& target = display.target;
    const Size stage = stageSize();
    if (part == EditPart::box && !shiftHeld) {
        if (display.editing.move) {
            display.editing.move(display.index,
                                 draggedTargetCentre(target.position, {movement.x(), movement.y()}, stage));
        }
    } else if (part == EditPart::box) {
        // Only vertical movement counts. Each step is reported by its own call, and movement is
        // still collected when no callback is set.
        for (const int step : _distanceDrag.add(movement.y())) {
            if (display.editing.changeDistance) display.editing.changeDistance(display.index, step);
        }
    } else if (part != EditPart::none && display.editing.resize) {
        // The box's size at scale 1: a box 300 pixels wide at a width scale of 1.5 gives a unit of
        // 200.
        const Size unit{display.box.width() / target.widthScale, display.box.height() / target.heightScale};
        // The movement is the part since the last event, applied to the target as last displayed.
        // A drag therefore adds up only if each resize comes back as a new display.
        const PhotoZoneResize resized = _resizePhotoZone(target.position, target.widthScale, target.heightScale,
                                                         {movement.x(), movement.y()}, edgeOf(part), unit, stage);
        display.editing.resize(display.index, resized.centre, resized.widthScale, resized.heightScale);
    }
}

void StageTargetPositioned::panEnd() { _distanceDrag.reset(); }

void StageTargetPositioned::updateFace(const StageTargetDisplay& display) {
    const bool wanted = drawsFace(display);
    // Runs while _display is still the old one. Deleting the face also takes it out of the view's
    // children.
    if (_face && (!wanted || !sameFace(_display, display))) {
        delete _face;
        _face = nullptr;
    }
    if (!wanted) return;
    if (!_face) {
        _face = new ActiveTarget(true, display.type, display.gong, this);
        _face->lower();  // under the holes and the badge
        _face->show();
    }
    _face->setFaceOpacity(display.faceOpacity);
    _face->placeBox(boxRect(display.box));
}

void StageTargetPositioned::updateHoles(const StageTargetDisplay& display) {
    const double diameter = holeDiameter(display.target, display.box.width(), display.hitMarkerDiameter);
    // A marker gets its diameter at construction, so a new diameter replaces them all.
    if (diameter != _holeDiameter) {
        for (auto& [number, marker] : _holes) delete marker;
        _holes.clear();
        _holeDiameter = diameter;
    }
    std::map<int, HitMarker*> kept;
    for (const ShotRow& hole : display.holes) {
        // Hole positions are fractions of the box: with left 100, width 200 and localX 0.25 the
        // centre is at 150, and a 30-pixel marker spans 135 to 165.
        const double x = display.box.left + hole.localX * display.box.width();
        const double y = display.box.top + hole.localY * display.box.height();
        // Skipped before kept is touched, so that map never holds a null marker. A marker the shot
        // already had stays in _holes and is deleted below.
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        HitMarker*& marker = kept[hole.number];
        if (marker) continue;  // two rows of one shot number: one hole
        const auto existing = _holes.find(hole.number);
        if (existing != _holes.end()) {
            marker = existing->second;
            // Moves the marker from the old map to the new one. What remains in _holes after the
            // loop belongs to shots no longer shown.
            _holes.erase(existing);
        } else {
            marker = new HitMarker(diameter, this);
            marker->show();
        }
        marker->placeBox(QRectF(x - diameter / 2, y - diameter / 2, diameter, diameter));
    }
    for (auto& [number, marker] : _holes) delete marker;
    _holes = std::move(kept);
    if (_badge) _badge->raise();
}

void StageTargetPositioned::updateBadge(const StageTargetDisplay& display) {
    const bool wanted = display.distanceBadge && carriesDistanceBadge(display.type.kind);
    const QString text = QString::fromStdString(distanceBadgeText(display.distanceMeters));
    // The text is given at construction, so a changed text needs a new badge, whose width may
    // differ too.
    if (_badge && (!wanted || _badge->text() != text)) {
        delete _badge;
        _badge = nullptr;
    }
    if (!wanted) return;
    if (!_badge) {
        _badge = new DistanceBadge(text, this);
        _badge->show();
    }
    const double centre = (display.box.left + display.box.right) / 2;
    // Uses the badge's own size: for a box from 100 to 300 with its top at 200, a badge of 60 by
    // 20 goes to (170, 174).
    const QPointF at(centre - _badge->width() / 2.0, display.box.top - badgeGap - _badge->height());
    // Without a usable position the badge stays where it was.
    if (std::isfinite(at.x()) && std::isfinite(at.y()) && std::abs(at.x()) < 1e6 && std::abs(at.y()) < 1e6) {
        _badge->move(at.toPoint());
    }
    _badge->raise();
}

StageTargetLayer::StageTargetLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StageTargetLayer::setTargets(const std::vector<StageTargetDisplay>& displays, std::size_t targetCount) {
    // Views of targets that no longer exist go; the others are hidden unless drawn.
    for (auto it = _views.begin(); it != _views.end();) {
        if (it->first >= std::int64_t(targetCount)) {
            // If this view was being dragged, the QPointer in _pressed becomes null by itself and
            // the gesture can no longer reach it.
            delete it->second;
            it = _views.erase(it);
        } else {
            ++it;
        }
    }
    std::map<std::int64_t, const StageTargetDisplay*> drawn;
    // When an index occurs twice the later display wins. The pointers refer into displays and are
    // used only during this call.
    for (const StageTargetDisplay& display : displays) drawn[display.index] = &display;
    bool made = false;
    for (const auto& [index, display] : drawn) {
        StageTargetPositioned*& view = _views[index];
        if (!view) {
            view = new StageTargetPositioned(this);
            made = true;
        }
        view->setDisplay(*display);
        view->setVisible(true);
    }
    for (const auto& [index, view] : _views) {
        // Hidden views keep their widgets, so a target that returns need not be built again.
        if (!drawn.count(index)) view->setVisible(false);
    }
    if (made) {
        // A new child starts on top of its siblings. If target 1 appears when 0 and 2 exist,
        // raising all in ascending order puts it back between them.
        for (const auto& [index, view] : _views) view->raise();
    }
    // Comes last because the mask is computed from the geometry and visibility set above.
    updateMouseArea();
}

void StageTargetLayer::updateMouseArea() {
    QRegion area;
    for (const auto& [index, view] : _views) {
        if (!view->isHidden() && view->frame()) area += view->drawnRegion();
    }
    // Children outside a mask are cut off: the mask holds everything the views draw.
    setAttribute(Qt::WA_TransparentForMouseEvents, area.isEmpty());
    if (area.isEmpty()) {
        clearMask();
        // A layer that no longer takes the mouse will not see the release, so the gesture ends
        // here.
        endGesture();
    } else {
        // Qt delivers no mouse events outside the mask, which lets clicks beside the targets reach
        // the widgets below.
        setMask(area);
    }
}

void StageTargetLayer::mousePressEvent(QMouseEvent* event) {
    // A press of another button during a drag also ends that drag.
    endGesture();
    const QPointF at = event->position();
    // Highest index first, which is the topmost view.
    for (auto it = _views.rbegin(); it != _views.rend(); ++it) {
        StageTargetPositioned* view = it->second;
        if (view->isHidden()) continue;
        const StageTargetPositioned::EditPart part = view->editPartAt(at);
        if (part == StageTargetPositioned::EditPart::none) continue;
        // Another button on a target counts as a miss; it does not fall through to a view lying
        // beneath.
        if (event->button() != Qt::LeftButton) break;
        _pressed = view;
        _pressedPart = part;
        _pressedAt = _lastAt = at;
        event->accept();
        return;
    }
    event->ignore();
}

void StageTargetLayer::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressed) return event->ignore();
    const QPointF at = event->position();
    if (!_dragging) {
        const QPointF moved = at - _pressedAt;
        // _lastAt is left at the press until the threshold is passed. After a press at 10, a move
        // to 11 does nothing and a move to 13 delivers 3 pixels, not 2.
        if (std::hypot(moved.x(), moved.y()) < dragStartDistance) return;
        // Set before panStart, whose select callback can end the gesture. Set afterwards, it would
        // undo that reset.
        _dragging = true;
        _pressed->panStart();
    }
    // The drag counts from the press, so a step of 34 px needs 34 px of movement.
    const QPointF movement = at - _lastAt;
    _lastAt = at;
    // Checked again because panStart may have led to the view being deleted or the gesture ended.
    if (_pressed) _pressed->panUpdate(_pressedPart, movement, event->modifiers().testFlag(Qt::ShiftModifier));
}

void StageTargetLayer::mouseReleaseEvent(QMouseEvent* event) {
    if (!_pressed || event->button() != Qt::LeftButton) return event->ignore();
    // A press on a handle without a drag selects the target too.
    if (!_dragging) _pressed->tap();
    endGesture();
}

void StageTargetLayer::hideEvent(QHideEvent* event) {
    endGesture();
    QWidget::hideEvent(event);
}

// May be called at any time, also with no gesture under way. panEnd runs only for a drag that
// began and whose view still exists.
void StageTargetLayer::endGesture() {
    if (_pressed && _dragging) _pressed->panEnd();
    _pressed = nullptr;
    _pressedPart = StageTargetPositioned::EditPart::none;
    _dragging = false;
}

StageTargetPositioned* StageTargetLayer::viewOf(std::int64_t index) const {
    const auto found = _views.find(index);
    // A view kept hidden for later counts as not drawn.
    return found != _views.end() && !found->second->isHidden() ? found->second : nullptr;
}

std::vector<StageTargetPositioned*> StageTargetLayer::shownViews() const {
    std::vector<StageTargetPositioned*> shown;
    for (const auto& [index, view] : _views) {
        if (!view->isHidden()) shown.push_back(view);
    }
    return shown;
}

void StageTargetLayer::resizeEvent(QResizeEvent* event) {
    // Hidden views are resized too, so they fit the stage when shown again.
    for (const auto& [index, view] : _views) view->setGeometry(rect());
    QWidget::resizeEvent(event);
}

}  // namespace tarvona
