#pragma once

#include "app/stage/core/gong_definition.h"
#include "app/stage/core/target_type_definition.h"
#include "app/training/target_box_view.h"

namespace tarvona {

// The view of one stage target: the view of its type's kind, on a wooden stand
// when it is mounted and of a paper kind (ipsc, idpa, precisionRings, ts2,
// ts9Francuz), seen through the projection colour filter. Its box is the kind's
// natural box; a photo zone draws nothing and takes no room. Immutable: callers
// build a new one when the target changes.
class ActiveTarget : public TargetBoxView {
    Q_OBJECT
public:
    ActiveTarget(bool mounted, const TargetTypeDefinition& definition, const GongDefinition& gong,
                 QWidget* parent = nullptr);

    // Whether the kind is shown on a stand when its target is mounted.
    static bool standsOnStand(TargetKind kind);

    // The view of the kind, or nullptr for a photo zone.
    TargetBoxView* kindView() const { return _view; }
    // The kind's view draws the face.
    void setFaceOpacity(double opacity) override;

protected:
    void paintBox(QPainter&) const override {}
    void paintEvent(QPaintEvent*) override {}
    void boxChanged() override;

private:
    ActiveTarget(TargetBoxView* view, QWidget* parent);

    TargetBoxView* _view;
    QWidget* _palette = nullptr;
};

}  // namespace tarvona
