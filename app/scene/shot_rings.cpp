/*
 * Draws shot effects as growing, fading rings whose look depends on nothing but the clock and the
 * style, so no animation state is kept.
 */
#include "app/scene/shot_rings.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/scene/arena_model.h"
#include "app/training/canvas_geometry.h"
#include "app/ui/canvas_style.h"

namespace tarvona {

void paintShotRings(QPainter& canvas, const std::vector<ArenaHitEffect>& effects, double clock,
                    const ShotRingStyle& style) {
    canvas.setBrush(Qt::NoBrush);
    for (const ArenaHitEffect& effect : effects) {
        const double age = clock - effect.at;
        // With lifetime 1, start radius 4 and growth 22, an age of 0.25 gives opacity 0.75 and
        // radius 9.5.
        const double opacity = std::clamp(1 - age / style.lifetime, 0.0, 1.0);
        if (!(opacity > 0) || !std::isfinite(effect.point.x) || !std::isfinite(effect.point.y)) continue;
        canvas.save();
        canvas.setOpacity(opacity);
        canvas.setPen(strokePen(effect.hit ? style.hitColour : style.missColour, style.strokeWidth));
        // An effect stamped later than the clock has a negative age; it shows at full opacity and
        // start radius instead of shrinking.
        const double radius = style.startRadius + style.growth * std::max(0.0, age);
        canvas.drawEllipse(toQPoint(effect.point), radius, radius);
        canvas.restore();
    }
}

}  // namespace tarvona
