// Writes the thirteen stage backgrounds of images/: ranges, halls, forest, street,
// car park and shoot house, 1920 × 1080 and opaque. Targets stand over the middle
// band of the picture (0.45 to 0.72 of its height, nature targets lower), so each
// scene gives that band a calm backstop (wall, berm, tree line) with a floor below
// it, and keeps what matters near the centre, since the stage covers its box and
// crops the sides or the top and bottom. The pictures are shown dimmed and through
// a colour filter and watched by a camera that looks for a red spot: broad tones
// and perspective, no fine detail and nothing strongly red.

#include <tuple>

#include "tools/assets/backdrop_drawing.h"

namespace {

using namespace tarvona::assets;

constexpr double W = backdropWidth;
constexpr double H = backdropHeight;

// ---- The thirteen scenes ----------------------------------------------------

// A dark indoor hall: black ceiling with baffles and a few cool lamps, acoustic
// panels along the walls, a dimly lit rubber-faced back wall over a dark floor.
void rangeArena(QPainter& p) {
    const Space s(QRectF(-420, -260, W + 840, H + 420), QRectF(470, 300, 980, 500), 7);
    s.paintShell(p, QColor(0x0E, 0x11, 0x14), vertical(0, H, {{0, QColor(0x1E, 0x23, 0x28)}, {1, QColor(0x14, 0x17, 0x1B)}}),
                 vertical(0, H, {{0, QColor(0x1C, 0x21, 0x26)}, {1, QColor(0x12, 0x15, 0x19)}}),
                 vertical(800, H, {{0, QColor(0x2A, 0x2D, 0x30)}, {1, QColor(0x16, 0x18, 0x1A)}}),
                 vertical(300, 800, {{0, QColor(0x2C, 0x33, 0x3A)}, {1, QColor(0x22, 0x28, 0x2E)}}));
    wallPanels(p, s, 0.05, 1, 9, 0.08, 0.9, QColor(0x23, 0x28, 0x2E), QColor(0x0C, 0x0E, 0x10));
    // Light washing the back wall from lamps above the lanes.
    glow(p, QPointF(W / 2, 470), 620, 260, QColor(0x8C, 0xA0, 0xB4, 60));
    bulletTrap(p, s.back(), 70, QColor(0x1A, 0x1D, 0x20));
    p.fillRect(QRectF(s.back().left(), s.back().top(), s.back().width(), 14), QColor(0x3A, 0x42, 0x4A));
    ceilingBaffles(p, s, 0.08, 0.9, 8, QColor(0x1B, 0x1F, 0x24), 0.06);
    for (double d : {0.2, 0.45, 0.7}) ceilingLights(p, s, d, 3, QColor(0xD8, 0xE6, 0xF0), 0.2);
    laneLines(p, s, 5, 0.0, 1.0, QColor(0x3A, 0x3E, 0x42), 8);
    floorLine(p, s, 0.08, 0.02, QColor(0xC8, 0xA8, 0x3C));
    // A pool of light on the floor near the back.
    glow(p, s.floor(0.5, 0.8), 420, 60, QColor(0x90, 0xA0, 0xAA, 40));
}

// A bright concrete hall: formwork panels on light grey walls, strip lights,
// a smooth pale floor and a sand-coloured trap at the back.
void concreteHall(QPainter& p) {
    const Space s(QRectF(-380, -240, W + 760, H + 400), QRectF(440, 290, 1040, 510), 6);
    const QColor concrete(0x9C, 0x9E, 0x9C);
    s.paintShell(p, vertical(0, 300, {{0, QColor(0x70, 0x73, 0x74)}, {1, QColor(0x8E, 0x91, 0x92)}}),
                 vertical(0, H, {{0, concrete.lighter(105)}, {1, concrete.darker(115)}}),
                 vertical(0, H, {{0, concrete}, {1, concrete.darker(125)}}),
                 vertical(800, H, {{0, QColor(0xA6, 0xA6, 0xA2)}, {1, QColor(0x80, 0x80, 0x7C)}}),
                 vertical(290, 800, {{0, QColor(0xB4, 0xB6, 0xB4)}, {1, QColor(0xA0, 0xA2, 0xA0)}}));
    wallPanels(p, s, 0.0, 1, 7, 0.0, 1.0, QColor(0, 0, 0, 0), QColor(0x70, 0x72, 0x72));
    for (bool right : {false, true}) {
        for (double h : {0.33, 0.66}) line(p, s.wall(right, h, 0), s.wall(right, h, 1), QColor(0x7C, 0x7E, 0x7E), 3);
    }
    // Formwork seams and tie holes on the back wall.
    const QRectF b = s.back();
    for (int i = 1; i < 5; ++i) line(p, QPointF(b.left() + b.width() * i / 5, b.top()), QPointF(b.left() + b.width() * i / 5, b.bottom() - 90), QColor(0x92, 0x94, 0x92), 2);
    line(p, QPointF(b.left(), b.top() + b.height() * 0.4), QPointF(b.right(), b.top() + b.height() * 0.4), QColor(0x92, 0x94, 0x92), 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x86, 0x88, 0x86));
    for (int i = 0; i < 5; ++i) {
        for (double row : {0.18, 0.62}) p.drawEllipse(QPointF(b.left() + b.width() * (i + 0.5) / 5, b.top() + b.height() * row), 3, 3);
    }
    bulletTrap(p, b, 90, QColor(0x8A, 0x7C, 0x62));
    for (double d : {0.1, 0.3, 0.5, 0.7, 0.88}) ceilingLights(p, s, d, 2, QColor(0xF6, 0xF8, 0xF8), 0.35);
    laneLines(p, s, 4, 0.0, 1.0, QColor(0xC2, 0xC2, 0xBC), 10);
    floorLine(p, s, 0.1, 0.02, QColor(0x3C, 0x5A, 0x8C));
    glow(p, QPointF(W / 2, 560), 700, 300, QColor(255, 255, 250, 40));
}

