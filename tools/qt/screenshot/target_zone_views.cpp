// The zone overlay of the custom target editor over a picture target.

#include <QPainter>

#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "app/training/target_picture.h"
#include "app/training/target_zone_painter.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

CustomTargetZone zone(const char* name, CustomZoneShape shape, Rect bounds, CustomZoneRole role,
                      std::vector<Point> vertices = {}) {
    CustomTargetZone z;
    z.name = name;
    z.shape = shape;
    z.bounds = shape == CustomZoneShape::polygon ? CustomTargetZone::polygonBounds(vertices) : bounds;
    z.role = role;
    z.vertices = std::move(vertices);
    return z;
}

// The editor's drawing area: the picture stretched to fill it, the zones over it.
class ZoneEditorArea : public QWidget {
public:
    ZoneEditorArea(QImage picture, TargetZonePainter zones) : _picture(std::move(picture)), _zones(std::move(zones)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        canvas.fillRect(rect(), QColor(0x1B, 0x21, 0x24));
        const QSize area = size() * 0.86;
        const QRect box(QPoint((width() - area.width()) / 2, (height() - area.height()) / 2), area);
        canvas.setRenderHint(QPainter::SmoothPixmapTransform);
        canvas.drawImage(box, _picture);
        canvas.translate(box.topLeft());
        _zones.paint(canvas, QSizeF(box.size()));
    }

private:
    QImage _picture;
    TargetZonePainter _zones;
};

const ScreenshotRegistrar targetZonesView(
    ScreenshotKind::view, "target-zones",
    "the zones of a picture target as the zone editor draws them: five stored zones, one being edited, one being "
    "dragged out and a polygon being placed",
    [](ScreenshotContext& context) {
        const QImage picture = assetPicture("assets/images/targets/human-threat.png");
        if (picture.isNull()) throw ScreenshotFailure("the target picture cannot be read");
        TargetZonePainter zones;
        zones.zones = {
            zone("Głowa A", CustomZoneShape::ellipse, {0.40, 0.06, 0.60, 0.24}, CustomZoneRole::score),
            zone("Tułów A", CustomZoneShape::rectangle, {0.36, 0.30, 0.64, 0.58}, CustomZoneRole::score),
            zone("Tułów C", CustomZoneShape::rectangle, {0.26, 0.26, 0.74, 0.80}, CustomZoneRole::score),
            zone("Dłonie", CustomZoneShape::polygon, {}, CustomZoneRole::noShoot,
                 {{0.43, 0.35}, {0.57, 0.35}, {0.55, 0.42}, {0.45, 0.42}}),
            zone("Osłona", CustomZoneShape::rectangle, {0.02, 0.70, 0.30, 0.98}, CustomZoneRole::obstacle),
        };
        zones.selectedIndex = 1;
        zones.dragZone = zone("Nowa strefa", CustomZoneShape::rectangle, {0.62, 0.62, 0.86, 0.78},
                              CustomZoneRole::score);
        zones.polygonPoints = {{0.08, 0.30}, {0.20, 0.26}, {0.22, 0.44}};
        context.root.routes()->push(new ZoneEditorArea(picture, std::move(zones)));
    });

}  // namespace
}  // namespace tarvona
