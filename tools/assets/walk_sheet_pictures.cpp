// Writes the crowd walk's walk sheets of images/: the armed man and the armed
// woman, and the six civilians (a young person, a senior with a dog, a parent
// with a child, an office worker, a person with a backpack and a couple), all
// walking towards the camera, 16 frames each on a 4 × 4 transparent sheet
// drawn by the walk-figure rig. A single walker takes slots of 256 × 512; a
// pair, or a walker with a child or a dog, slots of 384 × 512.

#include "tools/assets/walk_figure_rig.h"

namespace {

using namespace tarvona::assets;

constexpr double wideSlotWidth = 384;

// A broad man in a dark jacket and jeans, a pistol held in both hands at the chest.
WalkFigure armedMan() {
    WalkFigure man;
    man.shoulders = 50;
    man.hips = 33;
    man.height = 446;
    man.hair = Hair::shortDark;
    man.jacket = QColor(0x3E, 0x44, 0x4A);
    man.shirt = QColor(0x7E, 0x86, 0x8C);
    man.trousers = QColor(0x34, 0x44, 0x5E);
    man.weapon = WalkWeapon::pistolTwoHands;
    man.backpack = true;
    return man;
}

// A slimmer woman in an olive jacket with a shoulder bag, a pistol hanging in her right hand.
WalkFigure armedWoman() {
    WalkFigure woman;
    woman.shoulders = 42;
    woman.hips = 33;
    woman.height = 420;
    woman.hair = Hair::longBrown;
    woman.jacket = QColor(0x55, 0x5A, 0x44);
    woman.shirt = QColor(0xB4, 0xB0, 0xA4);
    woman.trousers = QColor(0x2E, 0x30, 0x36);
    woman.shoes = QColor(0x3A, 0x30, 0x28);
    woman.weapon = WalkWeapon::pistolLow;
    woman.shoulderBag = true;
    return woman;
}

// A young man in a teal sweatshirt, light jeans and white trainers.
WalkFigure youngPerson() {
    WalkFigure young;
    young.stern = false;
    young.shoulders = 46;
    young.hips = 31;
    young.height = 436;
    young.jacket = QColor(0x2C, 0x7A, 0x80);
    young.shirt = QColor(0x24, 0x62, 0x68);
    young.trousers = QColor(0x6E, 0x88, 0xA8);
    young.shoes = QColor(0xE2, 0xE2, 0xDE);
    return young;
}

// An elderly woman in a long camel coat.
WalkFigure senior() {
    WalkFigure senior;
    senior.stern = false;
    senior.shoulders = 43;
    senior.hips = 35;
    senior.height = 408;
    senior.hair = Hair::greyBun;
    senior.jacket = QColor(0x9C, 0x86, 0x66);
    senior.shirt = QColor(0xD8, 0xD2, 0xC4);
    senior.trousers = QColor(0x4A, 0x48, 0x50);
    senior.skirt = QColor(0x8C, 0x78, 0x5C);
    senior.shoes = QColor(0x3A, 0x30, 0x2A);
    return senior;
}

// A mother in a light blue jacket.
WalkFigure parent() {
    WalkFigure mother;
    mother.stern = false;
    mother.shoulders = 42;
    mother.hips = 33;
    mother.height = 418;
    mother.hair = Hair::longBrown;
    mother.jacket = QColor(0x7E, 0x9E, 0xC0);
    mother.shirt = QColor(0xEC, 0xE8, 0xE0);
    mother.trousers = QColor(0x8E, 0x80, 0x6A);
    mother.shoes = QColor(0x5A, 0x48, 0x38);
    return mother;
}

// A child in a yellow jacket and blue trousers.
WalkFigure child() {
    WalkFigure child;
    child.stern = false;
    child.shoulders = 52;
    child.hips = 36;
    child.height = 262;
    child.head = 1.3;
    child.hair = Hair::childFair;
    child.jacket = QColor(0xD8, 0xB4, 0x3C);
    child.shirt = QColor(0xF0, 0xEC, 0xE0);
    child.trousers = QColor(0x3E, 0x66, 0x9C);
    child.shoes = QColor(0xE4, 0xE4, 0xE0);
    return child;
}

// A man in a navy suit with a white shirt and a leather shoulder bag.
WalkFigure officeWorker() {
    WalkFigure office;
    office.stern = false;
    office.shoulders = 48;
    office.hips = 32;
    office.height = 442;
    office.jacket = QColor(0x2E, 0x38, 0x52);
    office.shirt = QColor(0xE8, 0xEA, 0xEE);
    office.trousers = QColor(0x2A, 0x32, 0x48);
    office.shoes = QColor(0x1E, 0x1A, 0x18);
    office.shoulderBag = true;
    office.bag = QColor(0x5A, 0x42, 0x30);
    return office;
}

// A woman in a green parka with a large grey backpack.
WalkFigure backpacker() {
    WalkFigure hiker;
    hiker.stern = false;
    hiker.shoulders = 44;
    hiker.hips = 33;
    hiker.height = 424;
    hiker.hair = Hair::longBrown;
    hiker.jacket = QColor(0x4E, 0x6A, 0x4C);
    hiker.shirt = QColor(0x9A, 0xA4, 0x96);
    hiker.trousers = QColor(0x44, 0x44, 0x48);
    hiker.shoes = QColor(0x4A, 0x3E, 0x34);
    hiker.backpack = true;
    hiker.pack = QColor(0x6C, 0x70, 0x76);
    return hiker;
}

// The couple: a man in a brown jacket and a woman in a plum coat.
WalkFigure coupleMan() {
    WalkFigure man;
    man.stern = false;
    man.shoulders = 48;
    man.hips = 32;
    man.height = 444;
    man.jacket = QColor(0x6A, 0x56, 0x44);
    man.shirt = QColor(0xC4, 0xCA, 0xD0);
    man.trousers = QColor(0x38, 0x3E, 0x48);
    return man;
}

WalkFigure coupleWoman() {
    WalkFigure woman;
    woman.stern = false;
    woman.shoulders = 41;
    woman.hips = 32;
    woman.height = 416;
    woman.hair = Hair::longBrown;
    woman.jacket = QColor(0x5C, 0x46, 0x5E);
    woman.shirt = QColor(0xE4, 0xDC, 0xD4);
    woman.trousers = QColor(0x2E, 0x2C, 0x34);
    woman.shoes = QColor(0x2A, 0x22, 0x22);
    return woman;
}

// A walker of a group: where across the slot its soles stand, and how many
// frames its cycle runs ahead of the sheet's.
struct Member {
    WalkFigure figure;
    double across;
    int lead = 0;
};

void drawMember(QPainter& painter, const Member& member, int frame) {
    drawWalkFigure(painter, member.figure, walk_rig::gaitAt((frame + member.lead) % 16), QPointF(member.across, slotFeet().y()));
}

// A black-and-white dog trotting towards the camera, its paws on the ground at
// feet; gives the point of its collar where a leash clips on.
QPointF drawDog(QPainter& painter, QPointF feet, int frame) {
    const double phase = 2 * std::numbers::pi * frame / 16.0;
    const auto at = [&](double x, double y) { return feet + QPointF(x, y); };
    const QColor coat(0x2C, 0x2A, 0x2A), white(0xE4, 0xE0, 0xD8), hind = coat.darker(130);
    // Hind legs and the back behind the chest.
    for (const double s : {-1.0, 1.0}) {
        const double lift = 6 * std::max(0.0, std::sin(phase + (s > 0 ? 0 : std::numbers::pi)));
        drawLimb(painter, {at(s * 20, -92), at(s * 22, -54), at(s * 20, -16 - lift)}, {20, 12, 10}, hind);
        painter.setPen(Qt::NoPen);
        painter.setBrush(white.darker(125));
        painter.drawEllipse(at(s * 20, -14 - lift), 7, 4);
    }
    drawGarment(painter, roundedPolygon({at(-30, -124), at(30, -124), at(34, -92), at(-34, -92)}, 12), coat);
    // The tail wags above the back.
    const double wag = 10 * std::sin(2 * phase);
    painter.setPen(QPen(coat, 8, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath tail;
    tail.moveTo(at(18, -120));
    tail.quadTo(at(30 + wag, -146), at(26 + 1.6 * wag, -160));
    painter.drawPath(tail);
    // Front legs, paw by paw, and the white chest.
    for (const double s : {-1.0, 1.0}) {
        const double lift = 10 * std::max(0.0, std::sin(phase + (s > 0 ? std::numbers::pi : 0)));
        drawLimb(painter, {at(s * 14, -88), at(s * 15, -40 - 0.5 * lift), at(s * 14, -10 - lift)}, {20, 14, 12}, coat);
        painter.setPen(QPen(white.darker(150), 1));
        painter.setBrush(white);
        painter.drawEllipse(at(s * 14, -7 - lift), 9, 6);
    }
    drawGarment(painter, roundedPolygon({at(-30, -122), at(30, -122), at(26, -74), at(0, -60), at(-26, -74)}, 14), coat);
    drawGarment(painter, roundedPolygon({at(-12, -112), at(12, -112), at(9, -72), at(0, -64), at(-9, -72)}, 8), white);
    // The head with its ears, a white blaze and the muzzle.
    const double tilt = 2 * std::sin(phase);
    painter.setPen(Qt::NoPen);
    for (const double s : {-1.0, 1.0}) {
        painter.setBrush(coat.darker(115));
        painter.save();
        painter.translate(at(s * 26 + tilt, -152));
        painter.rotate(s * 28);
        painter.drawEllipse(QPointF(0, 8), 10, 18);
        painter.restore();
    }
    painter.setBrush(litFill(coat, QRectF(at(-28, -172), at(28, -120))));
    painter.drawEllipse(at(tilt, -146), 28, 26);
    painter.setBrush(white);
    painter.drawPath(roundedPolygon({at(-4 + tilt, -166), at(4 + tilt, -166), at(12 + tilt, -126), at(-12 + tilt, -126)}, 4));
    painter.drawEllipse(at(tilt, -126), 14, 11);
    painter.setBrush(QColor(0x12, 0x10, 0x10));
    painter.drawEllipse(at(tilt, -132), 6, 4.5);
    for (const double s : {-1.0, 1.0}) {
        painter.setBrush(QColor(0x3A, 0x2A, 0x1C));
        painter.drawEllipse(at(s * 10 + tilt, -148), 4, 4);
        painter.setBrush(QColor(255, 255, 255, 190));
        painter.drawEllipse(at(s * 10 + tilt - 1, -149.5), 1.2, 1.2);
    }
    // The collar.
    painter.setPen(QPen(QColor(0x3A, 0x5A, 0x7A), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(at(-14 + tilt, -118), at(14 + tilt, -118));
    return at(10 + tilt, -116);
}

// The senior walks the dog on a leash from her right hand (the viewer's left
// side of the dog).
void drawSeniorWithDog(QPainter& painter, int frame) {
    const WalkFigure woman = senior();
    const QPointF womanFeet(wideSlotWidth / 2 - 58, slotFeet().y());
    const walk_rig::Gait gait = walk_rig::gaitAt(frame);
    drawWalkFigure(painter, woman, gait, womanFeet);
    const QPointF collar = drawDog(painter, QPointF(wideSlotWidth / 2 + 92, slotFeet().y() - 2), (frame + 3) % 16);
    const walk_rig::ArmJoints arm = walk_rig::frontArm(woman, gait, 1);
    const QPointF hand = walk_rig::RigPlace(woman, gait, womanFeet)(arm.hand.x(), arm.hand.y());
    QPainterPath leash;
    leash.moveTo(hand);
    leash.quadTo((hand + collar) / 2 + QPointF(0, 26), collar);
    painter.setPen(QPen(QColor(0x3A, 0x5A, 0x7A), 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(leash);
}

// The mother walks with the child at her left hand (the viewer's right), who
// reaches up to hold it.
void drawFamily(QPainter& painter, int frame) {
    const Member mother{parent(), wideSlotWidth / 2 - 34};
    Member son{child(), wideSlotWidth / 2 + 62, 5};
    drawMember(painter, mother, frame);
    const walk_rig::Gait gait = walk_rig::gaitAt(frame);
    const walk_rig::ArmJoints arm = walk_rig::frontArm(mother.figure, gait, 1);
    son.figure.holdsHandAt = walk_rig::RigPlace(mother.figure, gait, QPointF(mother.across, slotFeet().y()))(arm.hand.x(), arm.hand.y());
    drawMember(painter, son, frame);
}

QImage groupSheet(const std::vector<Member>& members) {
    return framesSheet(wideSlotWidth, [&](QPainter& painter, int frame) {
        for (const Member& member : members) drawMember(painter, member, frame);
    });
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "images";
        bool saved = writePicture(folder / "city-male-opponent-walk-v1.png", walkSheet(armedMan()));
        saved &= writePicture(folder / "city-female-opponent-walk-v1.png", walkSheet(armedWoman()));
        saved &= writePicture(folder / "city-young-walk-v1.png", walkSheet(youngPerson()));
        saved &= writePicture(folder / "city-senior-dog-walk-v1.png", framesSheet(wideSlotWidth, drawSeniorWithDog));
        saved &= writePicture(folder / "city-family-walk-v1.png", framesSheet(wideSlotWidth, drawFamily));
        saved &= writePicture(folder / "city-office-walk-v1.png", walkSheet(officeWorker()));
        saved &= writePicture(folder / "city-backpack-walk-v1.png", walkSheet(backpacker()));
        saved &= writePicture(folder / "city-couple-walk-v1.png",
                              groupSheet({{coupleWoman(), wideSlotWidth / 2 + 60, 8}, {coupleMan(), wideSlotWidth / 2 - 62}}));
        return saved;
    });
}
