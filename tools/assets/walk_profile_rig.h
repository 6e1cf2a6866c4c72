#pragma once

// The walk-figure rig in profile: the same figure (build, clothing, carried
// items) walking to the right in the 16 frames of its cycle. The foot on the
// ground moves back at an even pace, so that a walker shifted across the scene
// by one stride per cycle does not slide; the body rises a little over each
// planted foot; the arms swing against the legs. The far limbs are drawn behind
// the body in shade.

#include "tools/assets/walk_figure_rig.h"

namespace tarvona::assets {

namespace walk_profile {

// One foot of the profile gait: how far it is ahead of the hip (rig pixels)
// and how far it is off the ground.
struct Step {
    double ahead;
    double lift;
};

// Half the length of a step in rig pixels: each foot travels 2 × halfStride
// back while it stands, so the body moves 4 × halfStride in a cycle.
inline constexpr double halfStride = 72;

// The foot whose stance starts at phase 0 (0..2π, even speed over the cycle):
// planted while phase < π, moving back at an even pace; then swinging forward
// through the air.
inline Step stepAt(double phase) {
    constexpr double pi = std::numbers::pi;
    const double q = std::fmod(phase, 2 * pi);
    if (q < pi) return {halfStride * (1 - 2 * q / pi), 0};
    const double t = (q - pi) / pi;
    const double eased = t * t * (3 - 2 * t);
    return {-halfStride + 2 * halfStride * eased, 24 * std::sin(pi * t)};
}

// The knee between hip and ankle for a thigh and a shin of the given lengths,
// bending forward (+x).
inline QPointF kneeBetween(QPointF hip, QPointF ankle, double thigh, double shin) {
    const QPointF d = ankle - hip;
    const double reach = std::min(std::hypot(d.x(), d.y()), thigh + shin - 0.5);
    const double along = (thigh * thigh - shin * shin + reach * reach) / (2 * reach);
    const double out = std::sqrt(std::max(0.0, thigh * thigh - along * along));
    const QPointF unit = d / std::hypot(d.x(), d.y());
    const QPointF normal(-unit.y(), unit.x());
    const QPointF a = hip + unit * along + normal * out, b = hip + unit * along - normal * out;
    return a.x() > b.x() ? a : b;
}

// A head in profile facing right, its centre at face.centre.
inline void drawProfileHead(QPainter& painter, const Face& f) {
    const double w = f.width, h = f.height;
    const QPointF c = f.centre;
    QColor hairColour(0xFF2B1D14);
    if (f.hair == Hair::longBrown) hairColour = QColor(0xFF5A3A22);
    if (f.hair == Hair::greyBun) hairColour = QColor(0xFFB9B6B0);
    if (f.hair == Hair::childFair) hairColour = QColor(0xFF9C7440);
    painter.setPen(Qt::NoPen);
    if (f.hair == Hair::longBrown) {
        QPainterPath back;
        back.moveTo(c + QPointF(-w * 0.1, -h * 0.45));
        back.cubicTo(c + QPointF(-w * 0.75, -h * 0.4), c + QPointF(-w * 0.72, h * 0.6), c + QPointF(-w * 0.5, h * 1.15));
        back.lineTo(c + QPointF(-w * 0.12, h * 1.1));
        back.cubicTo(c + QPointF(-w * 0.2, h * 0.6), c + QPointF(-w * 0.05, h * 0.2), c + QPointF(w * 0.05, -h * 0.1));
        back.closeSubpath();
        painter.setBrush(shaded(hairColour, c + QPointF(-w * 0.7, 0), c + QPointF(0, h)));
        painter.drawPath(back);
    }

    // The face: skull, brow, nose, lips and chin towards +x.
    QPainterPath face;
    face.moveTo(c + QPointF(w * 0.05, -h * 0.5));
    face.cubicTo(c + QPointF(w * 0.36, -h * 0.5), c + QPointF(w * 0.46, -h * 0.34), c + QPointF(w * 0.46, -h * 0.16));
    face.lineTo(c + QPointF(w * 0.44, -h * 0.08));
    face.quadTo(c + QPointF(w * 0.56, h * 0.07), c + QPointF(w * 0.58, h * 0.1));
    face.quadTo(c + QPointF(w * 0.52, h * 0.15), c + QPointF(w * 0.44, h * 0.16));
    face.quadTo(c + QPointF(w * 0.46, h * 0.24), c + QPointF(w * 0.43, h * 0.3));
    face.quadTo(c + QPointF(w * 0.42, h * 0.38), c + QPointF(w * 0.38, h * 0.42));
    face.quadTo(c + QPointF(w * 0.33, h * 0.5), c + QPointF(w * 0.16, h * 0.47));
    face.quadTo(c + QPointF(-w * 0.1, h * 0.42), c + QPointF(-w * 0.26, h * 0.36));
    face.cubicTo(c + QPointF(-w * 0.5, h * 0.2), c + QPointF(-w * 0.54, -h * 0.5), c + QPointF(w * 0.05, -h * 0.5));
    QRadialGradient light(c + QPointF(w * 0.15, -h * 0.2), w * 0.9);
    light.setColorAt(0, f.skin.lighter(112));
    light.setColorAt(0.6, f.skin);
    light.setColorAt(1, f.skin.darker(135));
    painter.setBrush(light);
    painter.drawPath(face);

    // Hair over the top and the back of the skull.
    QPainterPath hair;
    hair.moveTo(c + QPointF(w * 0.38, -h * 0.3));
    hair.cubicTo(c + QPointF(w * 0.3, -h * 0.62), c + QPointF(-w * 0.5, -h * 0.66), c + QPointF(-w * 0.55, -h * 0.05));
    hair.cubicTo(c + QPointF(-w * 0.55, h * 0.14), c + QPointF(-w * 0.46, h * 0.3), c + QPointF(-w * 0.3, h * 0.36));
    hair.cubicTo(c + QPointF(-w * 0.22, h * 0.16), c + QPointF(-w * 0.1, -h * 0.14), c + QPointF(w * 0.1, -h * 0.26));
    hair.quadTo(c + QPointF(w * 0.26, -h * 0.33), c + QPointF(w * 0.38, -h * 0.3));
    painter.setBrush(shaded(hairColour, c + QPointF(0, -h * 0.6), c + QPointF(-w * 0.4, h * 0.3)));
    painter.drawPath(hair);
    if (f.hair == Hair::greyBun) painter.drawEllipse(c + QPointF(-w * 0.5, -h * 0.3), w * 0.2, h * 0.15);

    // Ear, eye, brow and mouth.
    painter.setBrush(f.skin.darker(112));
    painter.drawEllipse(c + QPointF(-w * 0.04, h * 0.04), w * 0.1, h * 0.12);
    painter.setBrush(QColor(0xFFF2EEE8));
    painter.drawEllipse(c + QPointF(w * 0.3, -h * 0.03), w * 0.07, h * 0.04);
    painter.setBrush(QColor(0xFF2A1E16));
    painter.drawEllipse(c + QPointF(w * 0.33, -h * 0.03), w * 0.035, h * 0.035);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(hairColour.darker(130), w * 0.05, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(w * 0.2, -h * 0.12 + (f.stern ? h * 0.01 : -h * 0.01)), c + QPointF(w * 0.42, -h * 0.13));
    painter.setPen(QPen(f.lips, w * 0.05, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(w * 0.36, h * 0.29), c + QPointF(w * 0.44, h * 0.29));
}

// A pistol in profile, its muzzle towards +x, rotated by angle (degrees,
// positive turns the muzzle down), gripped at grip.
inline void drawPistolSide(QPainter& painter, QPointF grip, double size, double angleDegrees) {
    painter.save();
    painter.translate(grip);
    painter.rotate(angleDegrees);
    QLinearGradient metal(QPointF(0, -size * 0.6), QPointF(0, size * 0.5));
    metal.setColorAt(0, QColor(0x5C, 0x5F, 0x64));
    metal.setColorAt(1, QColor(0x14, 0x15, 0x17));
    painter.setPen(QPen(QColor(0x08, 0x09, 0x0A), size * 0.03));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(-size * 0.3, -size * 0.52, size * 1.12, size * 0.3), size * 0.05, size * 0.05);
    painter.drawPath(roundedPolygon({QPointF(-size * 0.26, -size * 0.24), QPointF(size * 0.06, -size * 0.24),
                                     QPointF(size * 0.0, size * 0.42), QPointF(-size * 0.3, size * 0.42)},
                                    size * 0.06));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x14, 0x15, 0x17), size * 0.06));
    painter.drawArc(QRectF(size * 0.02, -size * 0.28, size * 0.3, size * 0.34), 180 * 16, 180 * 16);
    painter.restore();
}

