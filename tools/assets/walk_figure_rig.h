#pragma once

// The walk-figure rig: a person walking towards the camera, drawn in the 16
// frames of a walk cycle on a 4 × 4 transparent sheet (frame i in column i mod 4,
// row i div 4). The build, the clothing colours and what the figure carries are
// parameters. Every frame keeps the figure clear of the slot's top row, its
// planted foot on one ground line and its size; only the gait moves it.

#include <QImage>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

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
    // The head's size against the rig's (a child's is larger for its height),
    // and whether the brows are drawn down: a threat looks stern, a passer-by not.
    double head = 1.0;
    bool stern = true;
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
    // Workwear: a high-visibility vest with reflective bands, and a hard hat.
    std::optional<QColor> vest;
    std::optional<QColor> helmet;
    // Evening wear: a skirt to below the knees under the jacket; the legs below
    // it are in tights of the trousers' colour.
    std::optional<QColor> skirt;
    // Where the right hand (the viewer's left) holds someone's hand, in the
    // drawing's pixels; it hangs free when not set.
    std::optional<QPointF> holdsHandAt;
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

namespace walk_rig {

// Where a point of the rig (laid out for a figure 440 px tall, x across from
// the body's axis, y down from the top of the head) lies for a figure whose
// soles stand at feet in the pose g.
struct RigPlace {
    QPointF feet;
    double unit;
    Gait g;
    double height;

