// Writes the cut-out pictures of the journeys into images/, each on a
// transparent background and standing on its bottom edge:
// - the covers an opponent steps out from ("journey-" + kind + "-cover-v1"): a
//   concrete pillar of the factory hall, a container with crates in the port, a
//   parked car in the garage, a gateway of the night town, a range barricade;
// - the props of the chapter events: the hall gate ("prop-gate-v1", two closed
//   wings filling the picture, since the obstacle's outline cuts the opening),
//   the machine with its round top ("prop-machine-v1"), the car door hinged at
//   its left edge ("prop-car-door-v1"), the raised boot lid leaning right
//   ("prop-car-hatch-v1"), a fallen log ("prop-log-v1"), the port's forklift
//   ("journey-port-forklift-v1"), the storm's forest cabin
//   ("journey-storm-cabin-v1") and people at a café table ("event-cafe-group-v1").
//
// Every picture leaves at least a tenth of its pixels clear, as the walk
// route's sprite loader requires, and shows nothing strongly red: no tail
// lights, red signs or awnings, which the laser detector would take for a spot.

#include "tools/assets/backdrop_drawing.h"
#include "tools/assets/figure_drawing.h"

namespace {

using namespace tarvona::assets;

// Corrugation: upright ribs across a panel, lit on their left flank.
void ribs(QPainter& p, const QRectF& panel, double pitch, const QColor& paint) {
    for (double x = panel.left() + pitch / 2; x < panel.right(); x += pitch) {
        p.fillRect(QRectF(x - pitch * 0.22, panel.top(), pitch * 0.14, panel.height()), paint.lighter(118));
        p.fillRect(QRectF(x + pitch * 0.08, panel.top(), pitch * 0.14, panel.height()), paint.darker(135));
    }
}

// Streaks of rust and grime running down from the top of a panel.
void streaks(QPainter& p, const QRectF& panel, int count, const QColor& tone, std::uint32_t seed) {
    p.save();
    p.setClipRect(panel);
    Scatter random(seed);
    for (int i = 0; i < count; ++i) {
        const double x = random.between(panel.left(), panel.right());
        const double length = panel.height() * random.between(0.15, 0.6);
        const double width = random.between(3, 10);
        p.fillRect(QRectF(x, panel.top(), width, length),
                   vertical(panel.top(), panel.top() + length, {{0, tone}, {1, QColor(tone.red(), tone.green(), tone.blue(), 0)}}));
    }
    p.restore();
}

// ---- Covers ------------------------------------------------------------------------

// A square concrete pillar of the hall on its plinth: worn paint in two tones,
// a yellow and black guard band at its foot and a conduit running up its face.
void drawFactoryCover(QPainter& p) {
    const double w = 420, h = 1200;
    const QRectF plinth(20, h - 70, w - 40, 70);
    const QRectF shaft(70, 0, w - 140, h - 70);
    QLinearGradient shade(shaft.left(), 0, shaft.right(), 0);
    shade.setColorAt(0, QColor(0x8C, 0x92, 0x8E));
    shade.setColorAt(0.55, QColor(0x9E, 0xA4, 0xA0));
    shade.setColorAt(0.56, QColor(0x6E, 0x74, 0x72));
    shade.setColorAt(1, QColor(0x5A, 0x60, 0x5E));
    p.fillRect(shaft, shade);
    // The lower part painted grey-green, flaking at its upper edge.
    p.fillRect(QRectF(shaft.left(), h * 0.55, shaft.width(), shaft.bottom() - h * 0.55), QColor(0x58, 0x6E, 0x64, 170));
    p.save();
    p.setClipRect(shaft);
    mottle(p, shaft, QColor(0x4A, 0x4E, 0x4A, 70), 40, 40, 201, 0, 0.8);
    streaks(p, shaft, 14, QColor(0x5E, 0x56, 0x48, 90), 202);
    p.restore();
    for (int k = 0; k < 8; ++k) {
        p.fillRect(QRectF(shaft.left(), shaft.bottom() - 140 + k * 17.5, shaft.width(), 17.5), k % 2 == 0 ? QColor(0xD2, 0xB4, 0x3C) : QColor(0x26, 0x26, 0x24));
    }
    p.fillRect(plinth, vertical(plinth.top(), plinth.bottom(), {{0, QColor(0x7E, 0x80, 0x7C)}, {1, QColor(0x52, 0x54, 0x50)}}));
    p.fillRect(QRectF(plinth.left(), plinth.top(), plinth.width(), 6), QColor(0xA0, 0xA2, 0x9C));
    // Conduit with its clamps.
    p.fillRect(QRectF(shaft.left() + 40, 0, 16, shaft.bottom() - 160), QColor(0x44, 0x4A, 0x4A));
    p.fillRect(QRectF(shaft.left() + 42, 0, 5, shaft.bottom() - 160), QColor(0x7A, 0x82, 0x82));
    for (double y = 80; y < shaft.bottom() - 200; y += 190) p.fillRect(QRectF(shaft.left() + 34, y, 28, 10), QColor(0x30, 0x34, 0x34));
    // A stencilled bay number.
    p.fillRect(QRectF(shaft.center().x() - 50, h * 0.3, 100, 70), QColor(0xD8, 0xD6, 0xCC));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(54);
    p.setFont(font);
    p.setPen(QColor(0x24, 0x28, 0x28));
    p.drawText(QRectF(shaft.center().x() - 50, h * 0.3, 100, 70), Qt::AlignCenter, QStringLiteral("B4"));
}

// A 20-foot container side-on with its ribs, castings and door bars, and beside
// it a stack of crates on a pallet, lower than the container.
void drawPortCover(QPainter& p) {
    const double w = 1300, h = 560;
    const QRectF box(0, 0, w * 0.8, h);
    const QColor paint(0x3C, 0x5E, 0x80);
    p.fillRect(box, vertical(0, h, {{0, paint.lighter(115)}, {1, paint.darker(125)}}));
    ribs(p, box.adjusted(30, 24, -30, -24), 26, paint);
    streaks(p, box.adjusted(30, 24, -30, 0), 20, QColor(0x5A, 0x4E, 0x40, 110), 211);
    p.fillRect(QRectF(0, 0, box.width(), 24), paint.darker(150));
    p.fillRect(QRectF(0, h - 24, box.width(), 24), paint.darker(160));
    for (const double x : {0.0, box.width() - 30}) p.fillRect(QRectF(x, 0, 30, h), paint.darker(140));
    for (const QPointF c : {QPointF(0, 0), QPointF(box.width() - 36, 0), QPointF(0, h - 30), QPointF(box.width() - 36, h - 30)}) {
        p.fillRect(QRectF(c, QSizeF(36, 30)), QColor(0x2E, 0x34, 0x38));
    }
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(40);
    p.setFont(font);
    p.setPen(QColor(0xE0, 0xE4, 0xE6));
    p.drawText(QRectF(60, 50, 400, 50), Qt::AlignLeft, QStringLiteral("TRVU 418203 6"));
    // Crates on a pallet.
    const QRectF pallet(box.right() + 10, h - 30, w - box.right() - 20, 30);
    p.fillRect(pallet, QColor(0x8C, 0x74, 0x54));
    for (double x = pallet.left() + 10; x < pallet.right() - 20; x += 70) p.fillRect(QRectF(x, pallet.top() + 8, 30, 22), QColor(0x40, 0x34, 0x28));
    const QRectF crates[] = {QRectF(pallet.left() + 10, h - 190, 110, 160), QRectF(pallet.left() + 125, h - 170, 100, 140),
                             QRectF(pallet.left() + 40, h - 320, 140, 130)};
    for (const QRectF& crate : crates) planks(p, crate, QColor(0xA8, 0x8E, 0x64), 4, false, 212);
    for (const QRectF& crate : crates) {
        p.setPen(QPen(QColor(0x5A, 0x48, 0x34), 6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(crate.adjusted(3, 3, -3, -3));
        p.drawLine(crate.topLeft() + QPointF(6, 6), crate.bottomRight() - QPointF(6, 6));
    }
}

// A wheel seen side-on: tyre, rim and hub.
void wheel(QPainter& p, QPointF centre, double radius) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1A, 0x1C, 0x1E));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(shaded(QColor(0x9A, 0xA0, 0xA4), centre - QPointF(radius, radius), centre + QPointF(radius, radius)));
    p.drawEllipse(centre, radius * 0.62, radius * 0.62);
    p.setBrush(QColor(0x3A, 0x3E, 0x42));
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5;
        p.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.36, radius * 0.1, radius * 0.1);
    }
    p.drawEllipse(centre, radius * 0.14, radius * 0.14);
}