// A shoe in profile pointing right, its heel's sole corner at heel, the toe
// turned down by pitch (degrees) about the heel.
inline void drawSideShoe(QPainter& painter, QPointF heel, double length, double height, double pitch, const QColor& colour) {
    painter.save();
    painter.translate(heel);
    painter.rotate(pitch);
    drawShoe(painter, QPointF(0, 0), length, height, false, colour);
    painter.restore();
}

}  // namespace walk_profile

// Draws frame (0..15) of the figure walking to the right, its soles' ground
// point at feet (the hip stands above it).
inline void drawProfileFigure(QPainter& painter, const WalkFigure& f, int frame, QPointF feet) {
    using namespace walk_profile;
    using walk_rig::RigPlace;
    constexpr double pi = std::numbers::pi;
    const double phase = 2 * pi * frame / 16.0;
    const double hipY = 240, thigh = 98, shin = 92, ankleAboveSole = 16;
    const Step steps[2] = {stepAt(phase), stepAt(phase + pi)};  // 0 the near leg, 1 the far one
    // The body sinks as far as the planted leg, nearly straight, needs to reach
    // its foot: lowest when both feet are down, highest over the planted foot.
    const double planted = steps[0].lift == 0 ? steps[0].ahead : steps[1].ahead;
    const double stand = 440 - ankleAboveSole - hipY;
    const double reach = std::sqrt(std::pow(0.995 * (thigh + shin), 2) - planted * planted);
    walk_rig::Gait gait{std::max(0.0, stand - reach), 0, {}, {}};
    const RigPlace at(f, gait, feet);
    const double unit = at.unit;
    const double depth = f.shoulders * 1.15;  // chest to back
    const auto shade = [](const QColor& c, int side) { return side == 0 ? c : c.darker(128); };

    // Legs, far first: the hip above the feet, the knee bending forward.
    const auto drawLeg = [&](int side) {
        const Step& step = steps[side];
        const double sole = 440 - gait.bob - step.lift;
        const QPointF hip(-2, hipY);
        const QPointF ankle(step.ahead, sole - ankleAboveSole);
        const QPointF knee = kneeBetween(hip, ankle, thigh, shin);
        const QColor legs = shade(f.trousers, side);
        drawLimb(painter, {at(hip.x(), hip.y()), at(knee.x(), knee.y()), at(ankle.x(), ankle.y())},
                 {38 * unit, 26 * unit, 18 * unit}, legs);
        // In the air the toe points down as the foot leaves and up as it
        // reaches forward, never below the ground.
        const double length = 36;
        double pitch = step.lift > 0 ? -18 * step.ahead / halfStride : 0;
        if (pitch > 0) pitch = std::min(pitch, std::asin(std::min(1.0, step.lift / length)) * 180 / pi);
        drawSideShoe(painter, at(step.ahead - 10, sole), length * unit, 20 * unit, pitch, shade(f.shoes, side));
    };

    // Arms, swinging against the legs of their side; a held pistol brings
    // both hands forward.
    const auto arm = [&](int side) {
        const double swing = -steps[side].ahead / halfStride;  // forward when the leg of its side is back
        const QPointF shoulder(2, 134);
        if (f.weapon == WalkWeapon::pistolTwoHands) return walk_rig::ArmJoints{shoulder, {30, 190.0 + 4 * side}, {78, 184}};
        if (f.weapon == WalkWeapon::pistolLow && side == 0) return walk_rig::ArmJoints{shoulder, {22, 202}, {60, 236}};
        const double angle = 0.42 * swing;
        const QPointF elbow = shoulder + QPointF(74 * std::sin(angle), 74 * std::cos(angle));
        const double fore = angle + 0.12 + 0.3 * std::max(0.0, swing);
        return walk_rig::ArmJoints{shoulder, elbow, elbow + QPointF(68 * std::sin(fore), 68 * std::cos(fore))};
    };
    const auto drawArm = [&](int side) {
        const walk_rig::ArmJoints joints = arm(side);
        const QPointF hand = at(joints.hand.x(), joints.hand.y());
        drawLimb(painter, {at(joints.shoulder.x(), joints.shoulder.y()), at(joints.elbow.x(), joints.elbow.y()), hand},
                 {28 * unit, 22 * unit, 17 * unit}, shade(f.jacket, side));
        if (side == 0 && f.weapon != WalkWeapon::none) {
            const double angle = f.weapon == WalkWeapon::pistolTwoHands ? -6 : 26;
            drawPistolSide(painter, hand + QPointF(4 * unit, -4 * unit), 34 * unit, angle);
        }
        drawHand(painter, hand, 17 * unit, f.weapon == WalkWeapon::none ? -20 * std::sin(phase) : -80, shade(f.skin, side));
    };

    drawArm(1);
    drawLeg(1);
    drawLeg(0);

    // A skirt over the thighs, its hem following the knees.
    if (f.skirt) {
        const double reach = 0.3 * (std::max(steps[0].ahead, steps[1].ahead));
        const double back = 0.3 * (std::min(steps[0].ahead, steps[1].ahead));
        const QPainterPath skirt = roundedPolygon({at(-depth * 0.5 - 2, 244), at(depth * 0.5, 244), at(depth * 0.5 + 14 + reach, 356),
                                                   at(-depth * 0.5 - 12 + back, 356)},
                                                  6 * unit);
        drawGarment(painter, skirt, *f.skirt);
        drawFold(painter, at(0, 262), at(reach * 0.5, 310), at(reach * 0.8, 352), *f.skirt);
    }

    // A backpack on the back.
    if (f.backpack) {
        const QRectF box(at(-depth * 0.5 - 34, 118), at(-depth * 0.5 + 8, 250));
        drawGarment(painter, roundedPolygon({box.topLeft() + QPointF(4, 0), box.topRight(), box.bottomRight(),
                                             box.bottomLeft() + QPointF(-2, 0)},
                                            14 * unit),
                    f.pack);
    }

    // Long hair, the neck and the torso: the chest ahead, the back behind.
    Face face{at(6, 58 - 8 * (f.head - 1)), 46 * unit * f.head, 62 * unit * f.head, f.hair};
    face.stern = f.stern;
    face.skin = f.skin;
    face.lips = f.lips;
    drawNeck(painter, at(0, 80), 22 * unit, 40 * unit, f.skin);
    const double d = depth * 0.5;
    const QPainterPath torso = roundedPolygon({at(-d + 6, 118), at(d - 12, 114), at(d + 2, 150), at(d + 1, 200), at(d - 4, 282),
                                               at(-d - 2, 282), at(-d - 4, 200), at(-d - 2, 150)},
                                              14 * unit);
    drawGarment(painter, torso, f.jacket);
    drawGarment(painter, roundedPolygon({at(d - 18, 114), at(d - 6, 116), at(d - 2, 150), at(d - 12, 150)}, 3 * unit), f.shirt);
    drawFold(painter, at(d - 6, 160), at(d - 10, 220), at(d - 6, 278), f.jacket);
    drawFold(painter, at(-d + 4, 170), at(-d + 8, 230), at(-d + 4, 276), f.jacket);
    if (f.vest) {
        const QPainterPath vest = roundedPolygon({at(-d + 8, 122), at(d - 14, 118), at(d, 152), at(d - 1, 200), at(d - 6, 280),
                                                  at(-d, 280), at(-d - 2, 200), at(-d, 152)},
                                                 12 * unit);
        drawGarment(painter, vest, *f.vest);
        walk_rig::drawReflectiveBands(painter, vest, at(0, 206).y(), at(0, 244).y(), 10 * unit);
    }
    if (f.backpack) {
        painter.setPen(QPen(f.pack.darker(130), 8 * unit, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at(-d + 10, 120), at(d - 10, 150));
        painter.drawLine(at(d - 8, 150), at(-d + 2, 240));
    }
    if (f.shoulderBag) {
        painter.setPen(QPen(f.bag.darker(125), 6 * unit, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at(-4, 118), at(-2, 246));
        const QRectF bag(at(-26, 242), at(24, 292));
        painter.setPen(QPen(f.bag.darker(160), 1.2));
        painter.setBrush(litFill(f.bag, bag));
        painter.drawRoundedRect(bag, 6 * unit, 6 * unit);
    }
    drawProfileHead(painter, face);
    if (f.helmet) walk_rig::drawHardHat(painter, face, *f.helmet);
    drawArm(0);
}

// The figure's 16 profile walk frames, walking to the right, on one transparent
// 4 × 4 sheet; bodyShift moves the body back from the slot's middle to leave
// room ahead for outstretched arms.
inline QImage profileWalkSheet(const WalkFigure& figure, double bodyShift = 0) {
    return framesSheet(walkSlotWidth, [&](QPainter& painter, int frame) {
        drawProfileFigure(painter, figure, frame, slotFeet() - QPointF(bodyShift, 0));
    });
}

}  // namespace tarvona::assets
