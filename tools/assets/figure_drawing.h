/*
 * Paints the parts of a person with Qt: back hair, head, neck, hand, shoe and clothing, each sized
 * from the measurements passed in, with y growing downwards. Layering comes solely from call
 * order, so a figure with long hair needs drawHairBack first, then drawNeck, then drawHead, whose
 * face covers both. A Face passed to drawHairBack and drawHead must be the same one, or the two
 * layers of hair will not meet. Apart from drawHand, the functions leave their last pen and brush
 * set on the painter, so callers must set their own before drawing anything else.
 */
#pragma once

// Drawing pieces of the people that tools/assets generates (the people targets
// and the walkers of the walk sheets): faces with hair, necks, hands, shoes in
// profile and garments with folds, lit from the upper left.

#include "tools/assets/picture_canvas.h"

namespace tarvona::assets {

// The skin of the people targets.
inline const QColor skinTone(0xFFC8997A);

// Only longBrown and greyBun have a part behind the head; for the other two drawHairBack paints
// nothing. A new style needs its colour in drawHead, which otherwise falls back to the dark brown
// of shortDark.
enum class Hair { shortDark, longBrown, greyBun, childFair };

// Width and height scale every feature around centre, but they are not a bounding box: ears reach
// past the sides, and long hair hangs to 1.05 heights below centre.
struct Face {
    QPointF centre;
    double width;
    double height;
    Hair hair;
    double turn = 0;  // -1 facing left .. 1 facing right
    bool glasses = false;
    bool stern = false;
    QColor skin = skinTone;
    QColor lips = QColor(0xFF8A4A44);
};

// Size is half the width of the white, so the eye spans twice that. The layers go from white to
// iris to pupil, with the glint last at the upper left to agree with the light on the face.
inline void drawEye(QPainter& painter, QPointF at, double size) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFFF2EEE8));
    painter.drawEllipse(at, size, size * 0.55);
    painter.setBrush(QColor(0xFF3B2A1E));
    painter.drawEllipse(at, size * 0.48, size * 0.48);
    painter.setBrush(QColor(0xFF0E0A08));
    painter.drawEllipse(at, size * 0.22, size * 0.22);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(at + QPointF(-size * 0.18, -size * 0.16), size * 0.1, size * 0.1);
}

inline void drawHairBack(QPainter& painter, const Face& f) {
    const double w = f.width, h = f.height;
    const QPointF c = f.centre;
    painter.setPen(Qt::NoPen);
    if (f.hair == Hair::longBrown) {
        QPainterPath back;
        back.moveTo(c + QPointF(-w * 0.55, -h * 0.1));
        back.cubicTo(c + QPointF(-w * 0.75, h * 0.5), c + QPointF(-w * 0.7, h * 0.95), c + QPointF(-w * 0.45, h * 1.05));
        back.lineTo(c + QPointF(w * 0.45, h * 1.05));
        back.cubicTo(c + QPointF(w * 0.7, h * 0.95), c + QPointF(w * 0.75, h * 0.5), c + QPointF(w * 0.55, -h * 0.1));
        back.closeSubpath();
        painter.setBrush(shaded(QColor(0xFF5A3A22), c + QPointF(-w, 0), c + QPointF(w, h)));
        painter.drawPath(back);
    }
    if (f.hair == Hair::greyBun) {
        painter.setBrush(shaded(QColor(0xFFB9B6B0), c + QPointF(-w * 0.3, -h * 0.75), c + QPointF(w * 0.3, -h * 0.45)));
        // The bun spans 0.73 to 0.39 heights above centre. The head painted later hides its lower
        // part, so it seems to sit behind the crown.
        painter.drawEllipse(c + QPointF(0, -h * 0.56), w * 0.26, h * 0.17);
    }
}