// A parked hatchback side-on, facing left: body, glasshouse, wheels, smoked
// lamps front and back.
void drawGarageCover(QPainter& p) {
    const double w = 1100, h = 440;
    const QColor paint(0x4A, 0x5C, 0x70);
    QPainterPath body;
    body.moveTo(20, h - 70);
    body.lineTo(14, h - 200);
    body.cubicTo(30, h - 236, 120, h - 246, 260, h - 250);
    body.lineTo(380, h - 262);
    body.cubicTo(440, h - 400, 520, h - 420, 640, h - 420);
    body.lineTo(860, h - 416);
    body.cubicTo(960, h - 410, 1040, h - 330, 1070, h - 250);
    body.lineTo(1086, h - 110);
    body.lineTo(1080, h - 70);
    body.closeSubpath();
    p.setPen(QPen(paint.darker(170), 3));
    p.setBrush(vertical(h - 420, h - 70, {{0, paint.lighter(130)}, {0.45, paint}, {1, paint.darker(140)}}));
    p.drawPath(body);
    // Windows and the pillars between them.
    QPainterPath glass;
    glass.moveTo(410, h - 268);
    glass.cubicTo(460, h - 380, 530, h - 398, 640, h - 398);
    glass.lineTo(860, h - 396);
    glass.cubicTo(940, h - 390, 1000, h - 330, 1024, h - 268);
    glass.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(h - 398, h - 268, {{0, QColor(0x7A, 0x8C, 0x98)}, {1, QColor(0x26, 0x30, 0x38)}}));
    p.drawPath(glass);
    p.setBrush(paint.darker(160));
    p.drawRect(QRectF(640, h - 400, 16, 134));
    p.drawRect(QRectF(880, h - 396, 16, 130));
    // Door seams and handles, the sill and bumpers.
    p.setPen(QPen(paint.darker(190), 3));
    p.drawLine(QPointF(640, h - 266), QPointF(630, h - 90));
    p.drawLine(QPointF(890, h - 266), QPointF(900, h - 90));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x26, 0x2A, 0x2E));
    p.drawRect(QRectF(560, h - 236, 50, 10));
    p.drawRect(QRectF(800, h - 236, 50, 10));
    p.drawRect(QRectF(240, h - 96, 620, 20));
    p.drawRoundedRect(QRectF(10, h - 130, 90, 50), 12, 12);
    p.drawRoundedRect(QRectF(1010, h - 130, 80, 50), 12, 12);
    p.setBrush(QColor(0xC8, 0xCC, 0xC4));
    p.drawRoundedRect(QRectF(20, h - 214, 70, 26), 8, 8);  // headlamp
    p.setBrush(QColor(0x4A, 0x46, 0x48));
    p.drawRoundedRect(QRectF(1040, h - 236, 40, 50), 8, 8);  // smoked rear lamp
    // Wheel arches, then the wheels on the ground line.
    p.setBrush(QColor(0x16, 0x18, 0x1A));
    p.drawEllipse(QPointF(230, h - 80), 98, 98);
    p.drawEllipse(QPointF(900, h - 80), 98, 98);
    wheel(p, QPointF(230, h - 80), 80);
    wheel(p, QPointF(900, h - 80), 80);
    castShadow(p, QPointF(w / 2, h - 4), w * 0.46, 8, 120);
}