// An outdoor sport range: sky, a tree line behind a long earth berm, target
// stands at its foot and mown grass with distance marks running towards it.
void outdoorRange(QPainter& p) {
    const double horizon = 470;
    sky(p, horizon, QColor(0x5E, 0x8E, 0xC0), QColor(0xC4, 0xD6, 0xE4), 11, 7);
    treeLine(p, horizon - 10, 170, QColor(0x3C, 0x5A, 0x3A), 12, 60);
    berm(p, -40, W + 40, 400, 660, QColor(0x9E, 0x8A, 0x66), QColor(0x5E, 0x7E, 0x44));
    grassField(p, 650, QColor(0x4E, 0x74, 0x34), QColor(0x6E, 0x88, 0x48), 26);
    p.fillRect(QRectF(0, 646, W, 8), QColor(0x6A, 0x5C, 0x44));
    for (int i = 0; i < 9; ++i) stand(p, QPointF(W * (i + 0.5) / 9, 656), 80, QColor(0x8C, 0x74, 0x52));
    // Distance marker boards along the left and right.
    const QPointF vanish(W / 2, 420);
    for (double t : {0.22, 0.45, 0.7}) {
        for (double side : {-1.0, 1.0}) {
            const QPointF base = lerp(vanish, QPointF(W / 2 + side * W * 0.9, H + 60), t * 0.7 + 0.3);
            const double size = 26 + 70 * t;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x50, 0x44, 0x34));
            p.drawRect(QRectF(base.x() - size * 0.05, base.y() - size, size * 0.1, size));
            p.setBrush(QColor(0xE8, 0xE4, 0xD8));
            p.drawRect(QRectF(base.x() - size * 0.4, base.y() - size * 1.5, size * 0.8, size * 0.55));
        }
    }
    // The firing line rail at the front.
    p.fillRect(QRectF(0, 1010, W, 24), QColor(0x6E, 0x56, 0x3A));
    p.fillRect(QRectF(0, 1034, W, 46), QColor(0x4E, 0x42, 0x32));
}

// Forest terrain: pine trunks at many depths, hazier far away, a path winding
// into the wood and ferns on the floor.
void forestTraining(QPainter& p) {
    verticalFill(p, QRectF(0, 0, W, H), {{0, QColor(0xA8, 0xC0, 0xB4)}, {0.45, QColor(0x6E, 0x86, 0x6C)}, {1, QColor(0x3A, 0x44, 0x2C)}});
    treeLine(p, 560, 260, QColor(0x5C, 0x74, 0x5E), 21, 80);
    verticalFill(p, QRectF(0, 540, W, H - 540), {{0, QColor(0x6A, 0x6E, 0x48)}, {0.4, QColor(0x52, 0x58, 0x36)}, {1, QColor(0x34, 0x38, 0x22)}});
    // The path.
    QPainterPath path;
    path.moveTo(W * 0.44, 548);
    path.cubicTo(W * 0.52, 600, W * 0.36, 700, W * 0.42, 820);
    path.cubicTo(W * 0.46, 920, W * 0.3, 1000, W * 0.22, H);
    path.lineTo(W * 0.62, H);
    path.cubicTo(W * 0.62, 960, W * 0.58, 880, W * 0.5, 800);
    path.cubicTo(W * 0.46, 700, W * 0.58, 610, W * 0.47, 548);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(548, H, {{0, QColor(0x8C, 0x82, 0x62)}, {1, QColor(0x6A, 0x5C, 0x42)}}));
    p.drawPath(path);
    Scatter random(23);
    // Rows of trees from far to near: each nearer row darker, larger and lower.
    const int rows = 5;
    for (int row = 0; row < rows; ++row) {
        const double t = double(row) / (rows - 1);
        const double ground = lerp(575, 1120, t * t);
        const double height = lerp(230, 1500, t * t);
        const QColor needles = mix(QColor(0x62, 0x7A, 0x62), QColor(0x1E, 0x2E, 0x1C), t);
        const QColor bark = mix(QColor(0x70, 0x74, 0x68), QColor(0x3A, 0x2C, 0x22), t);
        const int count = 14 - row * 2;
        for (int i = 0; i < count; ++i) {
            double x = W * (i + random.between(0.1, 0.9)) / count;
            // Keep the far end of the path and the middle of the picture open.
            if (row >= 2 && std::abs(x - W * 0.5) < W * (0.16 + 0.05 * row)) x += (x < W * 0.5 ? -1 : 1) * W * 0.2;
            pine(p, QPointF(x, ground + random.between(-10, 10) * (1 + t)), height * random.between(0.85, 1.1), needles,
                 bark, random);
        }
        for (int i = 0; i < count + 2 && row >= 1; ++i) {
            bush(p, QPointF(random.between(0, W), ground + 6), lerp(30, 160, t * t),
                 mix(QColor(0x6C, 0x80, 0x4E), QColor(0x2A, 0x3C, 0x1E), t), random);
        }
    }
    // Sunlight falling through the crowns.
    glow(p, QPointF(W * 0.55, 420), 520, 300, QColor(0xF4, 0xF0, 0xD0, 46));
}