inline void drawHead(QPainter& painter, const Face& f) {
    const double w = f.width, h = f.height;
    const QPointF c = f.centre;
    // Sideways offset of the features that suggests a turned head: a width of 100 and a turn of 1
    // move the eyes 12 to the right, while the face outline stays put.
    const double shift = f.turn * w * 0.12;

    // Ears, then the face lit from the upper left.
    painter.setPen(Qt::NoPen);
    painter.setBrush(f.skin.darker(112));
    // The ear on the side the face turns towards disappears from half a turn on; between -0.5 and
    // 0.5 both are drawn.
    if (f.turn > -0.5) painter.drawEllipse(c + QPointF(-w * 0.5 + shift * 0.5, h * 0.02), w * 0.09, h * 0.12);
    if (f.turn < 0.5) painter.drawEllipse(c + QPointF(w * 0.5 + shift * 0.5, h * 0.02), w * 0.09, h * 0.12);
    QPainterPath face;
    face.moveTo(c + QPointF(0, -h * 0.5));
    // The control points lie outside the curve, so the face is narrower than they suggest: about
    // 0.48 widths to each side, with the chin at 0.46 heights below centre.
    face.cubicTo(c + QPointF(w * 0.56, -h * 0.5), c + QPointF(w * 0.56, h * 0.1), c + QPointF(w * 0.36, h * 0.34));
    face.cubicTo(c + QPointF(w * 0.22, h * 0.5), c + QPointF(-w * 0.22, h * 0.5), c + QPointF(-w * 0.36, h * 0.34));
    face.cubicTo(c + QPointF(-w * 0.56, h * 0.1), c + QPointF(-w * 0.56, -h * 0.5), c + QPointF(0, -h * 0.5));
    QRadialGradient light(c + QPointF(-w * 0.2, -h * 0.2), w * 0.9);
    light.setColorAt(0, f.skin.lighter(112));
    light.setColorAt(0.6, f.skin);
    light.setColorAt(1, f.skin.darker(135));
    painter.setBrush(light);
    painter.drawPath(face);

    // Hair over the forehead.
    QPainterPath top;
    const double fringe = f.hair == Hair::greyBun ? -0.2 : -0.24;
    // The outline runs over the crown from left to right, then back along the hairline to its
    // starting point, so it closes without a further line.
    top.moveTo(c + QPointF(-w * 0.52, -h * 0.02));
    top.cubicTo(c + QPointF(-w * 0.6, -h * 0.62), c + QPointF(w * 0.6, -h * 0.66), c + QPointF(w * 0.52, -h * 0.02));
    top.cubicTo(c + QPointF(w * 0.42, -h * 0.2), c + QPointF(w * 0.3, h * fringe), c + QPointF(w * 0.05, h * fringe));
    top.cubicTo(c + QPointF(-w * 0.2, h * (fringe - 0.02)), c + QPointF(-w * 0.42, -h * 0.22), c + QPointF(-w * 0.52, -h * 0.02));
    // The brown and grey here repeat the values in drawHairBack; change both together, or the back
    // hair will differ from the front.
    QColor hairColour(0xFF2B1D14);
    if (f.hair == Hair::longBrown) hairColour = QColor(0xFF5A3A22);
    if (f.hair == Hair::greyBun) hairColour = QColor(0xFFB9B6B0);
    if (f.hair == Hair::childFair) hairColour = QColor(0xFF9C7440);
    painter.setBrush(shaded(hairColour, c + QPointF(-w * 0.4, -h * 0.6), c + QPointF(w * 0.4, 0)));
    painter.drawPath(top);

    // Brows, eyes, nose and mouth.
    const double eyeY = c.y() - h * 0.02;
    const double eyeSize = w * 0.1;
    const QPointF leftEye(c.x() - w * 0.19 + shift, eyeY), rightEye(c.x() + w * 0.19 + shift, eyeY);
    drawEye(painter, leftEye, eyeSize);
    drawEye(painter, rightEye, eyeSize);
    // drawEye leaves a brush set; without clearing it, the open nose and mouth paths would be
    // filled.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(hairColour.darker(130), w * 0.045, Qt::SolidLine, Qt::RoundCap));
    // A positive tilt lowers the inner ends of the brows and raises the outer ones. At height 100,
    // a stern face has them 7 and 13 above the eyes, a friendly one 11 and 9.
    const double browTilt = f.stern ? h * 0.03 : -h * 0.01;
    painter.drawLine(leftEye + QPointF(-eyeSize * 1.2, -h * 0.1 - browTilt), leftEye + QPointF(eyeSize * 1.1, -h * 0.1 + browTilt));
    painter.drawLine(rightEye + QPointF(-eyeSize * 1.1, -h * 0.1 + browTilt), rightEye + QPointF(eyeSize * 1.2, -h * 0.1 - browTilt));
    painter.setPen(QPen(f.skin.darker(150), w * 0.035, Qt::SolidLine, Qt::RoundCap));
    QPainterPath nose;
    // The nose moves 1.2 to 1.4 times as far as the eyes, since it stands out nearer the viewer.
    nose.moveTo(c + QPointF(shift * 1.2 - w * 0.02, h * 0.0));
    nose.cubicTo(c + QPointF(shift * 1.4 - w * 0.06, h * 0.14), c + QPointF(shift * 1.4 - w * 0.1, h * 0.17),
                 c + QPointF(shift * 1.2 + w * 0.04, h * 0.19));
    painter.drawPath(nose);
    painter.setPen(QPen(f.lips, w * 0.05, Qt::SolidLine, Qt::RoundCap));
    QPainterPath mouth;
    // The curve bends only half as far as its control point: at height 100, a smile dips 1.5 in
    // the middle and a stern mouth rises 0.5.
    const double smile = f.stern ? -h * 0.01 : h * 0.03;
    mouth.moveTo(c + QPointF(shift - w * 0.13, h * 0.3));
    mouth.quadTo(c + QPointF(shift, h * 0.3 + smile), c + QPointF(shift + w * 0.13, h * 0.3));
    painter.drawPath(mouth);
    // Glasses come last so the faint lens tint lies over the eyes. At width 100 the eyes are 38
    // apart and each lens reaches 17, leaving a bridge of 4.
    if (f.glasses) {
        painter.setPen(QPen(QColor(0xFF4A3A30), w * 0.035));
        painter.setBrush(QColor(255, 255, 255, 40));
        painter.drawEllipse(leftEye, eyeSize * 1.7, eyeSize * 1.3);
        painter.drawEllipse(rightEye, eyeSize * 1.7, eyeSize * 1.3);
        painter.drawLine(leftEye + QPointF(eyeSize * 1.7, 0), rightEye - QPointF(eyeSize * 1.7, 0));
    }
}

