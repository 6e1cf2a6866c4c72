// Writes the backdrops of the animated drills into images/, each 1920 × 1080 and
// opaque:
//   drill-biathlon-v1.png  a winter biathlon range: snow, spruce forest, the
//                          shooting mats in front; the board stands at the
//                          middle, its legs down to 0.68 of the height
//   drill-tunnel-v1.png    a long indoor range seen along its axis, vanishing
//                          towards the middle at 0.4 of the height, three lanes
//                          with their target tracks overhead
//   drill-command-v1.png   an autumn outdoor range: a berm behind six panel
//                          places (0.23, 0.445, 0.66 across; stands down to 0.84)
// Every picture is seen from the shooter's place and keeps to broad tones; the
// drill painters lay their boards, flags, snow and leaves over them. Nothing in
// them is strongly red, since the camera's detector looks for a red spot.

#include <cmath>
#include <functional>

#include "tools/assets/backdrop_drawing.h"

namespace {

using namespace tarvona::assets;

constexpr double W = backdropWidth;
constexpr double H = backdropHeight;

// ---- Winter biathlon range ----------------------------------------------------------

// A spruce with snow lying on the upper side of its tiers.
void snowySpruce(QPainter& p, QPointF base, double height, const QColor& needles) {
    spruce(p, base, height, needles, QColor(0x3A, 0x2E, 0x24));
    const double width = height * 0.36;
    p.setPen(Qt::NoPen);
    for (int tier = 0; tier < 4; ++tier) {
        const double top = base.y() - height * (1 - tier * 0.2);
        const double bottom = base.y() - height * (0.42 - tier * 0.1) + (tier == 3 ? height * 0.2 : 0);
        const double half = width / 2 * (0.45 + tier * 0.2);
        // Snow along the lower edge of each tier, heavier on the sunlit left.
        QPolygonF snow({QPointF(base.x() - half, bottom), QPointF(base.x() - half * 0.2, lerp(top, bottom, 0.8)),
                        QPointF(base.x() + half * 0.6, bottom - height * 0.01), QPointF(base.x() + half * 0.2, bottom + height * 0.012)});
        p.setBrush(QColor(0xE6, 0xEC, 0xF2, 170));
        p.drawPolygon(snow);
    }
}

void biathlonRange(QPainter& p) {
    const double horizon = 0.43 * H;
    verticalFill(p, QRectF(0, 0, W, horizon + 2), {{0, QColor(0x8C, 0xA2, 0xBA)}, {1, QColor(0xD6, 0xDE, 0xE6)}});
    mottle(p, QRectF(0, 0, W, horizon * 0.8), QColor(0xF2, 0xF4, 0xF8, 60), 30, 260, 2101, 0, 0.3);
    // The forest behind the range: hazy far ridge, then dark spruce with snow.
    treeLine(p, horizon + 10, 130, QColor(0x7A, 0x8A, 0x94), 2102, 50);
    Scatter random(2103);
    for (double x = -30; x < W + 30; x += random.between(26, 48)) {
        snowySpruce(p, QPointF(x, horizon + 40 + random.between(-6, 10)), random.between(150, 230), QColor(0x2C, 0x44, 0x3A));
    }
    // The snow field from the forest's edge to the shooter.
    const QRectF field(0, horizon + 30, W, H - horizon - 30);
    verticalFill(p, field, {{0, QColor(0xDC, 0xE2, 0xEA)}, {0.5, QColor(0xEE, 0xF1, 0xF5)}, {1, QColor(0xC6, 0xD0, 0xDC)}});
    mottle(p, field, QColor(0xA8, 0xB8, 0xCC, 46), 36, 180, 2104, 2, 0.18);
    mottle(p, field, QColor(0xFF, 0xFF, 0xFF, 70), 30, 160, 2105, 2, 0.18);
    // The low snow wall behind the target line, the calm backstop of the board.
    QPainterPath wall(QPointF(-20, 0.69 * H));
    wall.cubicTo(QPointF(200, 0.50 * H), QPointF(400, 0.48 * H), QPointF(W / 2, 0.48 * H));
    wall.cubicTo(QPointF(W - 400, 0.48 * H), QPointF(W - 200, 0.50 * H), QPointF(W + 20, 0.69 * H));
    wall.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(0.48 * H, 0.69 * H, {{0, QColor(0xF4, 0xF6, 0xF9)}, {1, QColor(0xC4, 0xCE, 0xDA)}}));
    p.drawPath(wall);
    // The trodden strip where the targets stand, blue in the shade of the wall.
    p.fillRect(QRectF(0, 0.67 * H, W, 0.03 * H), vertical(0.67 * H, 0.70 * H, {{0, QColor(0x9C, 0xAC, 0xC2, 120)}, {1, QColor(0x9C, 0xAC, 0xC2, 0)}}));
    // Ski tracks running from the mats towards the target line.
    for (const double towards : {0.28, 0.4, 0.6, 0.72}) {
        for (const double side : {-12.0, 12.0}) {
            line(p, QPointF(towards * W + side * 0.3, 0.71 * H), QPointF(lerp(0.5, towards, 1.6) * W + side * 3, 0.92 * H),
                 QColor(0xA6, 0xB4, 0xC6, 120), 2.5);
        }
    }
    // The shooting mats at the front, dark green rubber on the snow.
    for (int mat = 0; mat < 5; ++mat) {
        const double centre = (mat + 0.5) / 5 * W;
        const double farHalf = 46, nearHalf = 74, shift = (centre - W / 2) * 0.12;
        const QPolygonF shape({QPointF(centre - farHalf, 0.92 * H), QPointF(centre + farHalf, 0.92 * H),
                               QPointF(centre + nearHalf + shift, H + 10), QPointF(centre - nearHalf + shift, H + 10)});
        castShadow(p, QPointF(centre, 0.925 * H), 80, 10, 50);
        fillPolygon(p, shape, vertical(0.92 * H, H, {{0, QColor(0x4A, 0x5A, 0x54)}, {1, QColor(0x30, 0x3C, 0x38)}}));
        glow(p, QPointF(centre, 0.935 * H), 50, 8, QColor(0xF0, 0xF4, 0xF8, 110));
    }
    // Near spruces framing the range at both sides.
    snowySpruce(p, QPointF(60, 0.86 * H), 620, QColor(0x24, 0x3A, 0x30));
    snowySpruce(p, QPointF(W - 40, 0.88 * H), 680, QColor(0x22, 0x36, 0x2E));
}