// A gateway of an old town house: plastered posts and a pediment around an
// arched wooden double door under a small lamp.
void drawNightCover(QPainter& p) {
    const double w = 760, h = 960;
    const QColor plaster(0x6A, 0x6E, 0x78);
    QPolygonF outline({QPointF(0, h), QPointF(0, 230), QPointF(w / 2, 40), QPointF(w, 230), QPointF(w, h)});
    fillPolygon(p, outline, vertical(40, h, {{0, plaster.lighter(115)}, {1, plaster.darker(125)}}));
    fillPolygon(p, QPolygonF({QPointF(-4, 236), QPointF(w / 2, 30), QPointF(w + 4, 236), QPointF(w + 4, 262), QPointF(w / 2, 62), QPointF(-4, 262)}),
                plaster.lighter(135));
    // Rusticated blocks on the posts.
    for (double y = 290; y < h - 20; y += 60) {
        for (const double x : {20.0, w - 130}) {
            p.setPen(QPen(plaster.darker(140), 3));
            p.setBrush(plaster.lighter(106));
            p.drawRect(QRectF(x, y, 110, 52));
        }
    }
    // The arch and its door.
    QPainterPath arch;
    arch.moveTo(160, h);
    arch.lineTo(160, 430);
    arch.arcTo(QRectF(160, 300, w - 320, 260), 180, -180);
    arch.lineTo(w - 160, h);
    arch.closeSubpath();
    p.setPen(QPen(plaster.darker(150), 10));
    p.setBrush(QColor(0x3A, 0x34, 0x30));
    p.drawPath(arch);
    p.save();
    p.setClipPath(arch);
    planks(p, QRectF(160, 300, w - 320, h - 300), QColor(0x54, 0x48, 0x3C), 8, true, 221);
    p.fillRect(QRectF(w / 2 - 4, 300, 8, h - 300), QColor(0x1C, 0x18, 0x16));
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9A, 0x92, 0x7E));
    for (const double x : {w / 2 - 40, w / 2 + 24}) p.drawRoundedRect(QRectF(x, 640, 16, 60), 6, 6);
    // The lamp over the arch.
    p.setBrush(QColor(0x22, 0x24, 0x28));
    p.drawRect(QRectF(w / 2 - 22, 240, 44, 12));
    glow(p, QPointF(w / 2, 280), 70, 50, QColor(0xF0, 0xE6, 0xC4, 110));
    p.setBrush(QColor(0xF6, 0xEE, 0xD2));
    p.drawRoundedRect(QRectF(w / 2 - 16, 252, 32, 40), 8, 8);
}

