#pragma once

#include <QWidget>
#include <cstdint>
#include <map>
#include <vector>

#include "app/main/core/gong_definition.h"
#include "app/main/core/shot_row.h"
#include "app/main/core/stage_target_instance.h"
#include "app/main/core/target_type_definition.h"
#include "app/training/core/plane_geometry.h"

namespace tarvona {

class ActiveTarget;
class DistanceBadge;
class HitMarker;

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
};

// One placed target of the projection stage: its face stretched over its box,
// a bullet hole for each of its hits at full opacity whatever the face's, and the
// distance badge above it. The view spans the whole stage and lets every mouse
// event through; a new display moves what it already has, so an unchanged face
// keeps its painted layer and a hole that was there stays. A photo zone has no
// face unless it is being edited. Main thread only.
class StageTargetPositioned : public QWidget {
    Q_OBJECT
public:
    explicit StageTargetPositioned(QWidget* parent = nullptr);

    void setDisplay(const StageTargetDisplay& display);
    const StageTargetDisplay& display() const { return _display; }

    // The face, nullptr when none is drawn (a photo zone outside the builder).
    ActiveTarget* face() const { return _face; }
    // The holes by shot number.
    const std::map<int, HitMarker*>& holes() const { return _holes; }
    DistanceBadge* badge() const { return _badge; }

private:
    void updateFace(const StageTargetDisplay& display);
    void updateHoles(const StageTargetDisplay& display);
    void updateBadge(const StageTargetDisplay& display);

    StageTargetDisplay _display;
    ActiveTarget* _face = nullptr;
    std::map<int, HitMarker*> _holes;
    double _holeDiameter = 0;
    DistanceBadge* _badge = nullptr;
};

// The placed targets of one layer of the stage, kept by target index: a build
// updates the views it already has in place, hides those it no longer draws and
// makes views only for targets it did not draw before, so that the faces are
// painted once. The views lie in index order, the lowest index at the bottom.
class StageTargetLayer : public QWidget {
    Q_OBJECT
public:
    explicit StageTargetLayer(QWidget* parent = nullptr);

    // displays in index order.
    void setTargets(const std::vector<StageTargetDisplay>& displays, std::size_t targetCount);
    // The shown view of target index, nullptr when that target is not drawn.
    StageTargetPositioned* viewOf(std::int64_t index) const;
    std::vector<StageTargetPositioned*> shownViews() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::map<std::int64_t, StageTargetPositioned*> _views;
};

}  // namespace tarvona
