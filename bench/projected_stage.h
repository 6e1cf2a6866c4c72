#pragma once

// A projected training stage for the benchmarks of the stage picture: a dark
// 1920 × 1080 wall with ten targets of different kinds on it and one moving
// object, each seen through the projection colour filter, as the projection
// stage shows them.

#include <QPainter>
#include <QWidget>
#include <vector>

#include "app/stage/core/gong_definition.h"
#include "app/stage/core/moving_object_definition.h"
#include "app/stage/core/target_type_definition.h"
#include "app/training/active_target.h"
#include "app/training/moving_object.h"

namespace tarvona::bench {

class ProjectedStage : public QWidget {
public:
    explicit ProjectedStage(QWidget* parent = nullptr) : QWidget(parent) {
        resize(1920, 1080);
        const TargetKind kinds[] = {TargetKind::ipsc,       TargetKind::idpa,        TargetKind::precisionRings,
                                    TargetKind::ts2,        TargetKind::steel,       TargetKind::steelPlate,
                                    TargetKind::silhouette, TargetKind::noShoot,     TargetKind::vehicleFront,
                                    TargetKind::boarCutout};
        for (int i = 0; i < 10; ++i) {
            TargetTypeDefinition definition;
            definition.kind = kinds[i];
            auto* target = new ActiveTarget(i < 4, definition, GongDefinition{}, this);
            const QSizeF natural = target->naturalSize();
            const double left = 60 + (i % 5) * 370, top = i < 5 ? 80 : 560;
            target->placeBox(QRectF(QPointF(left, top), natural));
            targets.push_back(target);
        }
        const MovingObjectDefinition& person = movingObjectCatalogue().front();
        moving = new MovingObject(person, 18, {}, this);
        moveTo(0);
    }

    // Puts the moving object at step i of its walk across the wall.
    void moveTo(int step) {
        const MovingObjectDefinition& person = movingObjectCatalogue().front();
        moving->placeBox(QRectF(200 + 20 * (step % 60), 420, person.width, person.height));
    }

    std::vector<ActiveTarget*> targets;
    MovingObject* moving;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0x0A, 0x0E, 0x11));
    }
};

}  // namespace tarvona::bench