// A plywood range barricade on its feet with a shooting port cut at mid height
// and numbered for its stage.
void drawRangeCover(QPainter& p) {
    const double w = 760, h = 1000;
    const QRectF wall(70, 0, w - 140, h - 40);
    barricade(p, wall, QColor(0xA6, 0x8C, 0x64));
    // Braces and feet to the ground on both sides.
    p.setPen(QPen(QColor(0x6A, 0x54, 0x3A), 22, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(wall.left() + 10, h * 0.5), QPointF(6, h - 20));
    p.drawLine(QPointF(wall.right() - 10, h * 0.5), QPointF(w - 6, h - 20));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, h - 40, w, 40), QColor(0x5C, 0x48, 0x32));
    p.fillRect(QRectF(0, h - 40, w, 6), QColor(0x7E, 0x66, 0x48));
    // The port.
    const QRectF port(w / 2 - 80, h * 0.3, 160, 110);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(port, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(QColor(0x5A, 0x46, 0x30), 12));
    p.setBrush(Qt::NoBrush);
    p.drawRect(port.adjusted(-6, -6, 6, 6));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(90);
    p.setFont(font);
    p.setPen(QColor(0xEE, 0xEA, 0xDC));
    p.drawText(QRectF(wall.left(), h * 0.62, wall.width(), 120), Qt::AlignCenter, QStringLiteral("3"));
}

// ---- Props of the chapter events ----------------------------------------------------------

// The hall gate, closed: two wings meeting in the middle and filling the
// picture, each a frame of steel tube with a corrugated lower panel and
// upright bars above it.
void drawGate(QPainter& p) {
    const double w = 900, h = 700;
    const QColor steel(0x56, 0x68, 0x6C);
    for (int wing = 0; wing < 2; ++wing) {
        const QRectF frame(wing * w / 2 + (wing == 0 ? 0 : 4), 0, w / 2 - 4, h);
        const QRectF panel(frame.left() + 16, h * 0.45, frame.width() - 32, h * 0.55 - 16);
        p.fillRect(panel, steel);
        ribs(p, panel, 22, steel);
        streaks(p, panel, 8, QColor(0x5E, 0x54, 0x44, 90), 231 + wing);
        for (double x = frame.left() + 40; x < frame.right() - 20; x += 44) {
            QLinearGradient bar(x - 6, 0, x + 6, 0);
            bar.setColorAt(0, steel.lighter(130));
            bar.setColorAt(1, steel.darker(150));
            p.fillRect(QRectF(x - 6, 16, 12, h * 0.45 - 16), bar);
        }
        p.setPen(QPen(steel.darker(130), 16));
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame.adjusted(8, 8, -8, -8));
        p.setPen(QPen(steel.darker(130), 12));
        p.drawLine(QPointF(frame.left(), h * 0.45), QPointF(frame.right(), h * 0.45));
        // A warning plate in yellow and black on each wing.
        const QRectF plate(frame.center().x() - 50, h * 0.62, 100, 70);
        p.fillRect(plate, QColor(0xD8, 0xBC, 0x3C));
        p.setPen(QPen(QColor(0x22, 0x22, 0x20), 6));
        p.drawRect(plate.adjusted(6, 6, -6, -6));
    }
    // Handles where the wings meet.
    p.fillRect(QRectF(w / 2 - 40, h * 0.55, 24, 90), QColor(0x2C, 0x30, 0x30));
    p.fillRect(QRectF(w / 2 + 16, h * 0.55, 24, 90), QColor(0x2C, 0x30, 0x30));
}

// An old machine tool: a heavy grey-green cabinet on a plinth with a round
// housing at the top of its middle, a control panel and an oil can.
void drawMachine(QPainter& p) {
    const double w = 640, h = 720;
    const QColor paint(0x5E, 0x74, 0x6A);
    const double domeRadius = 0.325 * w;
    const QRectF body(36, domeRadius * 0.75, w - 72, h - domeRadius * 0.75 - 60);
    p.setPen(Qt::NoPen);
    p.setBrush(shaded(paint, QPointF(w / 2, 0), QPointF(w / 2, 0) + QPointF(domeRadius, domeRadius)));
    p.drawEllipse(QPointF(w / 2, domeRadius), domeRadius, domeRadius);
    p.fillRect(body, QBrush(litFill(paint, body)));
    p.fillRect(QRectF(0, h - 60, w, 60), vertical(h - 60, h, {{0, QColor(0x44, 0x48, 0x46)}, {1, QColor(0x2A, 0x2C, 0x2A)}}));
    streaks(p, body, 12, QColor(0x4A, 0x44, 0x38, 80), 241);
    // The housing's cover bolts and the round gauge on it.
    p.setBrush(QColor(0x34, 0x40, 0x3A));
    for (int k = 0; k < 10; ++k) {
        const double a = M_PI + k * M_PI / 9;
        p.drawEllipse(QPointF(w / 2, domeRadius) + QPointF(std::cos(a), std::sin(a)) * domeRadius * 0.86, 7, 7);
    }
    p.setBrush(QColor(0xE2, 0xE0, 0xD4));
    p.drawEllipse(QPointF(w / 2, domeRadius * 0.85), 46, 46);
    p.setPen(QPen(QColor(0x22, 0x24, 0x22), 5));
    p.drawLine(QPointF(w / 2, domeRadius * 0.85), QPointF(w / 2 + 30, domeRadius * 0.85 - 22));
    // The panel with its switches, a hatch with louvres, the base's rail.
    p.setPen(Qt::NoPen);
    const QRectF panel(body.left() + 40, body.top() + 160, 180, 130);
    p.fillRect(panel, QColor(0x2E, 0x34, 0x32));
    for (int k = 0; k < 3; ++k) {
        p.setBrush(k == 1 ? QColor(0xD8, 0xC2, 0x48) : QColor(0xC8, 0xCC, 0xC8));
        p.drawEllipse(QPointF(panel.left() + 40 + k * 50, panel.top() + 45), 15, 15);
    }
    p.fillRect(QRectF(panel.left() + 20, panel.top() + 85, 140, 20), QColor(0x18, 0x1C, 0x1A));
    const QRectF hatch(body.right() - 220, body.top() + 190, 170, 250);
    p.fillRect(hatch, paint.darker(118));
    for (double y = hatch.top() + 24; y < hatch.bottom() - 20; y += 26) p.fillRect(QRectF(hatch.left() + 20, y, hatch.width() - 40, 9), QColor(0x26, 0x2E, 0x2A));
}

