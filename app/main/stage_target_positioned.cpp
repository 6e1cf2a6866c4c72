#include "app/main/stage_target_positioned.h"

#include <QResizeEvent>
#include <cmath>

#include "app/main/core/projection_stage_drawing.h"
#include "app/training/active_target.h"
#include "app/training/distance_badge.h"
#include "app/training/hit_marker.h"

namespace tarvona {

namespace {

// The badge stands with its left edge this far left of the box's centre and
// this far above the box.
constexpr double badgeLeftOfCentre = 54;
constexpr double badgeAboveBox = 34;

bool sameFace(const StageTargetDisplay& a, const StageTargetDisplay& b) {
    return a.type == b.type && a.gong.inches == b.gong.inches && a.editable == b.editable;
}

bool drawsFace(const StageTargetDisplay& display) {
    return display.faceOpacity > 0 && (display.type.kind != TargetKind::photoZone || display.editable);
}

QRectF boxRect(const Rect& box) { return {box.left, box.top, box.width(), box.height()}; }

}  // namespace

StageTargetPositioned::StageTargetPositioned(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (parent) setGeometry(parent->rect());
}

void StageTargetPositioned::setDisplay(const StageTargetDisplay& display) {
    updateFace(display);
    updateHoles(display);
    updateBadge(display);
    _display = display;
}

void StageTargetPositioned::updateFace(const StageTargetDisplay& display) {
    const bool wanted = drawsFace(display);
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
    if (diameter != _holeDiameter) {
        for (auto& [number, marker] : _holes) delete marker;
        _holes.clear();
        _holeDiameter = diameter;
    }
    std::map<int, HitMarker*> kept;
    for (const ShotRow& hole : display.holes) {
        const double x = display.box.left + hole.localX * display.box.width();
        const double y = display.box.top + hole.localY * display.box.height();
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        HitMarker*& marker = kept[hole.number];
        if (marker) continue;  // two rows of one shot number: one hole
        const auto existing = _holes.find(hole.number);
        if (existing != _holes.end()) {
            marker = existing->second;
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
    const QPointF at(centre - badgeLeftOfCentre, display.box.top - badgeAboveBox);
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
            delete it->second;
            it = _views.erase(it);
        } else {
            ++it;
        }
    }
    std::map<std::int64_t, const StageTargetDisplay*> drawn;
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
        if (!drawn.count(index)) view->setVisible(false);
    }
    if (made) {
        for (const auto& [index, view] : _views) view->raise();
    }
}

StageTargetPositioned* StageTargetLayer::viewOf(std::int64_t index) const {
    const auto found = _views.find(index);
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
    for (const auto& [index, view] : _views) view->setGeometry(rect());
    QWidget::resizeEvent(event);
}

}  // namespace tarvona