// ---- Indoor tunnel range ------------------------------------------------------------

void tunnelRange(QPainter& p) {
    const QRectF back(W / 2 - 150, 0.4 * H - 90, 300, 170);
    const Space hall(QRectF(0, 0, W, H), back, 14);
    const QColor concrete(0x74, 0x76, 0x78);
    hall.paintShell(p, QColor(0x2A, 0x2C, 0x30), vertical(0, H, {{0, QColor(0x4C, 0x50, 0x54)}, {1, QColor(0x3A, 0x3C, 0x40)}}),
                    vertical(0, H, {{0, QColor(0x52, 0x56, 0x5A)}, {1, QColor(0x40, 0x42, 0x46)}}),
                    vertical(back.bottom(), H, {{0, concrete.darker(115)}, {1, concrete.darker(150)}}), QColor(0x4A, 0x48, 0x44));
    // Acoustic panels down both walls and baffles under the ceiling.
    wallPanels(p, hall, 0.0, 1.0, 12, 0.25, 0.9, QColor(0x44, 0x48, 0x4E), QColor(0x2A, 0x2C, 0x30));
    ceilingBaffles(p, hall, 0.05, 0.95, 10, QColor(0x30, 0x32, 0x36), 0.03);
    for (const double depth : {0.1, 0.3, 0.5, 0.7, 0.9}) ceilingLights(p, hall, depth, 3, QColor(0xF4, 0xF2, 0xE8), 0.18);
    // The light falling towards the far end, where the targets are.
    glow(p, QPointF(W / 2, back.center().y() + 40), 520, 260, QColor(0xE8, 0xE4, 0xD4, 50));
    bulletTrap(p, back, back.height() * 0.35, QColor(0x2C, 0x2A, 0x28));
    // Three lanes: their lines along the floor and the target tracks overhead.
    laneLines(p, hall, 3, 0.0, 1.0, QColor(0xC8, 0xC4, 0xB4, 170), 10);
    for (int lane = 0; lane < 3; ++lane) {
        const double across = (lane + 0.5) / 3;
        const QPointF nearEnd = lerp(hall.ceiling(across, 0.12), hall.floor(across, 0.12), 0.06);
        const QPointF farEnd = lerp(hall.ceiling(across, 1.0), hall.floor(across, 1.0), 0.06);
        line(p, nearEnd, farEnd, QColor(0x1C, 0x1E, 0x22), 14);
        line(p, nearEnd + QPointF(0, 6), farEnd + QPointF(0, 1), QColor(0x8A, 0x8E, 0x94), 3);
        // Hangers from the ceiling to the track.
        for (const double depth : {0.2, 0.4, 0.6, 0.8}) {
            const QPointF top = hall.ceiling(across, depth);
            line(p, top, lerp(top, hall.floor(across, depth), 0.06), QColor(0x24, 0x26, 0x2A), 4 * hall.frame(depth).width() / W + 1);
        }
    }
    // The firing line and the shooter's bench in front.
    floorLine(p, hall, 0.08, 0.01, QColor(0xD8, 0xC6, 0x5A, 200));
    const QRectF bench(0, 0.9 * H, W, 0.1 * H);
    p.fillRect(bench, vertical(bench.top(), bench.bottom(), {{0, QColor(0x6A, 0x5C, 0x4A)}, {0.08, QColor(0x52, 0x46, 0x38)}, {1, QColor(0x3A, 0x32, 0x28)}}));
    for (const double divider : {W / 3, 2 * W / 3}) {
        p.fillRect(QRectF(divider - 14, 0.55 * H, 28, 0.35 * H), vertical(0.55 * H, 0.9 * H, {{0, QColor(0x5A, 0x5E, 0x62)}, {1, QColor(0x3E, 0x42, 0x46)}}));
    }
}