// A car door swung open, seen face-on from outside: the panel with its handle
// and a window frame whose glass is wound down, the top edge falling to the right.
void drawCarDoor(QPainter& p) {
    const double w = 520, h = 440;
    const QColor paint(0x4A, 0x5C, 0x70);
    const QPolygonF panel({QPointF(0, h), QPointF(0, h * 0.42), QPointF(w, h * 0.46), QPointF(w - 10, h * 0.9), QPointF(w - 50, h)});
    fillPolygon(p, panel, vertical(h * 0.42, h, {{0, paint.lighter(125)}, {0.5, paint}, {1, paint.darker(140)}}));
    // The window frame above the panel; its glass is down, so the opening is clear.
    QPainterPath frame;
    frame.setFillRule(Qt::OddEvenFill);
    frame.addPolygon(QPolygonF({QPointF(0, h * 0.42), QPointF(0, 0), QPointF(w, h * 0.1), QPointF(w, h * 0.46)}));
    frame.closeSubpath();
    frame.addPolygon(QPolygonF({QPointF(22, h * 0.41), QPointF(22, 22), QPointF(w - 22, h * 0.1 + 18), QPointF(w - 22, h * 0.44)}));
    frame.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x26, 0x2A));
    p.drawPath(frame);
    // Trim, handle and mirror.
    p.setPen(QPen(paint.darker(180), 3));
    p.drawLine(QPointF(6, h * 0.6), QPointF(w - 8, h * 0.63));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9A, 0xA0, 0xA4));
    p.drawRoundedRect(QRectF(w - 150, h * 0.52, 80, 16), 6, 6);
    p.setBrush(QColor(0x2A, 0x2E, 0x32));
    p.drawRoundedRect(QRectF(10, h * 0.3, 70, 50), 10, 10);
}

// The raised boot lid of a hatchback seen from behind: a panel leaning right as
// it rises, with its rear window, wiper and number plate; no lamps.
void drawCarHatch(QPainter& p) {
    const double w = 760, h = 380, lean = 0.12 * w;
    const QColor paint(0x4A, 0x5C, 0x70);
    const QPolygonF lid({QPointF(0, h), QPointF(w - lean, h), QPointF(w, 0), QPointF(lean, 0)});
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(0, h, {{0, paint.lighter(125)}, {1, paint.darker(135)}}));
    p.drawPath(roundedPolygon({lid[0], lid[1], lid[2], lid[3]}, 36));
    const QPolygonF window({lerp(lid[3], lid[0], 0.12) + QPointF(50, 0), lerp(lid[2], lid[1], 0.12) - QPointF(50, 0),
                            lerp(lid[2], lid[1], 0.55) - QPointF(60, 0), lerp(lid[3], lid[0], 0.55) + QPointF(60, 0)});
    fillPolygon(p, window, vertical(window.boundingRect().top(), window.boundingRect().bottom(), {{0, QColor(0x6C, 0x7E, 0x8A)}, {1, QColor(0x1E, 0x26, 0x2C)}}));
    line(p, lerp(window[3], window[2], 0.2), lerp(window[0], window[1], 0.55), QColor(0x14, 0x16, 0x18), 6);
    const QPointF plate = lerp(lerp(lid[0], lid[1], 0.5), lerp(lid[3], lid[2], 0.5), 0.2);
    p.fillRect(QRectF(plate.x() - 90, plate.y() - 22, 180, 44), QColor(0xDC, 0xDC, 0xD4));
    p.fillRect(QRectF(plate.x() - 90, plate.y() - 22, 18, 44), QColor(0x2E, 0x4E, 0x96));
}

