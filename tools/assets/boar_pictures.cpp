// Writes the wild boars of images/animals/: the flat cut-out (boar-cutout), the
// one drawn with depth (boar-pseudo3d) and the walk cycle of four frames in one
// row (boar-walk-spritesheet). The boar stands side on, head to the right,
// inside the body, head and leg zones of the boar targets.

#include <QTransform>
#include <array>
#include <cstdint>

#include "tools/assets/picture_canvas.h"

namespace {

using namespace tarvona::assets;

const QColor coat(0xFF3E3229), coatLight(0xFF7B6957), coatDark(0xFF1E1814), snoutColour(0xFF5E4A44),
    hoof(0xFF141110);

enum class Look { flat, deep };

QPainterPath bodyOutline() {
    QPainterPath body;
    body.moveTo(62, 100);
    body.cubicTo(100, 80, 170, 54, 232, 50);
    body.cubicTo(258, 48, 278, 56, 292, 64);
    body.cubicTo(322, 78, 372, 100, 400, 114);
    body.lineTo(410, 119);
    body.lineTo(410, 133);
    body.lineTo(402, 135);
    body.cubicTo(380, 143, 352, 146, 332, 150);
    body.cubicTo(322, 156, 314, 162, 306, 168);
    body.cubicTo(298, 174, 288, 180, 270, 180);
    body.cubicTo(220, 180, 160, 176, 122, 168);
    body.cubicTo(92, 166, 62, 160, 52, 140);
    body.cubicTo(46, 122, 50, 106, 62, 100);
    body.closeSubpath();
    return body;
}

struct Leg {
    QPointF hip;
    QPointF knee;
    QPointF foot;
    bool far;
    double swing;  // phase of the leg in the walk, in turns
};

// The legs as they stand; a walk swings each about its hip.
std::array<Leg, 4> legs() {
    return {{{{286, 166}, {290, 188}, {288, 201}, true, 0.5},
             {{98, 152}, {88, 184}, {94, 201}, true, 0.0},
             {{266, 166}, {270, 188}, {266, 202}, false, 0.0},
             {{118, 152}, {106, 184}, {112, 202}, false, 0.5}}};
}

QPointF swung(QPointF point, QPointF hip, double degrees) {
    return QTransform().translate(hip.x(), hip.y()).rotate(degrees).translate(-hip.x(), -hip.y()).map(point);
}

void drawLeg(QPainter& painter, const Leg& leg, double walk, Look look) {
    const double degrees = std::isnan(walk) ? 0 : 17 * std::sin(2 * M_PI * (walk + leg.swing));
    const QPointF knee = swung(leg.knee, leg.hip, degrees);
    const QPointF foot = swung(leg.foot, leg.hip, degrees * 1.15);
    const QColor colour = leg.far ? coatDark : coat.darker(look == Look::deep ? 115 : 100);
    drawLimb(painter, {leg.hip, knee, foot}, {leg.far ? 24.0 : 28.0, 12, 8}, colour);
    QPainterPath cloven;
    cloven.moveTo(foot + QPointF(-5, -3));
    cloven.lineTo(foot + QPointF(6, -3));
    cloven.lineTo(foot + QPointF(7, 4));
    cloven.lineTo(foot + QPointF(-5, 4));
    cloven.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(hoof);
    painter.drawPath(cloven);
}

void drawCoat(QPainter& painter, const QPainterPath& body, Look look) {
    const QRectF box = body.boundingRect();
    QLinearGradient side(box.topLeft(), box.bottomLeft());
    side.setColorAt(0, coatDark);
    side.setColorAt(0.35, coat);
    side.setColorAt(0.85, coat.lighter(118));
    side.setColorAt(1, coat.darker(120));
    painter.setPen(QPen(coatDark.darker(130), 1.2));
    painter.setBrush(side);
    painter.drawPath(body);
    painter.save();
    painter.setClipPath(body);
    if (look == Look::deep) {
        // Light from the upper left rounds the flank; the belly falls into shade.
        QRadialGradient flank(QPointF(170, 90), 170);
        flank.setColorAt(0, QColor(255, 240, 220, 70));
        flank.setColorAt(0.6, QColor(255, 240, 220, 10));
        flank.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(box, flank);
        QLinearGradient belly(QPointF(0, 120), QPointF(0, 180));
        belly.setColorAt(0, QColor(0, 0, 0, 0));
        belly.setColorAt(1, QColor(0, 0, 0, 110));
        painter.fillRect(box, belly);
    }
    // Bristles lie back along the body; the mane stands along the ridge.
    Scatter random(427);
    for (int i = 0; i < 2600; ++i) {
        const QPointF at(box.left() + random.next() * box.width(), box.top() + random.next() * box.height());
        const double length = 3 + random.next() * 5;
        const QColor colour = i % 3 == 0 ? coatLight : coatDark;
        painter.setPen(QPen(QColor(colour.red(), colour.green(), colour.blue(), 110), 0.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at, at + QPointF(-length, length * 0.25));
    }
    // The head: a darker cheek line from behind the ear to the throat.
    QPainterPath cheek;
    cheek.moveTo(296, 70);
    cheek.cubicTo(292, 100, 300, 130, 318, 156);
    painter.setPen(QPen(QColor(coatDark.red(), coatDark.green(), coatDark.blue(), 120), 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cheek);
    painter.restore();
    // The mane stands along the ridge of the back, from the hips to the ears.
    for (int i = 0; i <= 150; ++i) {
        const QPointF at = body.pointAtPercent(0.005 + i * 0.0017);
        painter.setPen(QPen(coatDark, 1.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at + QPointF(0, 3), at + QPointF(-4 - random.next() * 4, -3 - random.next() * 4));
    }
}

void drawHead(QPainter& painter, Look look) {
    // Ears: the far one shows behind when drawn with depth.
    painter.setPen(QPen(coatDark.darker(130), 1));
    if (look == Look::deep) {
        painter.setBrush(coatDark);
        painter.drawPolygon(QPolygonF({QPointF(312, 72), QPointF(324, 48), QPointF(330, 82)}));
    }
    painter.setBrush(coat.darker(110));
    painter.drawPolygon(QPolygonF({QPointF(292, 68), QPointF(302, 40), QPointF(318, 76)}));
    painter.setBrush(snoutColour.darker(130));
    painter.drawPolygon(QPolygonF({QPointF(298, 68), QPointF(303, 50), QPointF(311, 73)}));
    // The snout disc, nostril, mouth and tusk.
    painter.setBrush(snoutColour);
    painter.drawEllipse(QPointF(407, 126), 5, 9);
    painter.setBrush(QColor(0xFF1A1110));
    painter.drawEllipse(QPointF(408, 123), 1.4, 2.4);
    painter.setPen(QPen(QColor(0xFF1A1110), 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(400, 136), QPointF(376, 137));
    QPainterPath tusk;
    tusk.moveTo(386, 138);
    tusk.quadTo(378, 134, 382, 124);
    tusk.quadTo(384, 132, 391, 136);
    tusk.closeSubpath();
    painter.setPen(QPen(QColor(0xFF8E8676), 0.6));
    painter.setBrush(QColor(0xFFF1ECDD));
    painter.drawPath(tusk);
    // The small dark eye with a glint.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF0B0807));
    painter.drawEllipse(QPointF(344, 97), 3, 2.4);
    painter.setBrush(QColor(255, 255, 255, 190));
    painter.drawEllipse(QPointF(343, 96), 0.9, 0.9);
}

void drawTail(QPainter& painter) {
    QPainterPath tail;
    tail.moveTo(56, 106);
    tail.cubicTo(44, 112, 40, 124, 40, 140);
    painter.setPen(QPen(coatDark, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tail);
    painter.setPen(QPen(coatDark, 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) painter.drawLine(QPointF(40, 138), QPointF(36 + i * 1.6, 148));
}

// The boar in a 420 × 238 box; walk is the phase of the walk in turns, NaN
// for standing.
void drawBoar(QPainter& painter, Look look, double walk = std::nan("")) {
    if (look == Look::deep) {
        // The rump recedes: the far end of the body is drawn smaller.
        QTransform depth;
        QTransform::quadToQuad(QPolygonF({QPointF(0, 0), QPointF(420, 0), QPointF(420, 238), QPointF(0, 238)}),
                               QPolygonF({QPointF(20, 26), QPointF(420, 0), QPointF(420, 238), QPointF(20, 220)}), depth);
        painter.setTransform(depth, true);
        drawGroundShadow(painter, {210, 206}, 190, 9);
    }
    const double bob = std::isnan(walk) ? 0 : -1.5 * std::abs(std::cos(2 * M_PI * walk));
    painter.translate(0, bob);
    // The legs come out from under the coat, the far ones first.
    for (const bool far : {true, false}) {
        for (const Leg& leg : legs()) {
            if (leg.far == far) drawLeg(painter, leg, walk, look);
        }
    }
    drawTail(painter);
    drawCoat(painter, bodyOutline(), look);
    drawHead(painter, look);
}

// Four walk frames of 420 × 210 side by side; the boar is scaled to the frame's height.
void drawWalkSheet(QPainter& painter) {
    const double scale = 210.0 / 238;
    for (int frame = 0; frame < 4; ++frame) {
        painter.save();
        painter.translate(frame * 420 + (420 - 420 * scale) / 2, 0);
        painter.scale(scale, scale);
        drawBoar(painter, Look::flat, frame / 4.0);
        painter.restore();
    }
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "images/animals";
        bool saved = savePicture(folder / "boar-cutout.png", {420, 238}, 4, [](QPainter& p) { drawBoar(p, Look::flat); });
        saved &= savePicture(folder / "boar-pseudo3d.png", {420, 238}, 4, [](QPainter& p) { drawBoar(p, Look::deep); });
        saved &= savePicture(folder / "boar-walk-spritesheet.png", {4 * 420, 210}, 3, drawWalkSheet);
        return saved;
    });
}