// ---- Autumn command range -----------------------------------------------------------

void commandRange(QPainter& p) {
    const double crest = 0.3 * H, foot = 0.82 * H;
    cloudySky(p, crest + 10, 2301, 6, QColor(0x6A, 0x88, 0xAA), QColor(0xD8, 0xDA, 0xD4));
    // Autumn woods behind the berm: ochre crowns over olive ones.
    woodland(p, 0, W, crest + 20, 210, QColor(0x8E, 0x7A, 0x3C), 2302, 80);
    woodland(p, 0, W, crest + 20, 130, QColor(0x6E, 0x6C, 0x34), 2303, 60);
    backBerm(p, crest, foot, QColor(0x9E, 0x8A, 0x66), QColor(0x86, 0x84, 0x48), 2304);
    glow(p, QPointF(W * 0.3, crest + 120), W * 0.5, 220, QColor(0xFF, 0xEC, 0xC8, 30));
    // Faded grass of the range floor with fallen leaves lying in drifts.
    grassField(p, foot, QColor(0x6A, 0x6A, 0x3A), QColor(0x8A, 0x86, 0x52), 14);
    mottle(p, QRectF(0, foot, W, H - foot), QColor(0xB0, 0x8A, 0x3C, 60), 50, 90, 2306, 2, 0.25);
    mottle(p, QRectF(0, foot, W, H - foot), QColor(0x4A, 0x46, 0x24, 50), 40, 90, 2307, 2, 0.25);
    grassBlades(p, foot, H, 2600, 34, QColor(0x4E, 0x50, 0x26, 160), QColor(0xB4, 0xA8, 0x66, 130), 2308);
    // Soft shadows where the six stands stand.
    for (const double x : {0.23, 0.445, 0.66}) castShadow(p, QPointF(x * W + 30, 0.845 * H), 160, 12, 50);
    // Firs at the sides of the range, darker than the turned woods behind.
    Scatter random(2309);
    for (const double x : {-0.01, 0.05, 0.95, 1.01}) {
        spruce(p, QPointF(x * W, 0.86 * H + random.between(-8, 8)), random.between(560, 700), QColor(0x34, 0x44, 0x2C), QColor(0x3A, 0x2E, 0x24));
    }
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        return saveBackdrops(assets / "images", {
            {"drill-biathlon-v1.png", biathlonRange},
            {"drill-tunnel-v1.png", tunnelRange},
            {"drill-command-v1.png", commandRange},
        });
    });
}