// A fallen spruce trunk lying across the path: furrowed bark, the sawn end
// with its rings on the left, broken branch stubs and moss.
void drawLog(QPainter& p) {
    const double w = 1000, h = 360;
    const QRectF trunk(40, 100, w - 80, h - 100);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(trunk.top(), trunk.bottom(), {{0, QColor(0x7A, 0x68, 0x52)}, {0.4, QColor(0x5E, 0x4E, 0x3C)}, {1, QColor(0x2E, 0x26, 0x1E)}}));
    QPainterPath outline;
    outline.addRoundedRect(trunk, trunk.height() * 0.4, trunk.height() * 0.4);
    p.drawPath(outline);
    p.save();
    p.setClipPath(outline);
    Scatter random(251);
    for (int i = 0; i < 120; ++i) {
        const double x = random.between(trunk.left() + 60, trunk.right() - 40);
        const double y = random.between(trunk.top() + 12, trunk.bottom() - 14);
        line(p, QPointF(x, y), QPointF(x + random.between(30, 90), y + random.between(-3, 3)), QColor(0x2A, 0x22, 0x1A, 150), random.between(2, 4));
    }
    mottle(p, QRectF(trunk.left() + 80, trunk.top(), trunk.width() - 120, trunk.height() * 0.4), QColor(0x5A, 0x6E, 0x3A, 120), 24, 40, 252);
    p.restore();
    // The sawn end.
    const QPointF end(trunk.left() + trunk.height() * 0.38, trunk.center().y());
    p.setBrush(QColor(0xB0, 0x98, 0x70));
    p.drawEllipse(end, trunk.height() * 0.36, trunk.height() * 0.48);
    p.setBrush(Qt::NoBrush);
    for (int ring = 1; ring < 7; ++ring) {
        p.setPen(QPen(QColor(0x8A, 0x72, 0x50), 2));
        p.drawEllipse(end, trunk.height() * 0.36 * ring / 7, trunk.height() * 0.48 * ring / 7);
    }
    // Branch stubs sticking up.
    for (const double x : {380.0, 580.0, 800.0}) {
        const double lean = random.between(-30, 30);
        p.setPen(QPen(QColor(0x4A, 0x3C, 0x2E), 16, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, trunk.top() + 20), QPointF(x + lean, 14));
    }
    castShadow(p, QPointF(w / 2, h - 6), w * 0.45, 10, 110);
}

// A forklift side-on, forks to the left: a muted yellow body with its
// counterweight, an open cab under a roof guard, the mast and the forks.
void drawForklift(QPainter& p) {
    const double w = 760, h = 680;
    const QColor paint(0xC2, 0xA6, 0x3C);
    // Mast and forks.
    p.fillRect(QRectF(130, 40, 26, h - 130), QColor(0x3A, 0x3C, 0x3C));
    p.fillRect(QRectF(166, 40, 26, h - 130), QColor(0x46, 0x48, 0x48));
    p.fillRect(QRectF(110, 40, 104, 20), QColor(0x2E, 0x30, 0x30));
    p.fillRect(QRectF(100, h - 250, 50, 130), QColor(0x30, 0x32, 0x32));
    p.fillRect(QRectF(10, h - 142, 140, 18), QColor(0x2A, 0x2C, 0x2C));
    // Body and counterweight.
    QPainterPath body;
    body.moveTo(200, h - 90);
    body.lineTo(200, h - 250);
    body.lineTo(470, h - 250);
    body.lineTo(520, h - 330);
    body.lineTo(720, h - 330);
    body.cubicTo(750, h - 300, 752, h - 150, 740, h - 90);
    body.closeSubpath();
    p.setPen(QPen(paint.darker(170), 3));
    p.setBrush(vertical(h - 330, h - 90, {{0, paint.lighter(115)}, {1, paint.darker(135)}}));
    p.drawPath(body);
    // Roof guard on its posts, the seat and steering wheel in the open cab.
    p.setPen(QPen(QColor(0x2C, 0x2E, 0x2E), 16, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(250, h - 250), QPointF(290, 140));
    p.drawLine(QPointF(640, h - 330), QPointF(620, 140));
    p.drawLine(QPointF(270, 140), QPointF(640, 140));
    p.setPen(QPen(QColor(0x2C, 0x2E, 0x2E), 6));
    for (double x = 320; x < 620; x += 50) p.drawLine(QPointF(x, 132), QPointF(x, 148));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x26, 0x28, 0x2A));
    p.drawRoundedRect(QRectF(520, h - 430, 70, 110), 14, 14);
    p.drawRoundedRect(QRectF(470, h - 350, 130, 30), 10, 10);
    p.setPen(QPen(QColor(0x20, 0x22, 0x24), 8));
    p.drawLine(QPointF(380, h - 260), QPointF(420, h - 360));
    p.drawLine(QPointF(395, h - 372), QPointF(450, h - 352));
    // A beacon in amber-white and the stripes on the counterweight.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0xE6, 0xB0));
    p.drawRoundedRect(QRectF(430, 112, 36, 28), 8, 8);
    for (int k = 0; k < 4; ++k) {
        p.fillRect(QRectF(660 + k * 18, h - 230, 9, 110), QColor(0x22, 0x22, 0x20));
    }
    wheel(p, QPointF(270, h - 80), 78);
    wheel(p, QPointF(640, h - 70), 68);
    castShadow(p, QPointF(w / 2, h - 4), w * 0.46, 8, 110);
}