// Top is the middle of the neck's upper edge. The dark ellipse stands for the chin's shadow and
// spills above that edge, where a head drawn afterwards can cover it.
inline void drawNeck(QPainter& painter, QPointF top, double width, double length, const QColor& skin = skinTone) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(shaded(skin.darker(108), top + QPointF(-width / 2, 0), top + QPointF(width / 2, 0)));
    painter.drawRoundedRect(QRectF(top.x() - width / 2, top.y(), width, length), width * 0.2, width * 0.2);
    painter.setBrush(QColor(0, 0, 0, 45));
    painter.drawEllipse(QPointF(top.x(), top.y() + 1), width * 0.45, length * 0.25);
}

// A hand of the given size at `at`, fingers pointing along angle (0: down).
inline void drawHand(QPainter& painter, QPointF at, double size, double angleDegrees = 0, const QColor& skin = skinTone) {
    painter.save();
    // Moving before rotating makes the hand turn about its own middle. Positive angles run
    // clockwise, so 90 points the fingers left.
    painter.translate(at);
    painter.rotate(angleDegrees);
    painter.setPen(QPen(skin.darker(150), size * 0.06));
    painter.setBrush(litFill(skin, QRectF(-size / 2, -size / 2, size, size)));
    // The thumb goes first so that the palm hides its inner half.
    painter.drawEllipse(QPointF(-size * 0.42, -size * 0.08), size * 0.17, size * 0.3);
    painter.drawRoundedRect(QRectF(-size * 0.42, -size * 0.5, size * 0.84, size), size * 0.32, size * 0.32);
    painter.setPen(QPen(skin.darker(135), size * 0.05, Qt::SolidLine, Qt::RoundCap));
    for (double x : {-0.14, 0.06, 0.24}) painter.drawLine(QPointF(x * size, size * 0.18), QPointF(x * size, size * 0.45));
    painter.restore();
}

// Heel lies on the ground line, a little in from the back of the shoe, and the shoe rises by
// height from there.
inline void drawShoe(QPainter& painter, QPointF heel, double length, double height, bool pointsLeft, const QColor& colour) {
    const double toward = pointsLeft ? -1 : 1;
    QPainterPath shoe;
    shoe.moveTo(heel + QPointF(-toward * length * 0.2, -height));
    shoe.lineTo(heel + QPointF(toward * length * 0.45, -height * 0.85));
    shoe.cubicTo(heel + QPointF(toward * length * 0.95, -height * 0.6), heel + QPointF(toward * length, 0),
                 heel + QPointF(toward * length * 0.8, 0));
    shoe.lineTo(heel + QPointF(-toward * length * 0.22, 0));
    shoe.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(shaded(colour, heel + QPointF(0, -height), heel));
    painter.drawPath(shoe);
    painter.setBrush(colour.darker(160));
    // The sole is laid out for a shoe pointing right, then shifted to mirror it. At length 100 it
    // runs from -25 to 85 around the heel, or from -85 to 25 when pointing left.
    painter.drawRect(QRectF(heel.x() - length * 0.25, heel.y() - height * 0.18, length * 1.1, height * 0.18)
                         .translated(pointsLeft ? -length * 0.6 : 0, 0));
}

// The light is spread over the bounds of this one path, so a garment split into several paths gets
// a separate gradient on each piece.
inline void drawGarment(QPainter& painter, const QPainterPath& path, const QColor& colour) {
    painter.setPen(QPen(colour.darker(160), 0.8));
    painter.setBrush(litFill(colour, path.boundingRect()));
    painter.drawPath(path);
}

// Draw folds after their garment, passing the same colour, so the crease comes out as a darker
// shade of the cloth. The line bends towards control without reaching it.
inline void drawFold(QPainter& painter, QPointF a, QPointF control, QPointF b, const QColor& colour) {
    QPainterPath fold;
    fold.moveTo(a);
    fold.quadTo(control, b);
    painter.setPen(QPen(colour.darker(150), 1.1, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(fold);
}

}  // namespace tarvona::assets