// An urban lane: a street between two rows of houses, ending at the facade of
// a building across it, with a sidewalk, kerbs and street lamps.
void cityTraining(QPainter& p) {
    const Space s(QRectF(-900, -300, W + 1800, H + 360), QRectF(560, 210, 800, 600), 5);
    sky(p, 600, QColor(0x8A, 0xA4, 0xBC), QColor(0xCC, 0xD4, 0xD8), 31, 4);
    // The facade closing the street: plaster with two rows of windows and a gate.
    const QRectF facade(300, 250, 1320, 560);
    p.fillRect(facade, vertical(facade.top(), facade.bottom(), {{0, QColor(0xB6, 0xAA, 0x94)}, {1, QColor(0x92, 0x88, 0x76)}}));
    p.fillRect(QRectF(facade.left() - 20, facade.top() - 24, facade.width() + 40, 24), QColor(0x5E, 0x5A, 0x56));
    p.setPen(Qt::NoPen);
    for (int col = 0; col < 8; ++col) {
        const double x = facade.left() + 60 + col * (facade.width() - 120) / 7.0;
        if (col == 3 || col == 4) continue;
        p.setBrush(QColor(0x3E, 0x48, 0x52));
        p.drawRect(QRectF(x - 36, facade.top() + 40, 72, 110));
        p.setBrush(QColor(0xD8, 0xD2, 0xC4));
        p.drawRect(QRectF(x - 42, facade.top() + 150, 84, 8));
    }
    p.setBrush(QColor(0x4A, 0x46, 0x40));
    p.drawRect(QRectF(W / 2 - 110, facade.top() + 60, 220, 100));
    // Ground floor: a wall with a closed gate, calm behind the targets.
    p.fillRect(QRectF(facade.left(), facade.top() + 220, facade.width(), facade.height() - 220),
               vertical(facade.top() + 220, facade.bottom(), {{0, QColor(0x8E, 0x86, 0x78)}, {1, QColor(0x70, 0x6A, 0x60)}}));
    p.fillRect(QRectF(W / 2 - 150, facade.top() + 330, 300, facade.height() - 330), QColor(0x4C, 0x52, 0x56));
    for (int i = 1; i < 6; ++i) line(p, QPointF(W / 2 - 150 + i * 50, facade.top() + 330), QPointF(W / 2 - 150 + i * 50, facade.bottom()), QColor(0x3E, 0x44, 0x48), 3);
    // The two rows of houses running towards it.
    const QColor houses[] = {QColor(0x7E, 0x84, 0x8C), QColor(0xA0, 0x94, 0x7C), QColor(0x8C, 0x92, 0x7E), QColor(0x9A, 0x8E, 0x84)};
    for (bool right : {false, true}) {
        for (int i = 0; i < 4; ++i) {
            const double d0 = i * 0.25, d1 = (i + 1) * 0.25;
            fillPolygon(p, s.wallPatch(right, 0, 1.15 - 0.05 * i, d0, d1), houses[(i + right) % 4]);
            for (double floorHigh : {0.35, 0.62, 0.88}) {
                for (double w = 0.2; w < 0.9; w += 0.35) {
                    const double wd0 = lerp(d0, d1, w), wd1 = lerp(d0, d1, w + 0.18);
                    fillPolygon(p, s.wallPatch(right, floorHigh - 0.12, floorHigh, wd0, wd1), QColor(0x34, 0x3C, 0x46));
                }
            }
            line(p, s.wall(right, 0, d1), s.wall(right, 1.1 - 0.05 * i, d1), QColor(0x4A, 0x4A, 0x4A), 4);
        }
    }
    // Street and sidewalks.
    fillPolygon(p, s.floorPatch(0.22, 0.78, 0, 1), vertical(800, H, {{0, QColor(0x5A, 0x5C, 0x5E)}, {1, QColor(0x3A, 0x3C, 0x3E)}}));
    fillPolygon(p, s.floorPatch(0, 0.22, 0, 1), QColor(0x8A, 0x88, 0x82));
    fillPolygon(p, s.floorPatch(0.78, 1, 0, 1), QColor(0x8A, 0x88, 0x82));
    fillPolygon(p, s.floorPatch(0.21, 0.225, 0, 1), QColor(0xA8, 0xA6, 0xA0));
    fillPolygon(p, s.floorPatch(0.775, 0.79, 0, 1), QColor(0xA8, 0xA6, 0xA0));
    for (int i = 0; i < 8; ++i) fillPolygon(p, s.floorPatch(0.495, 0.505, i * 0.125, i * 0.125 + 0.06), QColor(0xD8, 0xD8, 0xD0));
    // Street lamps on the sidewalks.
    for (double d : {0.15, 0.55}) {
        for (bool right : {false, true}) {
            const QPointF base = s.floor(right ? 0.86 : 0.14, d);
            const double h = s.frame(d).height() * 0.55;
            line(p, base, base - QPointF(0, h), QColor(0x2C, 0x30, 0x34), std::max(3.0, h * 0.02));
            const QPointF head = base - QPointF(right ? h * 0.12 : -h * 0.12, h);
            line(p, base - QPointF(0, h), head, QColor(0x2C, 0x30, 0x34), std::max(3.0, h * 0.015));
            glow(p, head + QPointF(0, h * 0.02), h * 0.06, h * 0.03, QColor(0xF0, 0xEC, 0xD8, 200));
        }
    }
}

// A car: a side or rear view drawn as body, cabin and wheels.
void car(QPainter& p, QPointF base, double width, const QColor& paint, bool rear) {
    const double h = width * (rear ? 0.62 : 0.36);
    p.setPen(Qt::NoPen);
    if (rear) {
        const QRectF body(base.x() - width / 2, base.y() - h * 0.62, width, h * 0.5);
        p.setBrush(QColor(0x10, 0x10, 0x12));
        p.drawRoundedRect(QRectF(body.left() + width * 0.06, base.y() - h * 0.16, width * 0.16, h * 0.16), 4, 4);
        p.drawRoundedRect(QRectF(body.right() - width * 0.22, base.y() - h * 0.16, width * 0.16, h * 0.16), 4, 4);
        p.setBrush(vertical(body.top(), body.bottom(), {{0, paint.lighter(120)}, {1, paint.darker(130)}}));
        p.drawRoundedRect(body, width * 0.06, width * 0.06);
        QPolygonF cabin({QPointF(body.left() + width * 0.1, body.top()), QPointF(body.right() - width * 0.1, body.top()),
                         QPointF(body.right() - width * 0.18, base.y() - h), QPointF(body.left() + width * 0.18, base.y() - h)});
        fillPolygon(p, cabin, paint.darker(110));
        const QRectF glass(body.left() + width * 0.2, base.y() - h * 0.94, width * 0.6, h * 0.26);
        p.setBrush(QColor(0x2A, 0x34, 0x3E));
        p.drawRect(glass);
        // Plate and amber lamps.
        p.setBrush(QColor(0xD8, 0xD8, 0xD0));
        p.drawRect(QRectF(base.x() - width * 0.12, body.top() + h * 0.24, width * 0.24, h * 0.09));
        p.setBrush(QColor(0xB0, 0x8A, 0x40));
        p.drawRect(QRectF(body.left() + width * 0.03, body.top() + h * 0.06, width * 0.12, h * 0.08));
        p.drawRect(QRectF(body.right() - width * 0.15, body.top() + h * 0.06, width * 0.12, h * 0.08));
        return;
    }
    const QRectF body(base.x() - width / 2, base.y() - h * 0.78, width, h * 0.5);
    p.setBrush(vertical(body.top(), body.bottom(), {{0, paint.lighter(120)}, {1, paint.darker(130)}}));
    p.drawRoundedRect(body, h * 0.12, h * 0.12);
    QPolygonF cabin({QPointF(body.left() + width * 0.2, body.top()), QPointF(body.right() - width * 0.12, body.top()),
                     QPointF(body.right() - width * 0.28, base.y() - h * 1.12), QPointF(body.left() + width * 0.32, base.y() - h * 1.12)});
    fillPolygon(p, cabin, paint.darker(105));
    p.setBrush(QColor(0x2A, 0x34, 0x3E));
    p.drawPolygon(QPolygonF({QPointF(body.left() + width * 0.27, body.top() - 2), QPointF(body.right() - width * 0.18, body.top() - 2),
                             QPointF(body.right() - width * 0.3, base.y() - h * 1.06), QPointF(body.left() + width * 0.35, base.y() - h * 1.06)}));
    p.setBrush(QColor(0x12, 0x12, 0x14));
    for (double at : {0.2, 0.8}) p.drawEllipse(QPointF(body.left() + width * at, base.y() - h * 0.16), h * 0.17, h * 0.17);
}