// A small log cabin in the forest: log walls with notched corners, a shingled
// gable roof with a stone chimney, a plank door and a window with shutters.
void drawCabin(QPainter& p) {
    const double w = 1240, h = 900;
    const QRectF walls(90, 400, w - 180, h - 400);
    // Roof behind the gable first.
    const QPolygonF roof({QPointF(20, 430), QPointF(w / 2, 90), QPointF(w - 20, 430), QPointF(w - 60, 460), QPointF(w / 2, 150), QPointF(60, 460)});
    const QPolygonF gable({QPointF(walls.left(), walls.top()), QPointF(w / 2, 150), QPointF(walls.right(), walls.top())});
    // The chimney behind the roof's right slope.
    const QRectF chimney(w * 0.68, 130, 90, 230);
    p.fillRect(chimney, QColor(0x6C, 0x6A, 0x64));
    for (double y = chimney.top() + 20; y < chimney.bottom(); y += 34) line(p, QPointF(chimney.left(), y), QPointF(chimney.right(), y), QColor(0x4A, 0x48, 0x44), 3);
    glow(p, QPointF(chimney.center().x() + 30, chimney.top() - 50), 80, 50, QColor(0xB8, 0xBE, 0xBC, 90));
    fillPolygon(p, gable, QColor(0x6E, 0x58, 0x40));
    for (double y = 180; y < walls.top(); y += 26) {
        const double half = (y - 150) / (walls.top() - 150) * walls.width() / 2;
        line(p, QPointF(w / 2 - half, y), QPointF(w / 2 + half, y), QColor(0x4E, 0x3E, 0x2C), 3);
    }
    // Log courses with their round ends beyond the corners.
    for (double y = walls.top(); y < walls.bottom(); y += 40) {
        p.fillRect(QRectF(walls.left(), y, walls.width(), 40), vertical(y, y + 40, {{0, QColor(0x8A, 0x70, 0x50)}, {0.5, QColor(0x74, 0x5C, 0x40)}, {1, QColor(0x4A, 0x3A, 0x28)}}));
        for (const double x : {walls.left() - 30, walls.right() - 10}) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xA0, 0x88, 0x62));
            p.drawEllipse(QRectF(x, y + 1, 40, 38));
            p.setBrush(QColor(0x7A, 0x64, 0x46));
            p.drawEllipse(QRectF(x + 12, y + 12, 16, 16));
        }
    }
    // Roof shingles.
    fillPolygon(p, roof, QColor(0x3E, 0x44, 0x40));
    for (int k = 1; k < 9; ++k) {
        const double t = k / 9.0;
        line(p, lerp(QPointF(w / 2, 90), QPointF(20, 430), t), lerp(QPointF(w / 2, 150), QPointF(60, 460), t), QColor(0x2A, 0x2E, 0x2C), 3);
        line(p, lerp(QPointF(w / 2, 90), QPointF(w - 20, 430), t), lerp(QPointF(w / 2, 150), QPointF(w - 60, 460), t), QColor(0x2A, 0x2E, 0x2C), 3);
    }
    // Door and window.
    const QRectF door(w * 0.3, h - 330, 150, 330);
    planks(p, door, QColor(0x5A, 0x46, 0x32), 5, true, 261);
    p.fillRect(QRectF(door.left(), door.top(), door.width(), 12), QColor(0x3A, 0x2C, 0x1E));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2A, 0x26, 0x22));
    p.drawEllipse(QPointF(door.right() - 26, door.center().y()), 9, 9);
    const QRectF window(w * 0.58, h - 330, 200, 150);
    p.fillRect(window, QColor(0x2C, 0x34, 0x3A));
    p.fillRect(QRectF(window.center().x() - 5, window.top(), 10, window.height()), QColor(0x5A, 0x48, 0x34));
    p.fillRect(QRectF(window.left(), window.center().y() - 5, window.width(), 10), QColor(0x5A, 0x48, 0x34));
    planks(p, QRectF(window.left() - 70, window.top(), 64, window.height()), QColor(0x4E, 0x5E, 0x4A), 2, true, 262);
    planks(p, QRectF(window.right() + 6, window.top(), 64, window.height()), QColor(0x4E, 0x5E, 0x4A), 2, true, 263);
    // Wet dark foot of the walls.
    p.fillRect(QRectF(walls.left(), h - 40, walls.width(), 40), QColor(0x2E, 0x2A, 0x24, 150));
}

// One person sitting at the table, seen from the front: chair back, torso,
// arms on the table, head.
void seatedPerson(QPainter& p, double x, double tableTop, const QColor& coat, tarvona::assets::Hair hair, double turn, bool glasses) {
    const double head = 70;
    const QColor skin(0xC2, 0x9C, 0x80), lips(0x9A, 0x74, 0x6A);
    // Chair back behind.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x3E, 0x42));
    p.drawRoundedRect(QRectF(x - 70, tableTop - 170, 140, 160), 10, 10);
    QPainterPath torso;
    torso.moveTo(x - 80, tableTop + 4);
    torso.cubicTo(x - 84, tableTop - 90, x - 70, tableTop - 150, x - 30, tableTop - 160);
    torso.lineTo(x + 30, tableTop - 160);
    torso.cubicTo(x + 70, tableTop - 150, x + 84, tableTop - 90, x + 80, tableTop + 4);
    torso.closeSubpath();
    drawGarment(p, torso, coat);
    drawNeck(p, QPointF(x, tableTop - 176), 30, 24, skin);
    drawHead(p, Face{QPointF(x, tableTop - 210), head * 0.8, head, hair, turn, glasses, false, skin, lips});
    drawLimb(p, {QPointF(x - 70, tableTop - 130), QPointF(x - 84, tableTop - 40), QPointF(x - 20, tableTop - 8)}, {30, 26, 22}, coat);
    drawLimb(p, {QPointF(x + 70, tableTop - 130), QPointF(x + 84, tableTop - 40), QPointF(x + 20, tableTop - 8)}, {30, 26, 22}, coat);
    drawHand(p, QPointF(x - 16, tableTop - 6), 18, 90, skin);
    drawHand(p, QPointF(x + 16, tableTop - 6), 18, -90, skin);
}

