// Writes the people targets of images/targets/: the armed man (human-threat),
// the civilian with a child (no-shoot-civilian), the elderly woman
// (no-shoot-senior) and the kneeling man with a knife (human-knife-kneeling).
// Each figure is drawn in its kind's natural box; where the kind scores by
// fixed zones the head lies in the head zone and the torso in the centre zone.

#include <QPainterPathStroker>

#include "tools/assets/figure_drawing.h"

namespace {

using namespace tarvona::assets;

// The armed man: box 188 × 346, head zone around (94, 45), centre zone around (94, 173).
void drawArmedMan(QPainter& painter) {
    const QColor jacket(0xFF5A5E63), shirt(0xFF7A2B2B), jeans(0xFF3A5378), boots(0xFF1F1B18);
    drawLimb(painter, {{80, 200}, {78, 268}, {76, 326}}, {30, 22, 17}, jeans);
    drawLimb(painter, {{108, 200}, {110, 268}, {112, 326}}, {30, 22, 17}, jeans);
    drawGarment(painter, roundedPolygon({{63, 188}, {125, 188}, {124, 214}, {96, 220}, {92, 220}, {64, 214}}), jeans);
    drawFold(painter, {76, 250}, {80, 262}, {76, 272}, jeans);
    drawFold(painter, {112, 250}, {108, 262}, {112, 272}, jeans);
    drawShoe(painter, {80, 340}, 26, 15, true, boots);
    drawShoe(painter, {108, 340}, 26, 15, false, boots);

    drawNeck(painter, {94, 58}, 16, 22);
    drawGarment(painter,
                roundedPolygon({{57, 88}, {80, 75}, {108, 75}, {131, 88}, {133, 140}, {128, 204}, {60, 204}, {55, 140}}, 9),
                jacket);
    drawGarment(painter, roundedPolygon({{84, 76}, {104, 76}, {97, 122}, {91, 122}}, 2), shirt);
    painter.setPen(QPen(jacket.darker(160), 1.1));
    painter.drawLine(QPointF(94, 122), QPointF(94, 203));
    drawFold(painter, {66, 150}, {72, 172}, {68, 198}, jacket);
    drawFold(painter, {122, 150}, {116, 172}, {120, 198}, jacket);
    drawFold(painter, {84, 77}, {86, 100}, {91, 122}, jacket);
    drawFold(painter, {104, 77}, {102, 100}, {97, 122}, jacket);

    Face face{{94, 40}, 30, 40, Hair::shortDark};
    face.stern = true;
    drawHead(painter, face);

    // Both arms bring a pistol up to the chest, its muzzle towards the shooter.
    drawLimb(painter, {{65, 94}, {64, 142}, {86, 131}}, {22, 18, 14}, jacket);
    drawLimb(painter, {{123, 94}, {124, 142}, {102, 131}}, {22, 18, 14}, jacket);
    QLinearGradient metal(QPointF(88, 104), QPointF(100, 122));
    metal.setColorAt(0, QColor(0xFF55585D));
    metal.setColorAt(1, QColor(0xFF141517));
    painter.setPen(QPen(QColor(0xFF08090A), 0.6));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(88, 102, 12, 15), 2, 2);
    painter.drawRect(QRectF(92.8, 99.8, 2.4, 2.4));
    painter.drawRoundedRect(QRectF(89.5, 115, 9, 10), 1.5, 1.5);
    painter.setBrush(QColor(0xFF020202));
    painter.drawEllipse(QPointF(94, 107.5), 2.6, 2.6);
    drawHand(painter, {89.5, 126}, 10, -25);
    drawHand(painter, {98.5, 126}, 10, 25);
}