// An underground car park: a low concrete ceiling with lamps, pillars with
// striped feet, parked cars along both sides and painted bays on the floor.
void parkingTraining(QPainter& p) {
    const Space s(QRectF(-600, -200, W + 1200, H + 380), QRectF(430, 330, 1060, 440), 7);
    s.paintShell(p, vertical(0, 330, {{0, QColor(0x5A, 0x5C, 0x5C)}, {1, QColor(0x78, 0x7A, 0x7A)}}),
                 vertical(0, H, {{0, QColor(0x76, 0x78, 0x78)}, {1, QColor(0x5A, 0x5C, 0x5C)}}),
                 vertical(0, H, {{0, QColor(0x76, 0x78, 0x78)}, {1, QColor(0x5A, 0x5C, 0x5C)}}),
                 vertical(770, H, {{0, QColor(0x5E, 0x60, 0x62)}, {1, QColor(0x3E, 0x40, 0x42)}}),
                 vertical(330, 770, {{0, QColor(0x8E, 0x90, 0x8E)}, {1, QColor(0x7A, 0x7C, 0x7A)}}));
    // The back wall: a painted band and an exit sign in green.
    const QRectF b = s.back();
    p.fillRect(QRectF(b.left(), b.top() + b.height() * 0.55, b.width(), b.height() * 0.45), QColor(0x6C, 0x70, 0x72));
    p.fillRect(QRectF(b.left(), b.top() + b.height() * 0.52, b.width(), 10), QColor(0x3C, 0x6A, 0x9A));
    p.fillRect(QRectF(b.right() - 170, b.top() + 30, 120, 48), QColor(0x2E, 0x8A, 0x52));
    p.fillRect(QRectF(b.right() - 156, b.top() + 44, 40, 20), QColor(0xE8, 0xF4, 0xEC));
    // Ceiling beams and lamps.
    for (int i = 0; i < 7; ++i) {
        const double d = i / 7.0 + 0.05;
        fillPolygon(p, s.ceilingPatch(0, 1, d, d + 0.03), QColor(0x48, 0x4A, 0x4A));
    }
    for (double d : {0.12, 0.33, 0.55, 0.78}) ceilingLights(p, s, d, 2, QColor(0xF2, 0xF6, 0xF4), 0.3);
    // Bays: white lines on the floor at both sides, with the cars in them.
    for (int i = 0; i <= 6; ++i) {
        const double d = i / 6.0 * 0.9;
        fillPolygon(p, QPolygonF({s.floor(0, d), s.floor(0.3, d), s.floor(0.3, d + 0.006), s.floor(0, d + 0.006)}), QColor(0xD4, 0xD6, 0xD4));
        fillPolygon(p, QPolygonF({s.floor(0.7, d), s.floor(1, d), s.floor(1, d + 0.006), s.floor(0.7, d + 0.006)}), QColor(0xD4, 0xD6, 0xD4));
    }
    fillPolygon(p, s.floorPatch(0.3, 0.31, 0, 1), QColor(0xD4, 0xD6, 0xD4));
    fillPolygon(p, s.floorPatch(0.69, 0.7, 0, 1), QColor(0xD4, 0xD6, 0xD4));
    const QColor paints[] = {QColor(0x3A, 0x4E, 0x6E), QColor(0xC8, 0xCA, 0xC8), QColor(0x24, 0x26, 0x28), QColor(0x6E, 0x74, 0x7A), QColor(0x4A, 0x5E, 0x4A)};
    for (int i = 5; i >= 0; --i) {
        const double d = (i + 0.5) / 6.0 * 0.9;
        const double width = s.frame(d).width() * 0.22;
        if (i != 2) car(p, s.floor(0.15, d), width, paints[i % 5], true);
        if (i != 4) car(p, s.floor(0.85, d), width, paints[(i + 2) % 5], true);
    }
    // Pillars between the bays and the driving lane, striped yellow and black at the foot.
    for (int i = 5; i >= 1; --i) {
        const double d = i / 6.0 * 0.9 + 0.02;
        for (double across : {0.3, 0.7}) {
            const QRectF pillar = s.upright(across - 0.02, across + 0.02, 1, d);
            QLinearGradient shade(pillar.left(), 0, pillar.right(), 0);
            shade.setColorAt(0, QColor(0xA0, 0xA2, 0xA0));
            shade.setColorAt(1, QColor(0x70, 0x72, 0x70));
            p.fillRect(pillar, shade);
            const double foot = pillar.height() * 0.16;
            const QRectF band(pillar.left(), pillar.bottom() - foot, pillar.width(), foot);
            p.fillRect(band, QColor(0xD8, 0xB0, 0x30));
            p.save();
            p.setClipRect(band);
            for (double y = band.top() - band.width(); y < band.bottom(); y += foot / 2) {
                fillPolygon(p, QPolygonF({QPointF(band.left(), y), QPointF(band.right(), y + band.width() * 0.6),
                                          QPointF(band.right(), y + band.width() * 0.6 + foot / 4), QPointF(band.left(), y + foot / 4)}),
                            QColor(0x1E, 0x1E, 0x1E));
            }
            p.restore();
        }
    }
    // A direction arrow in the driving lane.
    fillPolygon(p, QPolygonF({s.floor(0.49, 0.12), s.floor(0.51, 0.12), s.floor(0.51, 0.3), s.floor(0.535, 0.3), s.floor(0.5, 0.4),
                              s.floor(0.465, 0.3), s.floor(0.49, 0.3)}), QColor(0xD4, 0xD6, 0xD4));
}

