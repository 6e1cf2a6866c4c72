// Writes the vehicle targets of images/targets/: a hatchback seen from its side
// (car-side) and from the front (car-front), each in its kind's natural box,
// opaque where the car is and clear around it, since scoring reads the alpha.

#include <QFont>

#include "tools/assets/picture_canvas.h"

namespace {

using namespace tarvona::assets;

// Paints two car pictures with QPainter and saves each as a PNG. The code at the bottom hands a
// callback to runGenerator, and the callback passes each drawing function to savePicture with the
// box its coordinates are laid out in. Both functions paint from back to front, so the order of
// calls decides what hides what. They share these base colours and the two fill helpers, which
// derive their shades from them and fit a gradient to the bounds of one shape.
const QColor paint(0xFF9E1F22), trim(0xFF23262A), glass(0xFF1D2B36), tyre(0xFF151617), rim(0xFFB9C0C6);

QBrush bodyFill(const QRectF& box) {
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, paint.lighter(135));
    gradient.setColorAt(0.35, paint.lighter(112));
    gradient.setColorAt(0.42, paint.darker(108));
    gradient.setColorAt(1, paint.darker(150));
    return gradient;
}

// The gradient runs corner to corner, which puts the bright part at the top left. Its end points
// are picture coordinates, so box must be the bounds of the shape being filled.
QBrush glassFill(const QRectF& box) {
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, glass.lighter(170));
    gradient.setColorAt(0.3, glass.lighter(120));
    gradient.setColorAt(0.55, glass);
    gradient.setColorAt(1, glass.darker(130));
    return gradient;
}

// Stacks tyre, metal disc, spokes and hub as fractions of radius, so the wheel scales as a whole.
// At radius 38 the disc reaches about 23.6 and the hub about 4.9. It leaves its own pen and brush
// set on the painter.
void drawWheel(QPainter& painter, QPointF centre, double radius) {
    painter.setPen(QPen(tyre.darker(140), 1));
    painter.setBrush(tyre);
    painter.drawEllipse(centre, radius, radius);
    // The highlight sits up and to the left of the hub. Parts of the disc beyond the gradient's
    // radius keep its last, dark colour.
    QRadialGradient metal(centre + QPointF(-radius * 0.2, -radius * 0.25), radius * 0.7);
    metal.setColorAt(0, rim.lighter(120));
    metal.setColorAt(1, rim.darker(150));
    painter.setBrush(metal);
    painter.drawEllipse(centre, radius * 0.62, radius * 0.62);
    painter.setPen(QPen(rim.darker(210), radius * 0.09, Qt::SolidLine, Qt::RoundCap));
    for (int spoke = 0; spoke < 5; ++spoke) {
        // Spokes are 72 degrees apart. As y grows downwards, subtracting a quarter turn points
        // spoke 0 straight up, towards (0, -1).
        const double angle = spoke * 2 * M_PI / 5 - M_PI / 2;
        const QPointF towards(std::cos(angle), std::sin(angle));
        painter.drawLine(centre + towards * radius * 0.18, centre + towards * radius * 0.56);
    }
    // Without this the hub would be outlined with the thick spoke pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(rim.darker(170));
    painter.drawEllipse(centre, radius * 0.13, radius * 0.13);
}