// The civilian holding a child's hand: box 188 × 376, all within the no-shoot
// rectangle (0.12..0.88 wide, 0.02..0.96 high).
void drawCivilianWithChild(QPainter& painter) {
    const QColor blouse(0xFF8FB3D9), trousers(0xFFB9A27F), shoes(0xFF5B4636);
    Face adult{{70, 46}, 30, 40, Hair::longBrown};
    adult.turn = 0.2;
    drawHairBack(painter, adult);
    drawLimb(painter, {{58, 204}, {57, 280}, {56, 340}}, {27, 20, 16}, trousers);
    drawLimb(painter, {{84, 204}, {86, 280}, {88, 340}}, {27, 20, 16}, trousers);
    drawGarment(painter, roundedPolygon({{46, 190}, {96, 190}, {97, 214}, {72, 220}, {45, 214}}), trousers);
    drawShoe(painter, {60, 352}, 22, 12, true, shoes);
    drawShoe(painter, {84, 352}, 22, 12, false, shoes);
    drawNeck(painter, {70, 62}, 14, 22);
    drawGarment(painter, roundedPolygon({{40, 92}, {58, 79}, {82, 79}, {100, 92}, {101, 140}, {97, 200}, {45, 200}, {41, 140}}, 9),
                blouse);
    drawFold(painter, {60, 80}, {70, 92}, {80, 80}, blouse);
    drawFold(painter, {52, 150}, {56, 175}, {52, 198}, blouse);
    drawHead(painter, adult);
    drawLimb(painter, {{45, 96}, {40, 150}, {42, 194}}, {18, 14, 11}, blouse);
    drawHand(painter, {42, 202}, 11);
    drawLimb(painter, {{96, 96}, {104, 150}}, {18, 14}, blouse);
    drawLimb(painter, {{104, 150}, {116, 198}}, {12, 10}, skinTone);

    // The child, holding the adult's hand.
    const QColor tee(0xFFE3B23C), shorts(0xFF3F6EA8), sneakers(0xFFE6E6E6);
    drawLimb(painter, {{133, 284}, {132, 340}}, {12, 10}, skinTone);
    drawLimb(painter, {{149, 284}, {151, 340}}, {12, 10}, skinTone);
    drawShoe(painter, {134, 350}, 16, 10, true, sneakers);
    drawShoe(painter, {149, 350}, 16, 10, false, sneakers);
    drawGarment(painter, roundedPolygon({{124, 256}, {158, 256}, {160, 292}, {143, 292}, {141, 280}, {139, 292}, {122, 292}}, 2),
                shorts);
    drawNeck(painter, {141, 202}, 10, 14);
    drawGarment(painter, roundedPolygon({{122, 222}, {133, 212}, {149, 212}, {160, 222}, {159, 262}, {123, 262}}, 5), tee);
    drawLimb(painter, {{155, 224}, {158, 262}}, {10, 8}, skinTone);
    drawLimb(painter, {{127, 224}, {119, 210}}, {10, 8}, skinTone);
    drawHand(painter, {117, 206}, 10, 160);
    drawHand(painter, {158, 267}, 8);
    Face child{{141, 188}, 24, 30, Hair::childFair};
    child.turn = -0.25;
    drawHead(painter, child);
}

// The elderly woman with a handbag and a walking stick: box 188 × 346.
void drawElderlyWoman(QPainter& painter) {
    const QColor cardigan(0xFF8E7BA8), blouse(0xFFF1ECE2), skirt(0xFF3F5245), stockings(0xFFB99A86),
        shoes(0xFF2C2420), bag(0xFF7A4A2A), cane(0xFF5C3A1E);
    drawLimb(painter, {{82, 280}, {81, 328}}, {14, 12}, stockings);
    drawLimb(painter, {{104, 280}, {106, 328}}, {14, 12}, stockings);
    drawShoe(painter, {84, 338}, 20, 11, true, shoes);
    drawShoe(painter, {104, 338}, 20, 11, false, shoes);
    drawGarment(painter, roundedPolygon({{66, 176}, {122, 176}, {132, 294}, {56, 294}}, 5), skirt);
    drawFold(painter, {80, 200}, {76, 250}, {72, 292}, skirt);
    drawFold(painter, {108, 200}, {112, 250}, {116, 292}, skirt);
    drawNeck(painter, {93, 62}, 14, 20);
    drawGarment(painter, roundedPolygon({{85, 78}, {101, 78}, {103, 186}, {83, 186}}, 2), blouse);
    drawGarment(painter, roundedPolygon({{60, 92}, {76, 80}, {87, 80}, {86, 188}, {64, 188}, {58, 140}}, 7), cardigan);
    drawGarment(painter, roundedPolygon({{99, 80}, {110, 80}, {126, 92}, {128, 140}, {122, 188}, {100, 188}}, 7), cardigan);
    for (double y : {100.0, 124.0, 148.0, 172.0}) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFFE8E2F0));
        painter.drawEllipse(QPointF(86.5, y), 1.8, 1.8);
    }
    Face face{{93, 46}, 30, 38, Hair::greyBun};
    face.glasses = true;
    drawHairBack(painter, face);
    drawHead(painter, face);
    // The bag hangs from the bent right arm; the left hand rests on the stick.
    drawLimb(painter, {{63, 98}, {58, 146}, {75, 158}}, {17, 14, 11}, cardigan);
    drawHand(painter, {80, 160}, 10, -70);
    painter.setPen(QPen(bag.darker(150), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(50, 140, 20, 26), 0, 180 * 16);
    drawGarment(painter, roundedPolygon({{46, 154}, {74, 154}, {77, 186}, {43, 186}}, 4), bag);
    painter.setPen(QPen(cane, 3.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(136, 196), QPointF(144, 338));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(128, 188, 12, 10), 0, 180 * 16);
    drawLimb(painter, {{124, 98}, {130, 148}}, {17, 14}, cardigan);
    drawLimb(painter, {{130, 148}, {134, 186}}, {12, 10}, skinTone);
    drawHand(painter, {134, 194}, 10);
}