    RigPlace(const WalkFigure& f, const Gait& gait, QPointF soles) : feet(soles), unit(f.height / 440), g(gait), height(f.height) {}
    QPointF operator()(double x, double y) const {
        return {feet.x() + (x + g.sway) * unit, feet.y() - height + (g.bob + y) * unit};
    }
};

// The joints of one arm seen from the front (shoulder, elbow, hand) in rig
// units: the arms swing against the legs; a held pistol steadies them.
struct ArmJoints {
    QPointF shoulder, elbow, hand;
};

inline ArmJoints frontArm(const WalkFigure& f, const Gait& g, int side) {
    const double s = side == 0 ? -1 : 1;
    const double swing = -g.forward[side];
    const QPointF shoulder(s * (f.shoulders - 8), 134);
    if (f.weapon == WalkWeapon::pistolTwoHands) return {shoulder, {s * (f.shoulders - 2), 212}, {s * 7, 226}};
    if (f.weapon == WalkWeapon::pistolLow && side == 0)
        return {shoulder, {s * (f.shoulders + 2), 208 + 2 * swing}, {s * (f.shoulders + 2) - 2 * swing, 284}};
    return {shoulder,
            {s * (f.shoulders + 1) - 3 * swing, 208 - 3 * std::abs(swing)},
            {s * (f.shoulders - 2) - 10 * swing, 282 - 10 * std::abs(swing) + 6 * swing}};
}

// A hard hat over the head: a dome with a ridge and a brim all round.
inline void drawHardHat(QPainter& painter, const Face& face, const QColor& colour) {
    const double w = face.width, h = face.height;
    const QPointF c = face.centre;
    QPainterPath dome;
    dome.moveTo(c + QPointF(-w * 0.6, -h * 0.3));
    dome.cubicTo(c + QPointF(-w * 0.62, -h * 0.95), c + QPointF(w * 0.62, -h * 0.95), c + QPointF(w * 0.6, -h * 0.3));
    dome.closeSubpath();
    drawGarment(painter, dome, colour);
    painter.setPen(QPen(colour.darker(125), w * 0.07, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(0, -h * 0.78), c + QPointF(0, -h * 0.34));
    painter.setPen(QPen(colour.darker(160), 0.8));
    painter.setBrush(shaded(colour.darker(108), c + QPointF(0, -h * 0.36), c + QPointF(0, -h * 0.26)));
    painter.drawRoundedRect(QRectF(c.x() - w * 0.7, c.y() - h * 0.36, w * 1.4, h * 0.1), h * 0.04, h * 0.04);
}

// Two reflective bands across a garment panel.
inline void drawReflectiveBands(QPainter& painter, const QPainterPath& panel, double firstY, double secondY, double thickness) {
    painter.save();
    painter.setClipPath(panel, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    const QRectF box = panel.boundingRect();
    for (const double y : {firstY, secondY}) {
        QLinearGradient shine(QPointF(0, y), QPointF(0, y + thickness));
        shine.setColorAt(0, QColor(0xE6, 0xE8, 0xE4));
        shine.setColorAt(1, QColor(0xA8, 0xAC, 0xAA));
        painter.setBrush(shine);
        painter.drawRect(QRectF(box.left() - 2, y, box.width() + 4, thickness));
    }
    painter.restore();
}

}  // namespace walk_rig

// Draws the figure seen from the front in the pose g, its soles at feet.
inline void drawWalkFigure(QPainter& painter, const WalkFigure& f, const walk_rig::Gait& g, QPointF feet) {
    using namespace walk_rig;
    const RigPlace at(f, g, feet);
    const double unit = at.unit;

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

    // A skirt over the thighs and the knees, its hem swinging with the stride.
    if (f.skirt) {
        const double flare = 5 * (g.forward[1] - g.forward[0]);
        const QPainterPath skirt = roundedPolygon({at(-f.hips - 3, 246), at(f.hips + 3, 246), at(f.hips + 15 + flare, 356),
                                                   at(-f.hips - 15 + flare, 356)},
                                                  6 * unit);
        drawGarment(painter, skirt, *f.skirt);
        drawFold(painter, at(-8, 270), at(-10 + flare, 310), at(-12 + flare, 352), *f.skirt);
        drawFold(painter, at(9, 270), at(11 + flare, 310), at(14 + flare, 352), *f.skirt);
    }

    // Long hair falls behind the neck and the shoulders.
    Face face{at(0, 58 - 8 * (f.head - 1)), 46 * unit * f.head, 62 * unit * f.head, f.hair};
    face.stern = f.stern;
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

    // A vest open at the front, in two panels with reflective bands.
    if (f.vest) {
        for (const double s : sideSign) {
            const QPainterPath panel =
                roundedPolygon({at(s * (f.shoulders - 9), 121), at(s * 15, 113), at(s * 9, 168), at(s * 8, 278),
                                at(s * (f.hips + 3), 278), at(s * (f.shoulders - 3), 190)},
                               6 * unit);
            drawGarment(painter, panel, *f.vest);
            drawReflectiveBands(painter, panel, at(0, 206).y(), at(0, 244).y(), 10 * unit);
        }
    }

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
    if (f.helmet) drawHardHat(painter, face, *f.helmet);

    for (int side = 0; side < 2; ++side) {
        const double s = sideSign[side];
        const double near = f.weapon == WalkWeapon::pistolTwoHands ? 1.05 : 1 - 0.05 * g.forward[side];
        const ArmJoints arm = frontArm(f, g, side);
        const QPointF shoulder = at(arm.shoulder.x(), arm.shoulder.y());
        QPointF elbow = at(arm.elbow.x(), arm.elbow.y()), hand = at(arm.hand.x(), arm.hand.y());
        if (side == 0 && f.holdsHandAt) {
            hand = *f.holdsHandAt + QPointF(0, 6 * unit);
            elbow = (shoulder + hand) / 2 + QPointF(-6 * unit, 8 * unit);
        }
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

// Where the soles of a walker stand in a slot of the given width: on the
// ground line, across the middle.
inline QPointF slotFeet(double slotWidth = walkSlotWidth) { return {slotWidth / 2, walkSlotHeight - 22}; }

// Draws frame (0..15) of the figure's walk into its slot, whose top-left corner
// is the painter's origin.
inline void drawWalkFrame(QPainter& painter, const WalkFigure& f, int frame) {
    drawWalkFigure(painter, f, walk_rig::gaitAt(frame), slotFeet());
}

// A transparent 4 × 4 sheet of slots of the given width (and the rig's height),
// each frame drawn by drawFrame with the slot's top-left corner as the origin.
inline QImage framesSheet(double slotWidth, const std::function<void(QPainter&, int)>& drawFrame) {
    QImage sheet(int(slotWidth * 4), int(walkSlotHeight * 4), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (int frame = 0; frame < 16; ++frame) {
        painter.save();
        painter.translate((frame % 4) * slotWidth, (frame / 4) * walkSlotHeight);
        painter.setClipRect(QRectF(0, 0, slotWidth, walkSlotHeight));
        drawFrame(painter, frame);
        painter.restore();
    }
    return sheet;
}

// The figure's 16 walk frames on one transparent 4 × 4 sheet.
inline QImage walkSheet(const WalkFigure& figure) {
    return framesSheet(walkSlotWidth, [&](QPainter& painter, int frame) { drawWalkFrame(painter, figure, frame); });
}

}  // namespace tarvona::assets