// The hatchback from its left side, facing the shooter's left: box 520 × 285.
void drawCarSide(QPainter& painter) {
    drawGroundShadow(painter, {260, 272}, 250, 10);

    QPainterPath body;
    // The outline starts at the lower front corner, runs over bonnet and roof to the tail, then
    // returns along the bottom through both wheel arches.
    body.moveTo(16, 236);
    body.lineTo(14, 196);
    body.cubicTo(16, 178, 24, 170, 44, 166);
    body.cubicTo(90, 158, 150, 152, 182, 146);
    body.cubicTo(206, 124, 228, 100, 250, 90);
    body.cubicTo(300, 82, 390, 82, 432, 86);
    body.cubicTo(462, 96, 486, 124, 500, 146);
    body.cubicTo(506, 160, 508, 200, 506, 236);
    body.lineTo(456, 238);
    // Qt measures arc angles anticlockwise from three o'clock, so this goes from (454, 236) over
    // the top to (366, 236). The arch is centred on (410, 236) with radius 44, which leaves 6
    // units around the wheel of radius 38 drawn there later. Move arch and wheel together.
    body.arcTo(QRectF(366, 192, 88, 88), 0, 180);
    body.lineTo(164, 238);
    body.arcTo(QRectF(74, 192, 88, 88), 0, 180);
    body.closeSubpath();
    painter.setPen(QPen(paint.darker(190), 1.2));
    painter.setBrush(bodyFill(body.boundingRect()));
    painter.drawPath(body);

    // Windows with the pillars between them.
    QPainterPath front;
    front.moveTo(194, 148);
    front.cubicTo(214, 126, 236, 104, 256, 97);
    front.lineTo(328, 94);
    front.lineTo(328, 148);
    front.closeSubpath();
    QPainterPath rear;
    rear.moveTo(338, 148);
    rear.lineTo(338, 94);
    rear.lineTo(424, 94);
    rear.cubicTo(446, 102, 464, 122, 476, 146);
    rear.closeSubpath();
    // The frame straddles the window edges, so 1.25 units on each side cut the 10-unit gap between
    // the windows to a visible pillar of 7.5.
    painter.setPen(QPen(trim, 2.5));
    for (const QPainterPath* window : {&front, &rear}) {
        painter.setBrush(glassFill(window->boundingRect()));
        painter.drawPath(*window);
    }

    // Door seams, handles, sills, lights, mirror and bumpers.
    painter.setPen(QPen(paint.darker(200), 1.2));
    painter.setBrush(Qt::NoBrush);
    // This seam runs down the middle of the pillar, halfway between the window edges at 328 and
    // 338.
    painter.drawLine(QPointF(333, 96), QPointF(333, 234));
    painter.drawLine(QPointF(196, 150), QPointF(190, 232));
    painter.drawLine(QPointF(462, 150), QPointF(462, 200));
    painter.setPen(QPen(paint.lighter(150), 1.4));
    painter.drawLine(QPointF(50, 176), QPointF(500, 170));
    painter.setPen(QPen(trim, 1));
    painter.setBrush(trim.lighter(160));
    painter.drawRoundedRect(QRectF(296, 166, 22, 6), 3, 3);
    painter.drawRoundedRect(QRectF(430, 164, 22, 6), 3, 3);
    painter.setBrush(trim);
    painter.drawRoundedRect(QRectF(168, 222, 200, 14), 5, 5);
    painter.drawRoundedRect(QRectF(12, 206, 52, 28), 8, 8);
    painter.drawRoundedRect(QRectF(470, 206, 38, 28), 8, 8);
    QPainterPath mirror;
    mirror.moveTo(196, 148);
    mirror.lineTo(184, 132);
    mirror.quadTo(200, 126, 210, 134);
    mirror.lineTo(208, 148);
    mirror.closeSubpath();
    // Fitting the fill to the mirror's own bounds gives this small part the full range from light
    // to dark. It is painted after the windows because it overlaps the front one's lower corner.
    painter.setBrush(bodyFill(mirror.boundingRect()));
    painter.setPen(QPen(paint.darker(190), 1));
    painter.drawPath(mirror);
    QLinearGradient lamp(QPointF(16, 168), QPointF(62, 186));
    lamp.setColorAt(0, QColor(0xFFFFFFF4));
    lamp.setColorAt(1, QColor(0xFFB9C7D2));
    painter.setBrush(lamp);
    painter.setPen(QPen(trim, 1));
    painter.drawRoundedRect(QRectF(16, 170, 44, 14), 5, 5);
    QLinearGradient tail(QPointF(496, 150), QPointF(508, 190));
    tail.setColorAt(0, QColor(0xFFFF5A4E));
    tail.setColorAt(1, QColor(0xFF8C0F0C));
    painter.setBrush(tail);
    painter.drawRoundedRect(QRectF(494, 150, 13, 34), 4, 4);

    // The wheels come last so that they lie over the body, and their centres are those of the
    // arches.
    drawWheel(painter, {118, 236}, 38);
    drawWheel(painter, {410, 236}, 38);
}