// An outdoor sport bay: high earth berms on three sides, a gravel floor,
// wooden target stands and a fault line.
void sportRange(QPainter& p) {
    const double horizon = 430;
    sky(p, horizon + 40, QColor(0x4C, 0x82, 0xC0), QColor(0xB8, 0xD0, 0xE4), 41, 6);
    treeLine(p, horizon + 20, 130, QColor(0x46, 0x64, 0x40), 42, 55);
    const QColor face(0xA2, 0x8E, 0x6A), grass(0x5C, 0x7C, 0x42);
    p.fillRect(QRectF(0, horizon + 10, W, H - horizon - 10), face.darker(130));
    // Side berms running from the front to the back berm.
    for (bool right : {false, true}) {
        const double sgn = right ? -1 : 1;
        const double edge = right ? W : 0;
        QPolygonF side({QPointF(edge, 120), QPointF(edge + sgn * 500, 420), QPointF(edge + sgn * 560, 790), QPointF(edge, H)});
        fillPolygon(p, side, vertical(120, H, {{0, face.darker(115)}, {1, face.darker(140)}}));
        QPolygonF top({QPointF(edge, 100), QPointF(edge + sgn * 520, 400), QPointF(edge + sgn * 500, 430), QPointF(edge, 150)});
        fillPolygon(p, top, grass.darker(110));
    }
    berm(p, 440, W - 440, 420, 800, face, grass);
    fillPolygon(p, QPolygonF({QPointF(556, 788), QPointF(W - 556, 788), QPointF(W, H), QPointF(0, H)}),
                vertical(788, H, {{0, QColor(0xA8, 0x9E, 0x86)}, {1, QColor(0x84, 0x7A, 0x66)}}));
    Scatter random(43);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 220; ++i) {
        const double y = random.between(800, H);
        const double r = 1 + (y - 790) / 90;
        p.setBrush(QColor(0x6A, 0x62, 0x54, 90));
        const double x = random.between(0, W);
        if (std::abs(x - W / 2) > (W / 2 - 556) + (y - 788) / (H - 788) * 556) continue;
        p.drawEllipse(QPointF(x, y), r * 1.6, r * 0.7);
    }
    for (double x : {620.0, 860.0, 1060.0, 1300.0}) stand(p, QPointF(x, 800), 130, QColor(0x9A, 0x80, 0x58));
    barrel(p, QPointF(1480, 860), 120, QColor(0x2E, 0x5A, 0x8A));
    barrel(p, QPointF(420, 880), 130, QColor(0x5A, 0x66, 0x70));
    // The fault line: a wooden beam on the gravel near the front.
    fillPolygon(p, QPolygonF({QPointF(260, 1000), QPointF(1660, 1000), QPointF(1700, 1028), QPointF(220, 1028)}), QColor(0x8E, 0x72, 0x4C));
}

// A bright multi-lane range: booth partitions at the front, lane dividers and
// target carriers running down each lane to a pale baffled back wall.
void indoorLanes(QPainter& p) {
    const Space s(QRectF(-300, -200, W + 600, H + 300), QRectF(380, 300, 1160, 470), 8);
    s.paintShell(p, vertical(0, 300, {{0, QColor(0x9C, 0xA2, 0xA6)}, {1, QColor(0xC4, 0xC8, 0xCA)}}),
                 vertical(0, H, {{0, QColor(0xCC, 0xCC, 0xC6)}, {1, QColor(0xA8, 0xA8, 0xA2)}}),
                 vertical(0, H, {{0, QColor(0xC4, 0xC4, 0xBE)}, {1, QColor(0xA0, 0xA0, 0x9A)}}),
                 vertical(770, H, {{0, QColor(0x9A, 0x9C, 0x98)}, {1, QColor(0x7A, 0x7C, 0x78)}}),
                 vertical(300, 770, {{0, QColor(0x8A, 0x96, 0x92)}, {1, QColor(0x74, 0x80, 0x7C)}}));
    // Angled baffles in horizontal courses on the back wall.
    const QRectF b = s.back();
    for (int i = 0; i < 6; ++i) {
        const double y = b.top() + b.height() * i / 6;
        p.fillRect(QRectF(b.left(), y, b.width(), b.height() / 6), vertical(y, y + b.height() / 6, {{0, QColor(0x92, 0x9E, 0x9A)}, {1, QColor(0x6C, 0x78, 0x74)}}));
    }
    bulletTrap(p, b, 60, QColor(0x4C, 0x52, 0x50));
    const int lanes = 6;
    laneLines(p, s, lanes, 0.1, 1.0, QColor(0x6A, 0x6C, 0x68), 6);
    for (double d : {0.2, 0.4, 0.6, 0.8}) ceilingLights(p, s, d, 3, QColor(0xFC, 0xFC, 0xF8), 0.35);
    // Carriers hanging over the lanes at different distances.
    Scatter random(81);
    for (int i = 0; i < lanes; ++i) {
        const double across = (i + 0.5) / lanes;
        const double d = random.between(0.3, 0.6);
        const QPointF top = s.ceiling(across, d);
        const double size = s.frame(d).width() * 0.03;
        line(p, top, top + QPointF(0, size * 1.5), QColor(0x3C, 0x40, 0x42), std::max(2.0, size * 0.12));
        p.fillRect(QRectF(top.x() - size * 0.6, top.y() + size * 1.5, size * 1.2, size * 0.3), QColor(0x3C, 0x40, 0x42));
    }
    // Booth partitions at the firing line: grey panels at both sides of the front.
    for (bool right : {false, true}) {
        for (int k = 0; k < 2; ++k) {
            const double across = right ? 0.84 + k * 0.1 : 0.16 - k * 0.1;
            const QPointF a = s.floor(across, 0.0), c = s.floor(across, 0.14);
            const double h0 = s.frame(0).height() * 0.5, h1 = s.frame(0.14).height() * 0.5;
            QPolygonF panel({QPointF(a.x(), a.y() - h0), QPointF(c.x(), c.y() - h1), c, a});
            fillPolygon(p, panel, vertical(a.y() - h0, a.y(), {{0, QColor(0x5E, 0x66, 0x6C)}, {1, QColor(0x46, 0x4C, 0x52)}}));
            line(p, QPointF(c.x(), c.y() - h1), c, QColor(0x30, 0x34, 0x38), 8);
        }
    }
    // The shelf of the firing line.
    fillPolygon(p, QPolygonF({QPointF(0, 990), QPointF(W, 990), QPointF(W, H), QPointF(0, H)}), vertical(990, H, {{0, QColor(0x8A, 0x7E, 0x6A)}, {1, QColor(0x5A, 0x52, 0x46)}}));
    p.setFont([] { QFont font(QStringLiteral("Arial")); font.setPixelSize(34); font.setBold(true); return font; }());
    p.setPen(QColor(0x30, 0x34, 0x38));
    for (int i = 0; i < lanes; ++i) {
        const QPointF label = lerp(s.frame(1).bottomLeft(), s.frame(1).bottomRight(), (i + 0.5) / lanes);
        p.drawText(QRectF(label.x() - 40, b.top() + 20, 80, 40), Qt::AlignCenter, QString::number(i + 1));
    }
}

