// Writes the parking scenarios' figures of images/: the two passers-by walking
// to the right in profile (a man and a woman, 16 frames each on a 4 × 4
// transparent sheet of 256 × 512 slots) and the opponent, standing towards the
// camera with a pistol in both hands, his soles on the picture's bottom edge.

#include "tools/assets/walk_profile_rig.h"

namespace {

using namespace tarvona::assets;

// A man in a dark blue overcoat with a leather shoulder bag.
WalkFigure passerByMan() {
    WalkFigure man;
    man.stern = false;
    man.shoulders = 48;
    man.hips = 33;
    man.height = 442;
    man.jacket = QColor(0x2C, 0x36, 0x4A);
    man.shirt = QColor(0xC8, 0xCC, 0xD2);
    man.trousers = QColor(0x3A, 0x3C, 0x42);
    man.shoulderBag = true;
    man.bag = QColor(0x5C, 0x44, 0x30);
    return man;
}

// A woman in a beige trench coat over a dark skirt, a bag on her shoulder.
WalkFigure passerByWoman() {
    WalkFigure woman;
    woman.stern = false;
    woman.shoulders = 41;
    woman.hips = 32;
    woman.height = 418;
    woman.hair = Hair::longBrown;
    woman.jacket = QColor(0xB4, 0xA2, 0x80);
    woman.shirt = QColor(0xEE, 0xEA, 0xE2);
    woman.skirt = QColor(0x3C, 0x3A, 0x40);
    woman.trousers = QColor(0x4A, 0x40, 0x3C);
    woman.shoes = QColor(0x2A, 0x22, 0x1E);
    woman.shoulderBag = true;
    woman.bag = QColor(0x4A, 0x3A, 0x30);
    return woman;
}

// A broad man in a black hooded jacket and grey jeans, a pistol in both hands.
WalkFigure opponent() {
    WalkFigure man;
    man.shoulders = 52;
    man.hips = 34;
    man.height = 440;
    man.jacket = QColor(0x24, 0x26, 0x2A);
    man.shirt = QColor(0x50, 0x54, 0x5A);
    man.trousers = QColor(0x4C, 0x50, 0x56);
    man.shoes = QColor(0x1A, 0x18, 0x16);
    man.weapon = WalkWeapon::pistolTwoHands;
    return man;
}

// The opponent standing still, feet together, in a box 200 × 456 rig pixels.
void drawStandingOpponent(QPainter& painter) {
    drawWalkFigure(painter, opponent(), walk_rig::Gait{0, 0, {0, 0}, {0, 0}}, QPointF(100, 456));
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "images";
        bool saved = writePicture(folder / "parking-walk-16-v2.png", profileWalkSheet(passerByMan()));
        saved &= writePicture(folder / "parking-walk-woman-16-v2.png", profileWalkSheet(passerByWoman()));
        saved &= savePicture(folder / "parking-opponent-v1.png", {200, 456}, 2, drawStandingOpponent);
        return saved;
    });
}
