#pragma once

// The walk-figure rig: a person walking towards the camera, drawn in the 16
// frames of a walk cycle on a 4 × 4 transparent sheet (frame i in column i mod 4,
// row i div 4). The build, the clothing colours and what the figure carries are
// parameters. Every frame keeps the figure clear of the slot's top row, its
// planted foot on one ground line and its size; only the gait moves it.

#include <QImage>
#include <cmath>
#include <numbers>

#include "tools/assets/figure_drawing.h"

namespace tarvona::assets {

// A walk-sheet slot in pixels.
inline constexpr double walkSlotWidth = 256;
inline constexpr double walkSlotHeight = 512;

// What the walker holds: nothing, a pistol hanging low in the right hand, or a
// pistol held in both hands in front of the chest.
enum class WalkWeapon { none, pistolLow, pistolTwoHands };

struct WalkFigure {
    // Build: half the shoulders' and the hips' width, and the height of the
    // figure from the top of the head to the soles, in slot pixels.
    double shoulders = 48;
    double hips = 32;
    double height = 440;
    Hair hair = Hair::shortDark;
    // Clothing.
    QColor jacket{0x4A, 0x50, 0x56};
    QColor shirt{0x8C, 0x92, 0x96};
    QColor trousers{0x3A, 0x46, 0x5A};
    QColor shoes{0x22, 0x1F, 0x1C};
    // A skin and lips muted enough that no pixel looks like a laser spot.
    QColor skin{0xB8, 0x9C, 0x88};
    QColor lips{0x7A, 0x5E, 0x56};
    // What it carries.
    WalkWeapon weapon = WalkWeapon::none;
    bool shoulderBag = false;
    QColor bag{0x4E, 0x42, 0x34};
    bool backpack = false;
    QColor pack{0x3C, 0x44, 0x3A};
};

namespace walk_rig {

// The pose of one frame: what the body and each side's foot do at it. Side 0
// is the figure's right (the viewer's left).
struct Gait {
    double bob;  // body rise, pixels (negative up)
    double sway;  // body shift across, pixels
    double forward[2];  // how far each foot is ahead, -1..1
    double lift[2];  // how far each foot is off the ground, pixels
};

inline Gait gaitAt(int frame) {
    const double phase = 2 * std::numbers::pi * frame / 16.0;
    Gait g{-2 * std::cos(2 * phase), 4 * std::cos(phase), {}, {}};
    for (int side = 0; side < 2; ++side) {
        const double p = phase + side * std::numbers::pi;
        g.forward[side] = std::sin(p);
        g.lift[side] = 26 * std::max(0.0, std::cos(p));
    }
    return g;
}

// A front-facing shoe with its sole on y = sole, toes towards the viewer.
inline void drawFrontShoe(QPainter& painter, QPointF sole, double width, double height, const QColor& colour) {
    QPainterPath shoe;
    shoe.addRoundedRect(QRectF(sole.x() - width / 2, sole.y() - height, width, height), width * 0.42, height * 0.5);
    painter.setPen(QPen(colour.darker(150), 1.2));
    painter.setBrush(shaded(colour, sole + QPointF(-width / 2, -height), sole + QPointF(width / 2, 0)));
    painter.drawPath(shoe);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.darker(170));
    painter.drawRoundedRect(QRectF(sole.x() - width / 2, sole.y() - height * 0.22, width, height * 0.22), 2, 2);
}

// A pistol seen from its muzzle end, gripped at grip.
inline void drawPistolFront(QPainter& painter, QPointF grip, double size) {
    painter.save();
    painter.translate(grip);
    QLinearGradient metal(QPointF(-size / 2, -size), QPointF(size / 2, 0));
    metal.setColorAt(0, QColor(0x56, 0x59, 0x5E));
    metal.setColorAt(1, QColor(0x15, 0x16, 0x18));
    painter.setPen(QPen(QColor(0x08, 0x09, 0x0A), 0.9));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(-size * 0.42, -size * 1.25, size * 0.84, size * 0.95), size * 0.14, size * 0.14);
    painter.drawRoundedRect(QRectF(-size * 0.32, -size * 0.4, size * 0.64, size * 0.8), size * 0.1, size * 0.1);
    painter.setBrush(QColor(0x02, 0x02, 0x02));
    painter.drawEllipse(QPointF(0, -size * 0.88), size * 0.18, size * 0.18);
    painter.restore();
}