// People at a café table: three sitting round a small table with cups, under
// the pole of a parasol, chairs' legs to the ground.
void drawCafeGroup(QPainter& p) {
    const double w = 960, h = 620, tableTop = 380;
    p.fillRect(QRectF(w / 2 - 8, 0, 16, tableTop), QColor(0x5A, 0x5E, 0x62));
    seatedPerson(p, 200, tableTop, QColor(0x3C, 0x56, 0x6E), tarvona::assets::Hair::shortDark, 0.4, false);
    seatedPerson(p, 760, tableTop, QColor(0x5E, 0x6A, 0x4A), tarvona::assets::Hair::longBrown, -0.4, false);
    seatedPerson(p, 480, tableTop - 30, QColor(0x6A, 0x5C, 0x72), tarvona::assets::Hair::greyBun, 0, true);
    // The table: a round top seen a little from above, its pedestal and foot.
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(tableTop - 30, tableTop + 30, {{0, QColor(0xB8, 0xB4, 0xAC)}, {1, QColor(0x8A, 0x86, 0x80)}}));
    p.drawEllipse(QPointF(w / 2, tableTop), 330, 42);
    p.fillRect(QRectF(w / 2 - 14, tableTop + 30, 28, h - tableTop - 60), QColor(0x3A, 0x3C, 0x3E));
    p.setBrush(QColor(0x2E, 0x30, 0x32));
    p.drawEllipse(QPointF(w / 2, h - 20), 110, 20);
    // Cups and saucers.
    for (const double x : {330.0, 480.0, 630.0}) {
        p.setBrush(QColor(0xE8, 0xE6, 0xDE));
        p.drawEllipse(QPointF(x, tableTop - 4), 34, 8);
        p.drawRoundedRect(QRectF(x - 18, tableTop - 38, 36, 34), 6, 6);
        p.setBrush(QColor(0x5A, 0x44, 0x32));
        p.drawEllipse(QPointF(x, tableTop - 36), 15, 4);
    }
    // Chair legs and the people's legs under the table.
    p.setPen(QPen(QColor(0x2A, 0x2E, 0x32), 10, Qt::SolidLine, Qt::RoundCap));
    for (const double x : {200.0, 760.0}) {
        p.drawLine(QPointF(x - 60, tableTop + 20), QPointF(x - 70, h - 6));
        p.drawLine(QPointF(x + 60, tableTop + 20), QPointF(x + 70, h - 6));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2C, 0x30, 0x38));
    for (const double x : {200.0, 760.0}) {
        p.drawRoundedRect(QRectF(x - 50, tableTop + 20, 40, h - tableTop - 40), 14, 14);
        p.drawRoundedRect(QRectF(x + 10, tableTop + 20, 40, h - tableTop - 40), 14, 14);
        p.drawRoundedRect(QRectF(x - 60, h - 26, 56, 26), 10, 10);
        p.drawRoundedRect(QRectF(x + 4, h - 26, 56, 26), 10, 10);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "images";
        struct Picture {
            const char* file;
            QSizeF size;
            void (*draw)(QPainter&);
        };
        const Picture pictures[] = {
            {"journey-factory-cover-v1.png", {420, 1200}, drawFactoryCover},
            {"journey-port-cover-v1.png", {1300, 560}, drawPortCover},
            {"journey-garage-cover-v1.png", {1100, 440}, drawGarageCover},
            {"journey-night-cover-v1.png", {760, 960}, drawNightCover},
            {"journey-range-cover-v1.png", {760, 1000}, drawRangeCover},
            {"prop-gate-v1.png", {900, 700}, drawGate},
            {"prop-machine-v1.png", {640, 720}, drawMachine},
            {"prop-car-door-v1.png", {520, 440}, drawCarDoor},
            {"prop-car-hatch-v1.png", {760, 380}, drawCarHatch},
            {"prop-log-v1.png", {1000, 360}, drawLog},
            {"journey-port-forklift-v1.png", {760, 680}, drawForklift},
            {"journey-storm-cabin-v1.png", {1240, 900}, drawCabin},
            {"event-cafe-group-v1.png", {960, 620}, drawCafeGroup},
        };
        bool saved = true;
        for (const Picture& picture : pictures) saved &= savePicture(folder / picture.file, picture.size, 1, picture.draw);
        return saved;
    });
}
