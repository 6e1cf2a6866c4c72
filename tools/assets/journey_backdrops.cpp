// Writes the backdrops and ground tiles of the six journeys into images/: an
// abandoned factory hall, a container terminal, an underground car park, a small
// town at night, an outdoor range and a forest after a storm
// ("journey-" + kind + "-backdrop-v1"), and the two ground tiles that repeat
// every 4 m: concrete ("journey-concrete-floor-v1") and paving
// ("journey-paving-floor-v1").
//
// The journeys show only 12–88 % of a backdrop's width and 2–52 % of its height
// above their horizon, so each place is drawn there, with its horizon at 52 %;
// the night journey shows the whole picture, so the town fills it. Nothing is
// strongly red or orange: the laser detector would take it for a spot (no tail
// lights, red signs, brick red or sodium light).

#include "tools/assets/backdrop_drawing.h"

namespace {

using namespace tarvona::assets;

constexpr double horizon = 0.52 * backdropHeight;  // 561.6
constexpr double tileSize = groundTileSize;

// ---- Factory hall ---------------------------------------------------------------

// Tall windows of wired glass along a side wall: grey daylight behind dusty panes.
void hallWindows(QPainter& p, const Space& s, bool right) {
    for (int i = 0; i < 7; ++i) {
        const double d0 = 0.05 + i * 0.13, d1 = d0 + 0.08;
        const QPolygonF pane = s.wallPatch(right, 0.42, 0.86, d0, d1);
        fillPolygon(p, pane, vertical(pane.boundingRect().top(), pane.boundingRect().bottom(),
                                      {{0, QColor(0xB4, 0xC2, 0xC4)}, {1, QColor(0x7A, 0x8C, 0x90)}}));
        // Glazing bars.
        for (int bar = 1; bar < 4; ++bar) {
            const double h = 0.42 + 0.44 * bar / 4;
            line(p, s.wall(right, h, d0), s.wall(right, h, d1), QColor(0x2C, 0x34, 0x36), 3);
        }
        line(p, s.wall(right, 0.42, (d0 + d1) / 2), s.wall(right, 0.86, (d0 + d1) / 2), QColor(0x2C, 0x34, 0x36), 3);
        // A few broken panes, dark.
        if (i % 3 == 1) fillPolygon(p, s.wallPatch(right, 0.64, 0.75, d0 + 0.01, d0 + 0.04), QColor(0x30, 0x38, 0x3A));
    }
}

// A steel column standing on the floor at across and depth, to the roof.
void hallColumn(QPainter& p, const Space& s, double across, double depth) {
    const QRectF f = s.frame(depth);
    const double width = f.width() * 0.022;
    const QPointF foot = s.floor(across, depth);
    const QRectF column(foot.x() - width / 2, f.top(), width, foot.y() - f.top());
    QLinearGradient shade(column.left(), 0, column.right(), 0);
    shade.setColorAt(0, QColor(0x56, 0x62, 0x64));
    shade.setColorAt(0.4, QColor(0x72, 0x7E, 0x7E));
    shade.setColorAt(1, QColor(0x2E, 0x36, 0x38));
    p.fillRect(column, shade);
    p.fillRect(QRectF(column.left() - width * 0.2, column.top(), width * 1.4, width * 0.4), QColor(0x3A, 0x44, 0x46));
}

void drawFactory(QPainter& p) {
    const Space s(QRectF(-80, -120, backdropWidth + 160, backdropHeight + 240), QRectF(620, horizon - 250, 680, 330), 7);
    s.paintShell(p, vertical(-120, 300, {{0, QColor(0x22, 0x2A, 0x2C)}, {1, QColor(0x3E, 0x48, 0x4A)}}),
                 QColor(0x4A, 0x52, 0x50), QColor(0x44, 0x4C, 0x4A),
                 vertical(horizon, backdropHeight, {{0, QColor(0x5E, 0x62, 0x5E)}, {1, QColor(0x36, 0x3A, 0x38)}}),
                 QColor(0x58, 0x60, 0x5E));
    // Skylights in the roof, then the trusses across.
    for (int i = 0; i < 6; ++i) {
        const double d0 = 0.04 + i * 0.16;
        fillPolygon(p, s.ceilingPatch(0.36, 0.64, d0, d0 + 0.07), QColor(0xA8, 0xB6, 0xB8));
    }
    for (int i = 0; i < 9; ++i) {
        const double d = 0.02 + i * 0.11;
        const QRectF f = s.frame(d);
        const double thick = std::max(3.0, f.height() * 0.012);
        line(p, QPointF(f.left(), f.top() + f.height() * 0.06), QPointF(f.right(), f.top() + f.height() * 0.06), QColor(0x26, 0x2C, 0x2E), thick);
        for (int k = 0; k < 8; ++k) {
            const double a = f.left() + f.width() * k / 8, b = f.left() + f.width() * (k + 1) / 8;
            line(p, QPointF(a, f.top() + f.height() * 0.06), QPointF(b, f.top()), QColor(0x2A, 0x30, 0x32), thick * 0.7);
        }
    }
    hallWindows(p, s, false);
    hallWindows(p, s, true);
    // The back wall: a great sliding gate of corrugated steel under a row of panes.
    const QRectF back = s.back();
    p.fillRect(QRectF(back.left(), back.top(), back.width(), back.height() * 0.28), QColor(0x8E, 0x9C, 0x9E));
    for (int k = 1; k < 8; ++k) line(p, QPointF(back.left() + back.width() * k / 8, back.top()), QPointF(back.left() + back.width() * k / 8, back.top() + back.height() * 0.28), QColor(0x30, 0x38, 0x3A), 3);
    const QRectF gate(back.left() + back.width() * 0.28, back.top() + back.height() * 0.36, back.width() * 0.44, back.height() * 0.64);
    p.fillRect(gate, QColor(0x5C, 0x6C, 0x6E));
    for (double x = gate.left(); x < gate.right(); x += 8) line(p, QPointF(x, gate.top()), QPointF(x, gate.bottom()), QColor(0x48, 0x56, 0x58), 2);
    line(p, QPointF(gate.center().x(), gate.top()), QPointF(gate.center().x(), gate.bottom()), QColor(0x24, 0x2A, 0x2C), 3);
    // Two rows of columns.
    for (int i = 0; i < 6; ++i) {
        const double d = 0.9 - i * 0.16;
        hallColumn(p, s, 0.14, d);
        hallColumn(p, s, 0.86, d);
    }
    // Pallets and crates left on the floor, a toppled drum.
    Scatter junk(72);
    for (int i = 0; i < 7; ++i) {
        const double depth = junk.between(0.35, 0.95);
        const double across = junk.next() < 0.5 ? junk.between(0.2, 0.32) : junk.between(0.68, 0.8);
        const QRectF crate = s.upright(across - 0.04, across + 0.04, junk.between(0.06, 0.14), depth);
        planks(p, crate, QColor(0x7A, 0x6A, 0x52), 3, false, 73 + i);
    }
    // Dust in the light under the skylights, steam from a broken pipe.
    for (int i = 0; i < 5; ++i) {
        const QPointF top = s.ceiling(0.5, 0.08 + i * 0.16);
        glow(p, QPointF(top.x(), lerp(top.y(), horizon, 0.5)), 160 - i * 20, 260 - i * 30, QColor(0xD4, 0xDE, 0xDA, 36));
    }
    glow(p, QPointF(1320, 420), 140, 90, QColor(0xE8, 0xEE, 0xEC, 70));
    glow(p, QPointF(1290, 340), 110, 120, QColor(0xE8, 0xEE, 0xEC, 50));
    // Oil stains and the painted aisle on the floor.
    mottle(p, QRectF(0, horizon, backdropWidth, backdropHeight - horizon), QColor(0x2A, 0x2E, 0x2C, 60), 60, 120, 71, 3, 0.3);
    for (const double across : {0.3, 0.7}) {
        fillPolygon(p, s.floorPatch(across - 0.006, across + 0.006, 0, 1), QColor(0xB8, 0xA8, 0x54, 140));
    }
}

// ---- Container terminal ------------------------------------------------------------

// A container seen end-on or side-on as a box in the picture with its ribs.
void container(QPainter& p, const QRectF& box, const QColor& paint, bool side) {
    p.fillRect(box, vertical(box.top(), box.bottom(), {{0, paint.lighter(112)}, {1, paint.darker(120)}}));
    const int ribs = side ? int(box.width() / 9) : 6;
    for (int k = 1; k < ribs; ++k) {
        const double x = box.left() + box.width() * k / ribs;
        line(p, QPointF(x, box.top() + 2), QPointF(x, box.bottom() - 2), paint.darker(135), std::max(1.0, box.width() / ribs * 0.25));
    }
    p.setPen(QPen(paint.darker(170), std::max(1.5, box.height() * 0.04)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
}

// A gantry crane standing on the quay at x, its boom out over the water.
void gantryCrane(QPainter& p, double x, double base, double height, const QColor& paint) {
    const double leg = height * 0.03, span = height * 0.5;
    for (const double at : {x - span / 2, x + span / 2}) p.fillRect(QRectF(at - leg / 2, base - height * 0.72, leg, height * 0.72), paint);
    p.fillRect(QRectF(x - span / 2 - leg, base - height * 0.76, span + 2 * leg, leg * 1.4), paint);
    p.fillRect(QRectF(x - span * 1.3, base - height * 0.86, span * 2.4, leg * 1.2), paint);
    line(p, QPointF(x, base - height), QPointF(x - span * 1.3, base - height * 0.85), paint, leg * 0.4);
    line(p, QPointF(x, base - height), QPointF(x + span * 1.1, base - height * 0.85), paint, leg * 0.4);
    p.fillRect(QRectF(x - leg, base - height, leg * 2, height * 0.16), paint);
    p.fillRect(QRectF(x - span * 0.2, base - height * 0.84, span * 0.3, height * 0.06), paint.darker(130));
    // Diagonal braces of the legs.
    line(p, QPointF(x - span / 2, base - height * 0.72), QPointF(x + span / 2, base - height * 0.3), paint.darker(120), leg * 0.35);
    line(p, QPointF(x + span / 2, base - height * 0.72), QPointF(x - span / 2, base - height * 0.3), paint.darker(120), leg * 0.35);
}

void drawPort(QPainter& p) {
    cloudySky(p, horizon, 81, 7, QColor(0x5E, 0x7E, 0x98), QColor(0xC8, 0xD4, 0xDA));
    // The sea and the far shore.
    p.fillRect(QRectF(0, horizon - 30, backdropWidth, 40), QColor(0x6C, 0x86, 0x92));
    treeLine(p, horizon - 30, 22, QColor(0x8A, 0x9C, 0xA4), 82, 30);
    gantryCrane(p, 420, horizon - 20, 420, QColor(0x3E, 0x6A, 0x86));
    gantryCrane(p, 980, horizon - 24, 470, QColor(0x8C, 0x8A, 0x4A));
    gantryCrane(p, 1520, horizon - 18, 400, QColor(0x3E, 0x6A, 0x86));
    // The quay's asphalt down to the foot of the picture.
    verticalFill(p, QRectF(0, horizon, backdropWidth, backdropHeight - horizon),
                 {{0, QColor(0x6E, 0x72, 0x72)}, {1, QColor(0x3E, 0x42, 0x42)}});
    // Stacks of containers in rows on both sides of the lane, nearer rows larger.
    const QColor paints[] = {QColor(0x3C, 0x5E, 0x84), QColor(0x4C, 0x74, 0x58), QColor(0x8A, 0x7A, 0x5A),
                             QColor(0x6E, 0x7C, 0x80), QColor(0x2E, 0x6C, 0x76), QColor(0x80, 0x6A, 0x50),
                             QColor(0xB8, 0xB4, 0xA8)};
    Scatter random(83);
    const GroundCamera camera{QPointF(backdropWidth / 2, horizon), 1500, 1500, 1.7};
    for (int row = 7; row >= 0; --row) {
        const double z = 14 + row * 9;
        for (const double side : {-1.0, 1.0}) {
            const double inner = 4.5, length = 6;
            for (int bay = 0; bay < 4; ++bay) {
                const double x0 = side * (inner + bay * 2.5), x1 = side * (inner + bay * 2.5 + 2.44);
                const int tiers = 1 + int(random.between(0, 3.9));
                for (int tier = 0; tier < tiers; ++tier) {
                    const QPointF a = camera.at({std::min(x0, x1), 2.6 * (tier + 1), z});
                    const QPointF b = camera.at({std::max(x0, x1), 2.6 * tier, z});
                    container(p, QRectF(a, b), paints[int(random.between(0, 6.99))], false);
                    // The side towards the lane, running away.
                    const double xi = side < 0 ? std::max(x0, x1) : std::min(x0, x1);
                    if (bay == 0) {
                        const QPolygonF flank = camera.polygon({{xi, 2.6 * tier, z}, {xi, 2.6 * (tier + 1), z}, {xi, 2.6 * (tier + 1), z + length}, {xi, 2.6 * tier, z + length}});
                        fillPolygon(p, flank, paints[int(random.between(0, 6.99))].darker(125));
                    }
                }
            }
        }
    }
    // Lane markings and a straddle carrier far off.
    for (int i = 0; i < 10; ++i) {
        const double z = 8 + i * 8;
        fillPolygon(p, camera.polygon({{-0.08, 0, z}, {0.08, 0, z}, {0.08, 0, z + 3}, {-0.08, 0, z + 3}}), QColor(0xD8, 0xD0, 0x90, 160));
    }
    const QPointF carrier = camera.at({0.6, 0, 70});
    gantryCrane(p, carrier.x(), carrier.y(), 70, QColor(0x9A, 0x96, 0x60));
    // Gulls.
    p.setPen(QPen(QColor(0x30, 0x38, 0x40), 3, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF g : {QPointF(700, 140), QPointF(760, 170), QPointF(1260, 110), QPointF(1320, 210)}) {
        QPainterPath bird(g + QPointF(-16, 0));
        bird.quadTo(g + QPointF(-8, -10), g);
        bird.quadTo(g + QPointF(8, -10), g + QPointF(16, 0));
        p.drawPath(bird);
    }
}

// ---- Underground car park ------------------------------------------------------------

// A car seen from behind, parked on the floor at depth: body, roof, rear window.
void carFromBehind(QPainter& p, const GroundCamera& camera, double x, double z, const QColor& paint) {
    const QPointF a = camera.at({x - 0.9, 1.45, z}), b = camera.at({x + 0.9, 0.25, z});
    const QRectF body(a, b);
    const QRectF cabin(lerp(body.left(), body.right(), 0.14), body.top(), body.width() * 0.72, body.height() * 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(paint.darker(110));
    p.drawRoundedRect(cabin, cabin.height() * 0.25, cabin.height() * 0.25);
    p.setBrush(QColor(0x20, 0x28, 0x2C));
    p.drawRect(cabin.adjusted(cabin.width() * 0.08, cabin.height() * 0.15, -cabin.width() * 0.08, -cabin.height() * 0.05));
    const QRectF lower(body.left(), body.top() + body.height() * 0.42, body.width(), body.height() * 0.48);
    p.setBrush(vertical(lower.top(), lower.bottom(), {{0, paint.lighter(115)}, {1, paint.darker(130)}}));
    p.drawRoundedRect(lower, lower.height() * 0.2, lower.height() * 0.2);
    // Lamps unlit, amber-grey; a number plate; the tyres.
    p.setBrush(QColor(0x6A, 0x64, 0x58));
    p.drawRect(QRectF(lower.left() + lower.width() * 0.04, lower.top() + lower.height() * 0.2, lower.width() * 0.16, lower.height() * 0.2));
    p.drawRect(QRectF(lower.right() - lower.width() * 0.2, lower.top() + lower.height() * 0.2, lower.width() * 0.16, lower.height() * 0.2));
    p.setBrush(QColor(0xD8, 0xD8, 0xD0));
    p.drawRect(QRectF(lower.center().x() - lower.width() * 0.12, lower.top() + lower.height() * 0.5, lower.width() * 0.24, lower.height() * 0.16));
    p.setBrush(QColor(0x16, 0x18, 0x1A));
    p.drawRect(QRectF(lower.left() + lower.width() * 0.06, lower.bottom(), lower.width() * 0.16, body.height() * 0.12));
    p.drawRect(QRectF(lower.right() - lower.width() * 0.22, lower.bottom(), lower.width() * 0.16, body.height() * 0.12));
}

void drawGarage(QPainter& p) {
    const Space s(QRectF(-120, -240, backdropWidth + 240, backdropHeight + 600), QRectF(560, horizon - 110, 800, 220), 9);
    s.paintShell(p, QColor(0x4C, 0x52, 0x52), QColor(0x56, 0x5C, 0x5A), QColor(0x52, 0x58, 0x56),
                 vertical(horizon, backdropHeight, {{0, QColor(0x5A, 0x5E, 0x5C)}, {1, QColor(0x34, 0x38, 0x38)}}),
                 QColor(0x2A, 0x30, 0x30));
    // Concrete beams across the low ceiling, each with a fluorescent tube under it.
    for (int i = 0; i < 14; ++i) {
        const double d = 0.02 + i * 0.07;
        const QRectF f = s.frame(d), g = s.frame(d + 0.025);
        fillPolygon(p, QPolygonF({f.topLeft(), f.topRight(), g.topRight(), g.topLeft()}), QColor(0x3A, 0x40, 0x40));
        const QRectF beam(QPointF(f.left(), f.top()), QPointF(f.right(), f.top() + f.height() * 0.05));
        p.fillRect(beam, QColor(0x62, 0x68, 0x66));
        const QPointF lamp = s.ceiling(0.5, d + 0.035);
        const double w = f.width() * 0.08;
        p.fillRect(QRectF(lamp.x() - w, lamp.y() + f.height() * 0.05, 2 * w, std::max(2.0, f.height() * 0.01)), QColor(0xE8, 0xF2, 0xEC));
        glow(p, QPointF(lamp.x(), lamp.y() + f.height() * 0.08), w * 2.4, f.height() * 0.12, QColor(0xD8, 0xEE, 0xE4, 60));
    }
    // The driving lane and its arrows; parking bays on both sides.
    const GroundCamera camera{QPointF(backdropWidth / 2, horizon), 1300, 1300, 1.65};
    for (int i = 0; i < 12; ++i) {
        const double z = 6 + i * 5;
        for (const double x : {-6.5, -4.0, 4.0, 6.5}) {
            fillPolygon(p, camera.polygon({{x - 0.05, 0, z}, {x + 0.05, 0, z}, {x + 0.05, 0, z + 2.5}, {x - 0.05, 0, z + 2.5}}), QColor(0xD4, 0xD4, 0xCC, 120));
        }
    }
    const QColor paints[] = {QColor(0x3C, 0x4C, 0x62), QColor(0xA8, 0xAC, 0xAC), QColor(0x2A, 0x2E, 0x30),
                             QColor(0x54, 0x6A, 0x5A), QColor(0xD0, 0xCE, 0xC6), QColor(0x6E, 0x64, 0x56)};
    Scatter random(91);
    for (int i = 9; i >= 0; --i) {
        const double z = 10 + i * 6;
        for (const double x : {-5.2, 5.2}) {
            if (random.next() < 0.2) continue;
            carFromBehind(p, camera, x + random.between(-0.3, 0.3), z, paints[int(random.between(0, 5.99))]);
        }
    }
    // Pillars with painted yellow and grey bands and their bay numbers.
    for (int i = 7; i >= 0; --i) {
        const double z = 8 + i * 9;
        for (const double x : {-3.4, 3.4}) {
            const QPointF top = camera.at({x - 0.3, 2.8, z}), foot = camera.at({x + 0.3, 0, z});
            const QRectF pillar(top, foot);
            p.fillRect(pillar, QColor(0x8C, 0x90, 0x8C));
            p.fillRect(QRectF(pillar.left(), pillar.bottom() - pillar.height() * 0.22, pillar.width(), pillar.height() * 0.22), QColor(0x3A, 0x3E, 0x3E));
            for (int k = 0; k < 4; ++k) {
                p.fillRect(QRectF(pillar.left(), pillar.bottom() - pillar.height() * (0.22 + 0.04 * (k + 1)), pillar.width(), pillar.height() * 0.02),
                           k % 2 == 0 ? QColor(0xD8, 0xC0, 0x40) : QColor(0x2A, 0x2A, 0x28));
            }
            p.fillRect(QRectF(pillar.left() + pillar.width() * 0.2, pillar.top() + pillar.height() * 0.3, pillar.width() * 0.6, pillar.height() * 0.12), QColor(0x2E, 0x5A, 0x7A));
        }
    }
    // Blue parking signs hanging over the lane.
    for (const auto& [x, z] : {std::pair{-1.6, 12.0}, std::pair{1.6, 30.0}}) {
        const QPointF board = camera.at({x, 2.35, z});
        const double size = camera.scale(z) * 0.5;
        line(p, camera.at({x, 2.8, z}), board, QColor(0x30, 0x34, 0x34), std::max(2.0, size * 0.06));
        p.fillRect(QRectF(board.x() - size * 1.6, board.y(), size * 3.2, size), QColor(0x2A, 0x5E, 0x9A));
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(std::max(8, int(size * 0.75)));
        p.setFont(font);
        p.setPen(QColor(0xF0, 0xF2, 0xF4));
        p.drawText(QRectF(board.x() - size * 1.6, board.y(), size * 3.2, size), Qt::AlignCenter, QStringLiteral("P  -1"));
    }
    // A green exit sign over the lane at the back.
    const QPointF sign = s.ceiling(0.5, 0.7);
    p.fillRect(QRectF(sign.x() - 40, sign.y() + 12, 80, 24), QColor(0x2C, 0xA0, 0x5C));
    glow(p, QPointF(sign.x(), sign.y() + 24), 90, 40, QColor(0x50, 0xE0, 0x90, 50));
    mottle(p, QRectF(0, horizon, backdropWidth, backdropHeight - horizon), QColor(0x22, 0x26, 0x26, 60), 50, 140, 92, 3, 0.3);
}

// ---- Town at night ------------------------------------------------------------------

// A house front on a side of the street, from its corner near the viewer back
// to the far corner, with lit windows.
void houseFront(QPainter& p, const GroundCamera& camera, double x, double z0, double z1, double height, const QColor& wall,
                Scatter& random) {
    fillPolygon(p, camera.polygon({{x, 0, z0}, {x, height, z0}, {x, height, z1}, {x, 0, z1}}), wall);
    const double floorHeight = 3.0;
    for (int level = 0; level < int(height / floorHeight); ++level) {
        for (double z = z0 + 1.2; z + 1.2 < z1; z += 2.6) {
            const double y = level * floorHeight + (level == 0 ? 0.4 : 1.0);
            const double top = level == 0 ? 2.6 : y + 1.5;
            const bool lit = random.next() < (level == 0 ? 0.6 : 0.3);
            const QColor glass = lit ? mix(QColor(0xC8, 0xB8, 0x80), QColor(0x88, 0x9C, 0xB4), random.next()) : QColor(0x12, 0x18, 0x22);
            fillPolygon(p, camera.polygon({{x, y, z}, {x, top, z}, {x, top, z + 1.2}, {x, y, z + 1.2}}), glass);
        }
    }
    // Cornice.
    fillPolygon(p, camera.polygon({{x, height - 0.3, z0}, {x, height, z0}, {x, height, z1}, {x, height - 0.3, z1}}), wall.lighter(130));
}

// A neon sign in one cold colour on a house front.
void neon(QPainter& p, const GroundCamera& camera, double x, double y, double z, double length, const QColor& colour) {
    const QPolygonF board = camera.polygon({{x, y, z}, {x, y + 0.7, z}, {x, y + 0.7, z + length}, {x, y, z + length}});
    fillPolygon(p, board, QColor(0x10, 0x14, 0x1C));
    const QRectF box = board.boundingRect();
    glow(p, box.center(), box.width() * 1.4, box.height() * 2.2, QColor(colour.red(), colour.green(), colour.blue(), 70));
    p.setPen(QPen(colour.lighter(140), std::max(2.0, box.height() * 0.12), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({lerp(board[0], board[2], 0.15), lerp(board[1], board[3], 0.15), lerp(board[2], board[0], 0.15), lerp(board[3], board[1], 0.15)}));
}

void streetLamp(QPainter& p, const GroundCamera& camera, double x, double z) {
    const QPointF foot = camera.at({x, 0, z}), top = camera.at({x, 5, z});
    const double s = camera.scale(z);
    line(p, foot, top, QColor(0x1C, 0x20, 0x26), std::max(2.0, s * 0.12));
    const QPointF head = top + QPointF(x < 0 ? s * 0.6 : -s * 0.6, 0);
    line(p, top, head, QColor(0x1C, 0x20, 0x26), std::max(2.0, s * 0.08));
    glow(p, head + QPointF(0, s * 0.2), s * 2.2, s * 2.6, QColor(0xF0, 0xE6, 0xC0, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFA, 0xF2, 0xD6));
    p.drawEllipse(head + QPointF(0, s * 0.12), s * 0.3, s * 0.12);
    glow(p, camera.at({x + (x < 0 ? 0.6 : -0.6), 0, z}), s * 3, s * 0.8, QColor(0xE8, 0xDC, 0xB0, 60));
}

void drawNight(QPainter& p) {
    verticalFill(p, QRectF(0, 0, backdropWidth, horizon), {{0, QColor(0x06, 0x0A, 0x16)}, {1, QColor(0x1C, 0x28, 0x40)}});
    Scatter stars(101);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 160; ++i) {
        p.setBrush(QColor(0xD8, 0xE0, 0xF0, int(stars.between(60, 200))));
        p.drawEllipse(QPointF(stars.between(0, backdropWidth), stars.between(0, horizon * 0.7)), 1.4, 1.4);
    }
    glow(p, QPointF(1380, 150), 90, 90, QColor(0xC8, 0xD4, 0xE8, 60));
    p.setBrush(QColor(0xE6, 0xEA, 0xF0));
    p.drawEllipse(QPointF(1380, 150), 30, 30);
    // The street: asphalt between two pavements, seen down its middle.
    const GroundCamera camera{QPointF(backdropWidth / 2, horizon), 1250, 1250, 1.7};
    verticalFill(p, QRectF(0, horizon, backdropWidth, backdropHeight - horizon), {{0, QColor(0x1E, 0x22, 0x2A)}, {1, QColor(0x2A, 0x2E, 0x34)}});
    for (const double side : {-1.0, 1.0}) {
        fillPolygon(p, camera.polygon({{side * 3.5, 0, 1}, {side * 7, 0, 1}, {side * 7, 0, 200}, {side * 3.5, 0, 200}}), QColor(0x3A, 0x3C, 0x42));
        fillPolygon(p, camera.polygon({{side * 3.5, 0, 1}, {side * 3.7, 0, 1}, {side * 3.7, 0, 200}, {side * 3.5, 0, 200}}), QColor(0x62, 0x64, 0x68));
    }
    for (int i = 0; i < 24; ++i) {
        const double z = 2 + i * 6;
        fillPolygon(p, camera.polygon({{-0.07, 0, z}, {0.07, 0, z}, {0.07, 0, z + 2.5}, {-0.07, 0, z + 2.5}}), QColor(0xC8, 0xC8, 0xBC, 120));
    }
    // House fronts on both sides, far ones first; a gateway in the left row.
    const QColor walls[] = {QColor(0x26, 0x2A, 0x36), QColor(0x2E, 0x2C, 0x34), QColor(0x22, 0x2A, 0x32), QColor(0x32, 0x30, 0x30)};
    Scatter random(102);
    for (int i = 9; i >= 0; --i) {
        const double z0 = 2 + i * 12, z1 = z0 + 12;
        for (const double side : {-7.0, 7.0}) {
            houseFront(p, camera, side, z0, z1, 9 + 3 * int(random.between(0, 3)), walls[int(random.between(0, 3.99))], random);
        }
    }
    const QPolygonF gateway = camera.polygon({{-7, 0, 27}, {-7, 3.4, 27}, {-7, 3.4, 30}, {-7, 0, 30}});
    fillPolygon(p, gateway, QColor(0x0C, 0x0E, 0x14));
    glow(p, gateway.boundingRect().center() + QPointF(0, 20), 40, 60, QColor(0xE8, 0xDC, 0xB0, 40));
    neon(p, camera, 7, 3.2, 14, 4, QColor(0x40, 0xC8, 0xE8));
    neon(p, camera, -7, 3.4, 40, 5, QColor(0x9A, 0x70, 0xE8));
    neon(p, camera, 7, 3.6, 52, 4, QColor(0x50, 0xE0, 0x90));
    // A café awning in teal with a warm window under it.
    fillPolygon(p, camera.polygon({{7, 2.6, 4}, {5.6, 2.3, 4}, {5.6, 2.3, 10}, {7, 2.6, 10}}), QColor(0x2A, 0x6E, 0x6A));
    for (int i = 0; i < 10; ++i) {
        const double z = 2 + i * 12;
        streetLamp(p, camera, -3.9, z + 6);
        streetLamp(p, camera, 3.9, z);
    }
    // Wet asphalt: long soft reflections of the lamps.
    for (int i = 0; i < 6; ++i) {
        const QPointF at = camera.at({i % 2 == 0 ? 3.0 : -3.0, 0, 8.0 + i * 12});
        glow(p, at, 40 - i * 4, 120 - i * 14, QColor(0xE0, 0xD4, 0xAC, 30));
    }
}

// ---- Outdoor range ----------------------------------------------------------------------

void drawRange(QPainter& p) {
    cloudySky(p, horizon, 111, 6);
    woodland(p, -40, backdropWidth + 40, horizon - 120, 160, summerLeaves, 112, 60);
    backBerm(p, horizon - 150, horizon + 10, sandEarth, bermGrass, 113);
    grassField(p, horizon, QColor(0x4E, 0x6C, 0x34), QColor(0x6E, 0x84, 0x48), 18);
    // Gravel bays with barricades, target stands and a steel backstop.
    const GroundCamera camera{QPointF(backdropWidth / 2, horizon), 1400, 1400, 1.6};
    gravel(p, camera.polygon({{-3, 0, 6}, {3, 0, 6}, {3, 0, 60}, {-3, 0, 60}}), QColor(0x9C, 0x94, 0x84), 114, 300);
    steelBackstop(p, QRectF(820, horizon - 120, 280, 110), 3, 5, QColor(0x5E, 0x68, 0x6A), 115);
    Scatter random(116);
    for (int i = 6; i >= 0; --i) {
        const double z = 10 + i * 7;
        const double x = (i % 2 == 0 ? -1 : 1) * random.between(4, 7);
        const QPointF a = camera.at({x - 0.6, 1.9, z}), b = camera.at({x + 0.6, 0, z});
        barricade(p, QRectF(a, b), QColor(0x9E, 0x86, 0x60));
        const QPointF standFoot = camera.at({-x * 0.4, 0, z + 3});
        stand(p, standFoot, camera.scale(z + 3) * 1.6, QColor(0x8A, 0x70, 0x4E));
        // A brown cardboard target on the stand.
        const double s = camera.scale(z + 3);
        p.fillRect(QRectF(standFoot.x() - s * 0.25, standFoot.y() - s * 1.55, s * 0.5, s * 0.75), QColor(0xB4, 0x9A, 0x70));
    }
    // Target frames and steel plates along the foot of the berm.
    for (const double x : {330.0, 480.0, 630.0, 760.0, 1160.0, 1290.0, 1440.0, 1590.0}) {
        stand(p, QPointF(x, horizon + 2), 130, QColor(0x5A, 0x48, 0x34));
        // A cardboard target: its face lit, a dark edge, the scoring zones pencilled.
        const QRectF face(x - 34, horizon - 128, 68, 92);
        p.setPen(QPen(QColor(0x4A, 0x3C, 0x2C), 3));
        p.setBrush(QColor(0xC8, 0xB0, 0x84));
        p.drawRoundedRect(face, 8, 8);
        p.setPen(QPen(QColor(0x7A, 0x66, 0x48), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(face.adjusted(12, 14, -12, -30), 6, 6);
        p.setPen(Qt::NoPen);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0xCC, 0xC8));
    for (int i = 0; i < 5; ++i) {
        const double x = 860 + i * 50;
        p.drawEllipse(QPointF(x, horizon - 48), 12, 12);
        p.drawRect(QRectF(x - 8, horizon - 40, 16, 40));
    }
    // A popper plate beside the lane.
    const QPointF popper = camera.at({1.4, 0, 26});
    const double s = camera.scale(26);
    p.setBrush(QColor(0xC8, 0xCC, 0xC8));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(popper.x(), popper.y() - s * 0.9), s * 0.15, s * 0.15);
    p.drawRect(QRectF(popper.x() - s * 0.1, popper.y() - s * 0.8, s * 0.2, s * 0.8));
}

// ---- Forest after a storm -------------------------------------------------------------

// A snapped trunk standing at x with its top broken off at height, splinters up.
void snappedTrunk(QPainter& p, QPointF base, double height, double width, const QColor& bark, Scatter& random) {
    QPolygonF shape({QPointF(base.x() - width / 2, base.y()), QPointF(base.x() + width / 2, base.y())});
    for (int i = 0; i <= 6; ++i) {
        const double x = base.x() + width / 2 - width * i / 6;
        shape << QPointF(x, base.y() - height - random.between(0, width * 0.9));
    }
    QLinearGradient shade(base.x() - width / 2, 0, base.x() + width / 2, 0);
    shade.setColorAt(0, bark.lighter(115));
    shade.setColorAt(1, bark.darker(150));
    fillPolygon(p, shape, shade);
}

// A whole tree fallen and leaning on another, from its root plate to its crown.
void leaningTrunk(QPainter& p, QPointF root, QPointF top, double width, const QColor& bark) {
    const QPointF d = top - root;
    const double length = std::hypot(d.x(), d.y());
    const QPointF n(-d.y() / length, d.x() / length);
    fillPolygon(p, QPolygonF({root + n * width / 2, top + n * width * 0.2, top - n * width * 0.2, root - n * width / 2}), bark);
    // The torn-up root plate.
    glow(p, root, width * 2.2, width * 1.6, QColor(0x2E, 0x26, 0x1E, 230));
}

void drawStorm(QPainter& p) {
    verticalFill(p, QRectF(0, 0, backdropWidth, horizon + 10),
                 {{0, QColor(0x38, 0x44, 0x4A)}, {0.6, QColor(0x6C, 0x7A, 0x7C)}, {1, QColor(0x9A, 0xA6, 0xA4)}});
    Scatter clouds(121);
    for (int i = 0; i < 24; ++i) {
        glow(p, QPointF(clouds.between(-100, backdropWidth + 100), clouds.between(0, 260)), clouds.between(160, 360),
             clouds.between(40, 90), QColor(0x2A, 0x32, 0x38, 90));
    }
    treeLine(p, horizon + 4, 170, QColor(0x5E, 0x6E, 0x6A), 122, 44);
    treeLine(p, horizon + 10, 120, QColor(0x46, 0x56, 0x50), 123, 36);
    verticalFill(p, QRectF(0, horizon, backdropWidth, backdropHeight - horizon),
                 {{0, QColor(0x4E, 0x54, 0x44)}, {1, QColor(0x2A, 0x2A, 0x22)}});
    Scatter random(124);
    const QColor bark(0x3A, 0x34, 0x2C), needles(0x2C, 0x40, 0x30);
    // Rows of trees from far to near; among them snapped trunks and fallen ones.
    for (int row = 0; row < 4; ++row) {
        const double depth = row / 3.0;
        const double base = horizon + 10 + depth * depth * 70;
        const double height = 260 + depth * 320;
        const int count = 18 - row * 3;
        for (int i = 0; i < count; ++i) {
            const double x = random.between(-40, backdropWidth + 40);
            const double kind = random.next();
            const QColor haze = mix(QColor(0x8A, 0x98, 0x94), bark, 0.3 + 0.7 * depth);
            if (kind < 0.55) {
                pine(p, QPointF(x, base), height * random.between(0.8, 1.1), mix(QColor(0x7A, 0x8A, 0x84), needles, 0.3 + 0.7 * depth), haze, random);
            } else if (kind < 0.8) {
                snappedTrunk(p, QPointF(x, base), height * random.between(0.2, 0.45), 6 + depth * 22, haze, random);
            } else {
                const double side = random.next() < 0.5 ? -1 : 1;
                leaningTrunk(p, QPointF(x, base), QPointF(x + side * height * 0.7, base - height * 0.4), 6 + depth * 20, haze);
            }
        }
        glow(p, QPointF(backdropWidth / 2, base - 30), backdropWidth * 0.7, 60, QColor(0xA8, 0xB4, 0xB0, 60));
    }
    // Rain in slanted streaks.
    Scatter rain(125);
    p.setPen(QPen(QColor(0xC8, 0xD2, 0xD4, 50), 1.4));
    for (int i = 0; i < 900; ++i) {
        const QPointF at(rain.between(-100, backdropWidth), rain.between(0, backdropHeight));
        const double length = rain.between(20, 46);
        p.drawLine(at, at + QPointF(length * 0.25, length));
    }
}

// ---- Ground tiles --------------------------------------------------------------------

// Smooth grey concrete with stains, fine pores and an expansion joint along
// two edges, which meets the joints of the neighbouring tiles every 4 m.
void drawConcreteTile(QPainter& p) {
    p.fillRect(QRectF(0, 0, tileSize, tileSize), QColor(0x7A, 0x7C, 0x78));
    wrappedGlows(p, 40, 40, 120, 0.75, QColor(0x8C, 0x8E, 0x8A, 90), 131);
    wrappedGlows(p, 30, 30, 90, 0.75, QColor(0x5E, 0x60, 0x5C, 80), 132);
    wrappedGlows(p, 6, 30, 60, 0.6, QColor(0x3A, 0x3C, 0x3A, 70), 133);  // oil stains
    Scatter random(134);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 1400; ++i) {
        const QPointF at(random.between(0, tileSize), random.between(0, tileSize));
        const double r = random.between(0.6, 1.8);
        const QColor pore = random.next() < 0.5 ? QColor(0x52, 0x54, 0x50, 150) : QColor(0xA0, 0xA2, 0x9C, 120);
        wrapped(at, r, [&](QPointF c) {
            p.setBrush(pore);
            p.drawEllipse(c, r, r);
        });
    }
    // The joint: a dark groove split over opposite edges, so that it is whole
    // where two tiles meet, with a lit lip beside it.
    for (const double at : {0.0, tileSize - 2}) {
        p.fillRect(QRectF(0, at, tileSize, 2), QColor(0x3E, 0x40, 0x3E));
        p.fillRect(QRectF(at, 0, 2, tileSize), QColor(0x3E, 0x40, 0x3E));
    }
    p.fillRect(QRectF(2, 2, tileSize - 4, 2), QColor(0x8E, 0x90, 0x8C));
    p.fillRect(QRectF(2, 2, 2, tileSize - 4), QColor(0x8E, 0x90, 0x8C));
}

// Grey-brown paving stones in a running bond, 50 × 25 cm: 16 courses of 32 px,
// each stone its own shade, with dark sand joints; the bond repeats within the tile.
void drawPavingTile(QPainter& p) {
    p.fillRect(QRectF(0, 0, tileSize, tileSize), QColor(0x2E, 0x2E, 0x2C));
    Scatter random(141);
    const double course = 32, stone = 64;
    for (int row = 0; row < 16; ++row) {
        const double offset = row % 2 == 0 ? 0 : stone / 2;
        for (int k = 0; k < 8; ++k) {
            const double x = offset + k * stone;
            const QRectF cell(x + 2, row * course + 2, stone - 4, course - 4);
            const QColor tone = mix(QColor(0x6E, 0x6A, 0x64), QColor(0x8A, 0x86, 0x7C), random.next());
            wrapped(cell.center(), stone, [&](QPointF c) {
                const QRectF at(c - QPointF(cell.width() / 2, cell.height() / 2), cell.size());
                p.setPen(Qt::NoPen);
                p.setBrush(vertical(at.top(), at.bottom(), {{0, tone.lighter(112)}, {1, tone.darker(118)}}));
                p.drawRoundedRect(at, 4, 4);
            });
        }
    }
    wrappedGlows(p, 30, 30, 80, 0.75, QColor(0x40, 0x3E, 0x3A, 50), 142);
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "images";
        bool saved = saveBackdrops(folder, {{"journey-factory-backdrop-v1.png", drawFactory},
                                            {"journey-port-backdrop-v1.png", drawPort},
                                            {"journey-garage-backdrop-v1.png", drawGarage},
                                            {"journey-night-backdrop-v1.png", drawNight},
                                            {"journey-range-backdrop-v1.png", drawRange},
                                            {"journey-storm-backdrop-v1.png", drawStorm}});
        saved &= saveOpaquePicture(folder / "journey-concrete-floor-v1.png", QSize(int(tileSize), int(tileSize)), drawConcreteTile);
        saved &= saveOpaquePicture(folder / "journey-paving-floor-v1.png", QSize(int(tileSize), int(tileSize)), drawPavingTile);
        return saved;
    });
}