// The kneeling man raising a knife: box 330 × 264. Head zone around (185, 47),
// centre zone 99..218 × 71..164, raised arm 46..145 × 32..103, legs 92..271 × 143..232.
void drawKneelingKnifeMan(QPainter& painter) {
    const QColor hoodie(0xFF4B5242), trousers(0xFF5E626B), boots(0xFF1E1A17);
    // Back leg: knee on the ground, shin along it.
    drawLimb(painter, {{190, 158}, {204, 216}, {254, 216}}, {32, 23, 16}, trousers);
    drawShoe(painter, {258, 228}, 14, 12, false, boots);
    // The far arm rests on the front knee.
    drawLimb(painter, {{204, 94}, {202, 136}, {152, 150}}, {20, 17, 13}, hoodie);
    drawGarment(painter,
                roundedPolygon({{148, 88}, {172, 74}, {202, 76}, {215, 92}, {212, 140}, {206, 164}, {136, 164}, {140, 120}}, 10),
                hoodie);
    drawFold(painter, {170, 120}, {160, 140}, {150, 160}, hoodie);
    drawFold(painter, {196, 110}, {200, 130}, {196, 158}, hoodie);
    painter.setPen(QPen(hoodie.darker(160), 1.2));
    painter.drawLine(QPointF(152, 146), QPointF(196, 146));
    // Front leg: thigh forward, shin down, foot flat.
    drawLimb(painter, {{154, 158}, {114, 166}, {112, 218}}, {32, 23, 17}, trousers);
    drawShoe(painter, {116, 231}, 24, 13, true, boots);
    drawHand(painter, {145, 152}, 11, 75);
    // Hood down behind the neck, head turned towards the shooter's left.
    painter.setPen(Qt::NoPen);
    painter.setBrush(litFill(hoodie.darker(115), QRectF(166, 66, 52, 26)));
    painter.drawEllipse(QPointF(190, 80), 24, 12);
    drawNeck(painter, {184, 62}, 15, 18);
    Face face{{184, 46}, 32, 40, Hair::shortDark};
    face.turn = -0.5;
    face.stern = true;
    drawHead(painter, face);
    // The raised arm and the knife.
    drawLimb(painter, {{160, 92}, {122, 80}, {100, 54}}, {21, 17, 13}, hoodie);
    QPainterPath blade;
    blade.moveTo(88, 45);
    blade.lineTo(60, 36);
    blade.quadTo(64, 32, 90, 38);
    blade.closeSubpath();
    QLinearGradient steel(QPointF(62, 34), QPointF(90, 44));
    steel.setColorAt(0, QColor(0xFFF4F6F8));
    steel.setColorAt(0.5, QColor(0xFFB8BEC4));
    steel.setColorAt(1, QColor(0xFF7C848C));
    painter.setPen(QPen(QColor(0xFF4A5056), 0.7));
    painter.setBrush(steel);
    painter.drawPath(blade);
    drawLimb(painter, {{90, 43}, {101, 47}}, {6, 6}, QColor(0xFF1A1A1A));
    drawHand(painter, {97, 47}, 11, 110);
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "images/targets";
        bool saved = savePicture(folder / "human-threat.png", {188, 346}, 4, drawArmedMan);
        saved &= savePicture(folder / "no-shoot-civilian.png", {188, 376}, 4, drawCivilianWithChild);
        saved &= savePicture(folder / "no-shoot-senior.png", {188, 346}, 4, drawElderlyWoman);
        saved &= savePicture(folder / "human-knife-kneeling.png", {330, 264}, 4, drawKneelingKnifeMan);
        return saved;
    });
}
