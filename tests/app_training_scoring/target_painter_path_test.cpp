#include <gtest/gtest.h>

#include <QPainterPath>
#include <QTransform>

#include "app/stage/core/target_geometry.h"
#include "app/training/target_painter_path.h"

namespace tarvona {
namespace {

// The painters draw the faces from the same figures that score them, and both
// fill tests agree.
TEST(TargetPainterPath, FillsWhatScoringContains) {
    const TargetGeometry plate(PaperTargetStyle::plate);
    const TargetGeometry gong(PaperTargetStyle::gong, 10);
    const TargetGeometry idpa(PaperTargetStyle::idpa);
    const struct {
        TargetPath path;
        double width, height;
    } faces[] = {
        {TargetGeometry::ts9Body(), 1, 1},         {TargetGeometry::ts9Zero(), 1, 1},
        {TargetGeometry::ts9Five(), 1, 1},         {plate.outline(), 170, 250},
        {gong.outline(), 210, 290},                {idpa.outline(), 18.125, 30.75},
        {TargetGeometry(PaperTargetStyle::ipsc).scoringOutline(), 450, 570},
    };
    for (const auto& face : faces) {
        // Drawn at a projector's size, where the painter flattens its curves finely.
        const double scale = 1200 / face.height;
        const QPainterPath painted = QTransform::fromScale(scale, scale).map(targetPainterPath(face.path));
        int agreed = 0, inside = 0;
        for (int i = 0; i < 97; ++i) {
            for (int j = 0; j < 97; ++j) {
                const Point p{(i + 0.5) / 97 * face.width, (j + 0.5) / 97 * face.height};
                const bool scored = face.path.fillContains(p);
                inside += scored;
                agreed += scored == painted.contains(QPointF(p.x * scale, p.y * scale));
            }
        }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(agreed, 97 * 97);
    }
}

}  // namespace
}  // namespace tarvona