// An outdoor range seen from under its roof: the rafters and posts of the
// shelter frame a sunny range with a berm at its end.
void outdoorCoveredRange(QPainter& p) {
    const double horizon = 520;
    sky(p, horizon, QColor(0x6C, 0x9C, 0xCC), QColor(0xCE, 0xDC, 0xE6), 51, 5);
    treeLine(p, horizon, 150, QColor(0x42, 0x60, 0x3E), 52, 60);
    p.fillRect(QRectF(0, horizon - 4, W, H - horizon + 4), QColor(0x5E, 0x7C, 0x44));
    berm(p, 160, W - 160, 440, 760, QColor(0xA0, 0x8C, 0x6A), QColor(0x60, 0x80, 0x44));
    grassField(p, 752, QColor(0x4C, 0x70, 0x34), QColor(0x70, 0x8C, 0x4C), 22);
    for (int i = 0; i < 6; ++i) stand(p, QPointF(W * (i + 0.75) / 7.5 + 60, 762), 100, QColor(0x8A, 0x72, 0x50));
    // Shade of the roof on the ground in front.
    p.fillRect(QRectF(0, 900, W, H - 900), vertical(900, H, {{0, QColor(0, 0, 0, 60)}, {1, QColor(0, 0, 0, 120)}}));
    // The roof underside: boards running away, with rafters across.
    QPolygonF roof({QPointF(-10, -10), QPointF(W + 10, -10), QPointF(W + 10, 250), QPointF(W - 260, 330), QPointF(260, 330), QPointF(-10, 250)});
    fillPolygon(p, roof, vertical(0, 330, {{0, QColor(0x3A, 0x30, 0x26)}, {1, QColor(0x5E, 0x4E, 0x3C)}}));
    for (int i = 1; i < 12; ++i) {
        const double x = W * i / 12.0;
        line(p, QPointF(lerp(W / 2, x, 2.2), -10), QPointF(lerp(260, W - 260, double(i) / 12), 330), QColor(0x2A, 0x22, 0x1A), 3);
    }
    for (double y : {40.0, 130.0, 230.0}) {
        const double inset = 260 * (y / 330);
        p.fillRect(QRectF(-10 + inset * 0.2, y, W + 20 - inset * 0.4, 26 + y * 0.06), QColor(0x4A, 0x3C, 0x2C));
    }
    // The front beam and the edge of the roof against the sky.
    p.fillRect(QRectF(0, 320, W, 34), vertical(320, 354, {{0, QColor(0x6C, 0x58, 0x42)}, {1, QColor(0x3E, 0x32, 0x26)}}));
    // Posts of the shelter at both sides.
    for (double x : {150.0, W - 150.0}) {
        QLinearGradient shade(x - 34, 0, x + 34, 0);
        shade.setColorAt(0, QColor(0x6E, 0x5A, 0x44));
        shade.setColorAt(1, QColor(0x3A, 0x2E, 0x22));
        p.fillRect(QRectF(x - 34, 330, 68, H - 330), shade);
    }
    // The firing benches.
    p.fillRect(QRectF(0, 1000, W, 26), QColor(0x7A, 0x62, 0x46));
    p.fillRect(QRectF(0, 1026, W, 54), QColor(0x3A, 0x30, 0x26));
}

// A dynamic bay: a sand berm at the back, plywood barricades and barrels
// standing at several depths, a gravel floor.
void dynamicBay(QPainter& p) {
    const double horizon = 420;
    sky(p, horizon + 40, QColor(0x5A, 0x86, 0xB8), QColor(0xC0, 0xD2, 0xE0), 61, 5);
    treeLine(p, horizon + 30, 120, QColor(0x44, 0x5E, 0x3E), 62, 60);
    berm(p, -60, W + 60, 410, 790, QColor(0xB0, 0x9C, 0x78), QColor(0x62, 0x7E, 0x48));
    verticalFill(p, QRectF(0, 780, W, H - 780), {{0, QColor(0xB2, 0xA6, 0x8C)}, {1, QColor(0x8A, 0x7E, 0x6A)}});
    Scatter random(63);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        const double y = random.between(790, H);
        const double r = 1 + (y - 780) / 80;
        p.setBrush(QColor(0x70, 0x66, 0x56, 80));
        p.drawEllipse(QPointF(random.between(0, W), y), r * 1.6, r * 0.7);
    }
    const QColor board(0xB8, 0x9C, 0x70);
    // Far barricades and near ones, leaving the middle of the berm free.
    barricade(p, QRectF(560, 640, 110, 170), board);
    barricade(p, QRectF(1250, 650, 110, 160), board);
    barrel(p, QPointF(760, 812), 70, QColor(0x2E, 0x5A, 0x8A));
    barrel(p, QPointF(1150, 812), 70, QColor(0x5A, 0x66, 0x70));
    barricade(p, QRectF(170, 560, 220, 380), board.darker(105));
    barricade(p, QRectF(1540, 580, 200, 350), board.darker(105));
    // A low wall with a port in the front right and a second barrel pair.
    barrel(p, QPointF(470, 980), 150, QColor(0x2E, 0x5A, 0x8A));
    barrel(p, QPointF(1440, 990), 150, QColor(0x3A, 0x4A, 0x3A));
    // Cones of the fault lines in the gravel, in yellow.
    for (double x : {300.0, 820.0, 1100.0, 1620.0}) {
        fillPolygon(p, QPolygonF({QPointF(x, 1010), QPointF(x + 18, 1010), QPointF(x + 9, 970)}), QColor(0xE0, 0xB8, 0x30));
    }
}