// A pistol hanging along the leg from the hand, seen from the side: the slide
// pointing down, the trigger guard towards the body (towards +x when inward is 1).
inline void drawPistolLow(QPainter& painter, QPointF hand, double size, double inward) {
    QLinearGradient metal(hand + QPointF(-size * 0.3, 0), hand + QPointF(size * 0.3, 0));
    metal.setColorAt(0, QColor(0x5A, 0x5D, 0x62));
    metal.setColorAt(1, QColor(0x16, 0x17, 0x19));
    painter.setPen(QPen(QColor(0x08, 0x09, 0x0A), 0.9));
    painter.setBrush(metal);
    const double x = hand.x(), y = hand.y();
    painter.drawPath(roundedPolygon({QPointF(x - size * 0.2, y - size * 0.3), QPointF(x + size * 0.24, y - size * 0.3),
                                     QPointF(x + size * 0.24, y + size * 1.7), QPointF(x - size * 0.2, y + size * 1.7)},
                                    size * 0.08));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x14, 0x15, 0x17), size * 0.1));
    const double guard = inward * size * 0.24;
    painter.drawArc(QRectF(x + guard - size * 0.22, y + size * 0.05, size * 0.44, size * 0.5), inward > 0 ? -90 * 16 : 90 * 16,
                    180 * 16);
}

}  // namespace walk_rig

