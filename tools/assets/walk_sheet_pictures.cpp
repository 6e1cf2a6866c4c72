// Writes the walk sheets of images/: the armed man and the armed woman walking
// towards the camera, 16 frames each on a 4 × 4 transparent sheet of 256 × 512
// slots, drawn by the walk-figure rig.

#include "tools/assets/walk_figure_rig.h"

namespace {

using namespace tarvona::assets;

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

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "images";
        bool saved = writePicture(folder / "city-male-opponent-walk-v1.png", walkSheet(armedMan()));
        saved &= writePicture(folder / "city-female-opponent-walk-v1.png", walkSheet(armedWoman()));
        return saved;
    });
}