// A 25 m sport range: concrete side walls with lane numbers, overhead baffles
// across the range, a row of target frames in front of the back berm.
void sport25m(QPainter& p) {
    const Space s(QRectF(-360, -260, W + 720, H + 420), QRectF(380, 330, 1160, 460), 6);
    sky(p, 560, QColor(0x6A, 0x98, 0xC8), QColor(0xD0, 0xDC, 0xE4), 71, 0);
    const QRectF b = s.back();
    treeLine(p, b.top() + 40, 140, QColor(0x40, 0x5E, 0x3E), 72, 55);
    p.fillRect(QRectF(0, b.top() + 36, W, b.height()), QColor(0x5A, 0x74, 0x42));
    berm(p, b.left() - 40, b.right() + 40, b.top() + 20, b.bottom() + 10, QColor(0xA4, 0x90, 0x6C), QColor(0x5E, 0x7E, 0x44));
    // Side walls of concrete.
    for (bool right : {false, true}) {
        fillPolygon(p, s.wallPatch(right, 0, 0.5, 0, 1), vertical(0, H, {{0, QColor(0xB4, 0xB4, 0xAE)}, {1, QColor(0x8A, 0x8A, 0x84)}}));
        for (int i = 1; i < 10; ++i) line(p, s.wall(right, 0, i / 10.0), s.wall(right, 0.5, i / 10.0), QColor(0x98, 0x98, 0x92), 2);
    }
    fillPolygon(p, s.floorPatch(0, 1, 0, 1), vertical(b.bottom(), H, {{0, QColor(0x6E, 0x86, 0x4A)}, {1, QColor(0x4C, 0x66, 0x32)}}));
    // Gravel walkway in front of the targets.
    fillPolygon(p, s.floorPatch(0, 1, 0.9, 1), QColor(0xA6, 0x9C, 0x84));
    // Target frames: green holders with pale boards, lanes numbered.
    const int lanes = 8;
    for (int i = 0; i < lanes; ++i) {
        const double across = (i + 0.5) / lanes;
        const QRectF holder = s.upright(across - 0.035, across + 0.035, 0.3, 0.93);
        p.fillRect(QRectF(holder.left() + holder.width() * 0.45, holder.top(), holder.width() * 0.1, holder.height()), QColor(0x3A, 0x4A, 0x34));
        p.fillRect(QRectF(holder.left(), holder.top(), holder.width(), holder.height() * 0.62), QColor(0xD4, 0xCC, 0xB0));
        p.fillRect(QRectF(holder.left(), holder.top(), holder.width(), holder.height() * 0.62).adjusted(3, 3, -3, -3), QColor(0xC4, 0xBC, 0xA0));
    }
    // Overhead safety baffles across the range.
    for (int i = 0; i < 4; ++i) {
        const double d = 0.08 + i * 0.22;
        const QRectF f = s.frame(d);
        const double thick = f.height() * 0.08;
        const QRectF beam(f.left(), f.top() + f.height() * 0.02, f.width(), thick);
        p.fillRect(beam, vertical(beam.top(), beam.bottom(), {{0, QColor(0x9E, 0x9C, 0x96)}, {1, QColor(0x6A, 0x68, 0x62)}}));
        p.fillRect(QRectF(beam.left(), beam.bottom(), beam.width(), thick * 0.25), QColor(0x50, 0x4E, 0x4A));
    }
    // Lane numbers painted on the baffle nearest the targets.
    const QRectF last = s.frame(0.74);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(int(last.height() * 0.045));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x2A, 0x2E, 0x30));
    for (int i = 0; i < lanes; ++i) {
        const double x = lerp(last.left(), last.right(), (i + 0.5) / lanes);
        p.drawText(QRectF(x - 40, last.top() + last.height() * 0.02, 80, last.height() * 0.08), Qt::AlignCenter, QString::number(i + 1));
    }
    // The firing line: a covered bench along the front.
    p.fillRect(QRectF(0, 990, W, 30), QColor(0x7C, 0x7A, 0x72));
    p.fillRect(QRectF(0, 1020, W, 60), QColor(0x4A, 0x48, 0x44));
}