// The hatchback from the front: box 340 × 260.
void drawCarFront(QPainter& painter) {
    drawGroundShadow(painter, {170, 252}, 170, 8);

    // Tyres under the bumper.
    painter.setPen(Qt::NoPen);
    // Painted before the body and bumper, which cover the tops; the tyres show from the bumper's
    // lower edge at 222 down to 254.
    painter.setBrush(tyre);
    painter.drawRoundedRect(QRectF(38, 196, 44, 58), 8, 8);
    painter.drawRoundedRect(QRectF(258, 196, 44, 58), 8, 8);

    // Mirrors, reaching in under the pillars.
    for (const QRectF& mirror : {QRectF(8, 92, 46, 18), QRectF(286, 92, 46, 18)}) {
        painter.setPen(QPen(paint.darker(190), 1));
        // The inner ends reach x 54 and 286, just past the cabin's sloping edge, so the cabin
        // painted next hides them.
        painter.setBrush(bodyFill(mirror));
        painter.drawRoundedRect(mirror, 6, 6);
    }

    // Roof, glass and body.
    QPainterPath cabin;
    cabin.moveTo(44, 118);
    cabin.lineTo(76, 34);
    cabin.cubicTo(110, 20, 230, 20, 264, 34);
    cabin.lineTo(296, 118);
    cabin.closeSubpath();
    painter.setPen(QPen(paint.darker(190), 1.2));
    painter.setBrush(bodyFill(cabin.boundingRect()));
    painter.drawPath(cabin);
    QPainterPath windscreen;
    windscreen.moveTo(58, 114);
    windscreen.lineTo(84, 42);
    windscreen.cubicTo(120, 32, 220, 32, 256, 42);
    windscreen.lineTo(282, 114);
    windscreen.closeSubpath();
    painter.setPen(QPen(trim, 2.5));
    painter.setBrush(glassFill(windscreen.boundingRect()));
    painter.drawPath(windscreen);
    // The translucent white streaks lie on opaque glass, so they brighten it without lowering the
    // picture's alpha.
    painter.setPen(QPen(QColor(255, 255, 255, 60), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(110, 104), QPointF(150, 48));
    painter.drawLine(QPointF(128, 104), QPointF(160, 60));

    QPainterPath front;
    // The top edge at 114 overlaps the cabin, which ends at 118, so no clear gap can open between
    // them.
    front.moveTo(26, 200);
    front.lineTo(24, 150);
    front.cubicTo(26, 128, 36, 118, 52, 114);
    front.lineTo(288, 114);
    front.cubicTo(304, 118, 314, 128, 316, 150);
    front.lineTo(314, 200);
    front.cubicTo(300, 212, 40, 212, 26, 200);
    front.closeSubpath();
    painter.setPen(QPen(paint.darker(190), 1.2));
    painter.setBrush(bodyFill(front.boundingRect()));
    painter.drawPath(front);
    painter.setPen(QPen(paint.lighter(150), 1.2));
    painter.drawLine(QPointF(60, 122), QPointF(280, 122));

    // Lamps, grille, badge, bumper, intake and plate.
    for (const double side : {-1.0, 1.0}) {
        // The boxes mirror each other about x 170: 38 to 104 and 236 to 302.
        const QRectF lampBox(side < 0 ? 38 : 236, 140, 66, 24);
        QLinearGradient lens(lampBox.topLeft(), lampBox.bottomRight());
        lens.setColorAt(0, QColor(0xFFFFFFF8));
        lens.setColorAt(0.6, QColor(0xFFC9D6E0));
        lens.setColorAt(1, QColor(0xFF7D8C98));
        painter.setPen(QPen(trim, 1.2));
        painter.setBrush(lens);
        painter.drawRoundedRect(lampBox, 8, 8);
        painter.setBrush(QColor(0xFFFFFFFF));
        painter.setPen(Qt::NoPen);
        // The sign of side moves the bright spot outwards, to x 59 on the left and 281 on the
        // right.
        painter.drawEllipse(lampBox.center() + QPointF(side * 12, 0), 7, 7);
    }
    QPainterPath grille;
    grille.moveTo(112, 142);
    grille.lineTo(228, 142);
    grille.lineTo(220, 178);
    grille.lineTo(120, 178);
    grille.closeSubpath();
    painter.setPen(QPen(QColor(0xFF9AA3AA), 1.6));
    painter.setBrush(trim);
    painter.drawPath(grille);
    painter.setPen(QPen(QColor(0xFF4A5157), 1.4));
    // Draws bars at 150, 157, 164 and 171; the next step, 178, would fall on the grille's bottom
    // edge.
    for (double y = 150; y < 176; y += 7) painter.drawLine(QPointF(118, y), QPointF(222, y));
    painter.setPen(QPen(QColor(0xFFD9DEE2), 1.2));
    painter.setBrush(QColor(0xFF8E979E));
    painter.drawEllipse(QPointF(170, 160), 8, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trim);
    painter.drawRoundedRect(QRectF(22, 196, 296, 26), 10, 10);
    painter.setBrush(trim.darker(140));
    painter.drawRoundedRect(QRectF(96, 212, 148, 14), 5, 5);
    painter.setBrush(QColor(0xFFE9E6D8));
    painter.drawEllipse(QPointF(58, 209), 6, 5);
    painter.drawEllipse(QPointF(282, 209), 6, 5);
    painter.setPen(QPen(QColor(0xFF1A1A1A), 0.8));
    painter.setBrush(QColor(0xFFF4F4F0));
    painter.drawRect(QRectF(126, 192, 88, 18));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF1F46A8));
    // Inset by half a unit so that the plate's thin outline stays visible around the strip.
    painter.drawRect(QRectF(126.5, 192.5, 10, 17));
    QFont font("Arial");
    // A pixel size follows the painter's scale like the shapes do, whereas a point size would
    // depend on the device's resolution.
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0xFF141414));
    painter.drawText(QRectF(138, 192, 76, 18), Qt::AlignCenter, "WZ 4821K");
    painter.setPen(QColor(0xFFFFFFFF));
    // The painter holds its own copy of the font, so the new size takes effect only after another
    // setFont.
    font.setPixelSize(5);
    painter.setFont(font);
    painter.drawText(QRectF(126.5, 202, 10, 7), Qt::AlignCenter, "PL");
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "images/targets";
        bool saved = savePicture(folder / "car-side.png", {520, 285}, 4, drawCarSide);
        // The &= does not short-circuit, so the front view is attempted even if the side view
        // failed, and one failure makes the result false.
        saved &= savePicture(folder / "car-front.png", {340, 260}, 4, drawCarFront);
        return saved;
    });
}
