#include <QPainter>

#include "app/training/target_picture.h"
#include "tools/qt/scene_frame/scene_frames.h"

namespace tarvona {

const std::vector<SceneFrameEntry>& sceneFrames() {
    static const std::vector<SceneFrameEntry> table{
        {"clay", makeClayRangeFrame},
        {"sporting", makeSportingClaysFrame},
        {"precision", makePrecisionLabFrame},
        {"dynamic", makeDynamicSportFrame},
        {"qit99", makeQualificationBoardFrame},
    };
    return table;
}

void SceneFrame::paintBackdrop(QPainter& canvas, QSizeF size, const QImage& picture) const {
    const QRectF scene(QPointF(0, 0), size);
    if (picture.isNull()) {
        canvas.fillRect(scene, QColor(0x07, 0x0B, 0x0D));
        return;
    }
    drawPictureSmooth(canvas, picture, coveredPictureRect(picture.size(), scene));
}

}  // namespace tarvona