// A training shoot house: an open-topped corridor of plywood walls on timber
// frames, doorways to the side rooms and a room at its end, under a dim hall roof.
void shootHouse(QPainter& p) {
    const Space s(QRectF(-520, -240, W + 1040, H + 420), QRectF(520, 300, 880, 480), 4.5);
    const QColor ply(0xA8, 0x8E, 0x68);
    s.paintShell(p, vertical(0, 300, {{0, QColor(0x16, 0x18, 0x1C)}, {1, QColor(0x28, 0x2A, 0x2E)}}),
                 vertical(0, H, {{0, ply.darker(125)}, {1, ply.darker(165)}}),
                 vertical(0, H, {{0, ply.darker(115)}, {1, ply.darker(150)}}),
                 vertical(780, H, {{0, QColor(0x4A, 0x48, 0x44)}, {1, QColor(0x2E, 0x2C, 0x2A)}}),
                 vertical(300, 780, {{0, ply.darker(105)}, {1, ply.darker(125)}}));
    // The walls are open at the top: above them the dark hall with its trusses and lamps.
    for (bool right : {false, true}) fillPolygon(p, s.wallPatch(right, 0.82, 1.02, 0, 1), QColor(0x20, 0x22, 0x26));
    p.fillRect(QRectF(s.back().left(), s.back().top(), s.back().width(), s.back().height() * 0.18), QColor(0x20, 0x22, 0x26));
    for (int i = 0; i < 4; ++i) {
        const double d = 0.1 + i * 0.25;
        line(p, s.wall(false, 1.0, d), s.wall(true, 1.0, d), QColor(0x34, 0x36, 0x3A), std::max(4.0, 22 * s.frame(d).width() / W));
        glow(p, lerp(s.wall(false, 1.0, d), s.wall(true, 1.0, d), 0.5) + QPointF(0, 20), 160 * s.frame(d).width() / W + 40, 40,
             QColor(0xE8, 0xE4, 0xD0, 90));
    }
    // Timber frame along the top of the walls and the plywood sheet seams.
    for (bool right : {false, true}) {
        line(p, s.wall(right, 0.82, 0), s.wall(right, 0.82, 1), QColor(0x6A, 0x54, 0x38), 12);
        for (int i = 1; i < 8; ++i) line(p, s.wall(right, 0, i / 8.0), s.wall(right, 0.82, i / 8.0), ply.darker(190), std::max(2.0, 10 * s.frame(i / 8.0).width() / W));
    }
    // Doorways: dark openings into the side rooms, with their frames.
    for (const auto& [right, d0, d1] : {std::tuple{false, 0.18, 0.34}, std::tuple{true, 0.5, 0.64}, std::tuple{false, 0.7, 0.8}}) {
        fillPolygon(p, s.wallPatch(right, 0, 0.62, d0, d1), vertical(300, H, {{0, QColor(0x1A, 0x18, 0x16)}, {1, QColor(0x0E, 0x0D, 0x0C)}}));
        line(p, s.wall(right, 0, d0), s.wall(right, 0.62, d0), QColor(0x6A, 0x54, 0x38), std::max(4.0, 16 * s.frame(d0).width() / W));
        line(p, s.wall(right, 0, d1), s.wall(right, 0.62, d1), QColor(0x6A, 0x54, 0x38), std::max(4.0, 16 * s.frame(d1).width() / W));
        line(p, s.wall(right, 0.62, d0), s.wall(right, 0.62, d1), QColor(0x6A, 0x54, 0x38), std::max(4.0, 16 * s.frame(d1).width() / W));
    }
    // The room at the end: its back wall with a window opening high to the left.
    const QRectF b = s.back();
    for (int i = 1; i < 4; ++i) line(p, QPointF(b.left() + b.width() * i / 4, b.top() + b.height() * 0.18), QPointF(b.left() + b.width() * i / 4, b.bottom()), ply.darker(160), 3);
    line(p, QPointF(b.left(), b.top() + b.height() * 0.18), QPointF(b.right(), b.top() + b.height() * 0.18), QColor(0x6A, 0x54, 0x38), 8);
    p.fillRect(QRectF(b.left() + 60, b.top() + 120, 150, 110), QColor(0x1A, 0x18, 0x16));
    // A worn floor with a taped entry line.
    fillPolygon(p, s.floorPatch(0.05, 0.95, 0.12, 0.135), QColor(0xD0, 0xB4, 0x3A));
    glow(p, s.floor(0.5, 0.6), 360, 70, QColor(0xA8, 0x9E, 0x88, 40));
}

// A forest clearing with depth: a meadow opening towards hazy tree lines and
// hills, the nearest trees framing it at both sides.
void forestClearing(QPainter& p) {
    const double horizon = 470;
    sky(p, horizon, QColor(0x78, 0xA4, 0xD0), QColor(0xD8, 0xE4, 0xEA), 91, 6);
    // Hills far away, then tree lines nearer and darker.
    QPainterPath hills;
    hills.moveTo(0, horizon);
    hills.cubicTo(400, horizon - 120, 700, horizon - 40, 1000, horizon - 90);
    hills.cubicTo(1300, horizon - 140, 1600, horizon - 50, W, horizon - 80);
    hills.lineTo(W, horizon + 20);
    hills.lineTo(0, horizon + 20);
    hills.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0xA4, 0xA8));
    p.drawPath(hills);
    treeLine(p, horizon + 20, 110, QColor(0x6C, 0x88, 0x7A), 92, 45);
    treeLine(p, horizon + 70, 150, QColor(0x44, 0x62, 0x48), 93, 60);
    // The meadow.
    verticalFill(p, QRectF(0, horizon + 60, W, H - horizon - 60),
                 {{0, QColor(0x8C, 0x9E, 0x58)}, {0.4, QColor(0x6E, 0x86, 0x40)}, {1, QColor(0x46, 0x5E, 0x2A)}});
    Scatter random(94);
    p.setPen(Qt::NoPen);
    // Tufts of grass, larger towards the front.
    for (int i = 0; i < 260; ++i) {
        const double y = random.between(horizon + 80, H);
        const double t = (y - horizon) / (H - horizon);
        const double size = 4 + 30 * t * t;
        p.setBrush(QColor(0x3C, 0x52, 0x22, 90));
        p.drawEllipse(QPointF(random.between(0, W), y), size * 1.8, size * 0.5);
    }
    // Copses and single trees on the far side of the clearing, smaller far away.
    for (int i = 0; i < 9; ++i) {
        const double x = random.between(0, W);
        if (std::abs(x - W / 2) < 380) continue;
        spruce(p, QPointF(x, horizon + 110), random.between(120, 170), QColor(0x3A, 0x58, 0x3A), QColor(0x4A, 0x3C, 0x2E));
    }
    // The near edge of the forest framing both sides.
    for (int i = 0; i < 7; ++i) {
        const double side = i % 2 ? 1 : -1;
        const double x = W / 2 + side * random.between(640, 1000);
        const double base = random.between(860, 1120);
        spruce(p, QPointF(x, base), random.between(620, 900), QColor(0x24, 0x3C, 0x26), QColor(0x3A, 0x2C, 0x20));
    }
    for (int i = 0; i < 6; ++i) bush(p, QPointF(i % 2 ? random.between(1500, W) : random.between(0, 420), random.between(940, 1080)), 110, QColor(0x30, 0x4C, 0x26), random);
    glow(p, QPointF(W / 2, horizon + 150), 700, 200, QColor(0xF8, 0xF4, 0xD8, 40));
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::vector<std::pair<const char*, void (*)(QPainter&)>> scenes = {
            {"range-arena-bg.png", rangeArena},
            {"concrete-hall-bg.png", concreteHall},
            {"outdoor-range-bg.png", outdoorRange},
            {"forest-training-bg.png", forestTraining},
            {"city-training-bg.png", cityTraining},
            {"parking-training-bg.png", parkingTraining},
            {"sport-range-bg.png", sportRange},
            {"indoor-lanes-bg.png", indoorLanes},
            {"outdoor-covered-range-bg.png", outdoorCoveredRange},
            {"dynamic-bay-bg.png", dynamicBay},
            {"sport-25m-bg.png", sport25m},
            {"shoot-house-bg.png", shootHouse},
            {"forest-clearing-bg.png", forestClearing},
        };
        bool written = true;
        for (const auto& [file, draw] : scenes) {
            written = saveOpaquePicture(assets / "images" / file, QSize(int(W), int(H)), draw) && written;
        }
        return written;
    });
}