// Draws frame (0..15) of the figure's walk into its slot, whose top-left corner
// is the painter's origin.
inline void drawWalkFrame(QPainter& painter, const WalkFigure& f, int frame) {
    using namespace walk_rig;
    const Gait g = gaitAt(frame);
    const double centre = walkSlotWidth / 2;
    const double ground = walkSlotHeight - 22;
    const double unit = f.height / 440;  // the rig is laid out for a figure 440 px tall
    const double top = ground - f.height + g.bob * unit;
    const auto at = [&](double x, double y) { return QPointF(centre + (x + g.sway) * unit, top + y * unit); };

    const double hipY = 268;
    const double sideSign[2] = {-1, 1};

    // A backpack shows behind the shoulders and the sides of the torso.
    if (f.backpack) {
        painter.setPen(QPen(f.pack.darker(160), 1.2));
        painter.setBrush(litFill(f.pack, QRectF(at(-f.shoulders - 6, 112), at(f.shoulders + 6, 250))));
        painter.drawPath(roundedPolygon({at(-f.shoulders + 2, 114), at(f.shoulders - 2, 114), at(f.shoulders + 6, 150),
                                         at(f.shoulders + 4, 246), at(-f.shoulders - 4, 246), at(-f.shoulders - 6, 150)},
                                        14 * unit));
    }

    // Legs: the foot ahead stands a little lower, nearer the viewer, and a
    // lifted foot bends its knee; the trailing leg is drawn first. The soles
    // stay on the ground whatever the body's bob.
    const int behind = g.forward[0] < g.forward[1] ? 0 : 1;
    for (const int side : {behind, 1 - behind}) {
        const double s = sideSign[side];
        const double near = 1 + 0.05 * g.forward[side];
        const double sole = 440 - g.bob + 2 * g.forward[side] - g.lift[side];
        const double x = s * (f.hips - 12);
        const QPointF hip = at(s * (f.hips - 14), hipY);
        const QPointF knee = at(x + s * 0.15 * g.lift[side], (hipY + sole - 20) / 2 - 0.3 * g.lift[side]);
        drawLimb(painter, {hip, knee, at(x, sole - 20)}, {34 * unit * near, 25 * unit * near, 19 * unit * near}, f.trousers);
        drawFrontShoe(painter, at(x, sole), 28 * unit * near, 22 * unit * near, f.shoes);
    }

    // Long hair falls behind the neck and the shoulders.
    Face face{at(0, 58), 46 * unit, 62 * unit, f.hair};
    face.stern = true;
    face.skin = f.skin;
    face.lips = f.lips;
    drawHairBack(painter, face);

    // The torso: the jacket over the hips, the shirt at the open collar.
    drawNeck(painter, at(0, 80), 22 * unit, 38 * unit, f.skin);
    const QPainterPath jacket = roundedPolygon({at(-f.shoulders + 4, 124), at(-16, 112), at(16, 112), at(f.shoulders - 4, 124),
                                                at(f.shoulders - 2, 190), at(f.hips + 4, 282), at(-f.hips - 4, 282),
                                                at(-f.shoulders + 2, 190)},
                                               12 * unit);
    drawGarment(painter, jacket, f.jacket);
    drawGarment(painter, roundedPolygon({at(-12, 113), at(12, 113), at(3, 168), at(-3, 168)}, 3 * unit), f.shirt);
    painter.setPen(QPen(f.jacket.darker(165), 1.4 * unit));
    painter.drawLine(at(0, 168), at(0, 280));
    drawFold(painter, at(-f.shoulders + 12, 200), at(-f.shoulders + 16, 236), at(-f.hips + 2, 276), f.jacket);
    drawFold(painter, at(f.shoulders - 12, 200), at(f.shoulders - 16, 236), at(f.hips - 2, 276), f.jacket);

    if (f.backpack) {
        for (const double s : sideSign) {
            painter.setPen(QPen(f.pack.darker(130), 9 * unit, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(at(s * (f.shoulders - 18), 118), at(s * (f.shoulders - 16), 226));
        }
    }
    if (f.shoulderBag) {
        painter.setPen(QPen(f.bag.darker(125), 6 * unit, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at(-f.shoulders + 14, 120), at(f.hips + 2, 262));
    }

    // The head over the collar.
    drawHead(painter, face);

    // Arms swing against the legs; a held pistol steadies them.
    for (int side = 0; side < 2; ++side) {
        const double s = sideSign[side];
        const double swing = -g.forward[side];
        const QPointF shoulder = at(s * (f.shoulders - 8), 134);
        QPointF elbow, hand;
        if (f.weapon == WalkWeapon::pistolTwoHands) {
            elbow = at(s * (f.shoulders - 2), 212);
            hand = at(s * 7, 226);
        } else if (f.weapon == WalkWeapon::pistolLow && side == 0) {
            elbow = at(s * (f.shoulders + 2), 208 + 2 * swing);
            hand = at(s * (f.shoulders + 2) - 2 * swing, 284);
        } else {
            elbow = at(s * (f.shoulders + 1) - 3 * swing, 208 - 3 * std::abs(swing));
            hand = at(s * (f.shoulders - 2) - 10 * swing, 282 - 10 * std::abs(swing) + 6 * swing);
        }
        const double near = f.weapon == WalkWeapon::pistolTwoHands ? 1.05 : 1 + 0.05 * swing;
        drawLimb(painter, {shoulder, elbow, hand - QPointF(0, 8 * unit)}, {26 * unit, 22 * unit * near, 17 * unit * near},
                 f.jacket);
        if (f.weapon == WalkWeapon::pistolLow && side == 0) drawPistolLow(painter, hand + QPointF(0, 2 * unit), 24 * unit, -s);
        if (f.weapon != WalkWeapon::pistolTwoHands) drawHand(painter, hand, 16 * unit * near, 0, f.skin);
        if (f.shoulderBag && side == 1) {
            const QRectF bag(at(f.hips - 10, 244), at(f.hips + 30, 292));
            painter.setPen(QPen(f.bag.darker(160), 1.2));
            painter.setBrush(litFill(f.bag, bag));
            painter.drawRoundedRect(bag, 6 * unit, 6 * unit);
            painter.setPen(QPen(f.bag.darker(135), 1.2));
            painter.drawLine(QPointF(bag.left(), bag.top() + bag.height() * 0.35), QPointF(bag.right(), bag.top() + bag.height() * 0.35));
        }
    }
    if (f.weapon == WalkWeapon::pistolTwoHands) {
        drawPistolFront(painter, at(0, 212), 26 * unit);
        drawHand(painter, at(-7, 232), 16 * unit, -30, f.skin);
        drawHand(painter, at(7, 232), 16 * unit, 30, f.skin);
    }
}

// The figure's 16 walk frames on one transparent 4 × 4 sheet.
inline QImage walkSheet(const WalkFigure& figure) {
    QImage sheet(int(walkSlotWidth * 4), int(walkSlotHeight * 4), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (int frame = 0; frame < 16; ++frame) {
        painter.save();
        painter.translate((frame % 4) * walkSlotWidth, (frame / 4) * walkSlotHeight);
        painter.setClipRect(QRectF(0, 0, walkSlotWidth, walkSlotHeight));
        drawWalkFrame(painter, figure, frame);
        painter.restore();
    }
    return sheet;
}

}  // namespace tarvona::assets
