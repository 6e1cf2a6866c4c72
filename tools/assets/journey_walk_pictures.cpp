// Writes the journeys' walk sheets of images/: towards the camera the two armed
// opponents, three port workers in high-visibility vests and hard hats and two
// women in evening clothes; in profile, walking to the right, a worker, a
// passer-by and two armed threats. 16 frames each on a 4 × 4 transparent sheet
// of 256 × 512 slots, drawn by the walk-figure rig.

#include "tools/assets/walk_profile_rig.h"

namespace {

using namespace tarvona::assets;

const QColor hiVis(0xC6, 0xDC, 0x2E);

// A man in a black hooded jacket and dark trousers, a pistol held in both hands.
WalkFigure opponentMale() {
    WalkFigure man;
    man.shoulders = 51;
    man.hips = 34;
    man.height = 444;
    man.jacket = QColor(0x26, 0x28, 0x2C);
    man.shirt = QColor(0x4A, 0x4E, 0x54);
    man.trousers = QColor(0x3C, 0x3E, 0x3A);
    man.shoes = QColor(0x1A, 0x18, 0x16);
    man.weapon = WalkWeapon::pistolTwoHands;
    return man;
}

// A woman in a brown leather jacket and black jeans, a pistol held in both
// hands (walking in profile, in her right hand alone).
WalkFigure opponentFemale() {
    WalkFigure woman;
    woman.shoulders = 43;
    woman.hips = 33;
    woman.height = 422;
    woman.hair = Hair::longBrown;
    woman.jacket = QColor(0x4C, 0x3A, 0x2C);
    woman.shirt = QColor(0x5E, 0x62, 0x66);
    woman.trousers = QColor(0x22, 0x24, 0x28);
    woman.shoes = QColor(0x1C, 0x1A, 0x18);
    woman.weapon = WalkWeapon::pistolTwoHands;
    return woman;
}

WalkFigure sideOpponentFemale() {
    WalkFigure woman = opponentFemale();
    woman.weapon = WalkWeapon::pistolLow;
    return woman;
}

// A worker: a navy work jacket and trousers under a vest, a hard hat.
WalkFigure worker(const QColor& helmet) {
    WalkFigure worker;
    worker.stern = false;
    worker.shoulders = 50;
    worker.hips = 34;
    worker.height = 440;
    worker.jacket = QColor(0x2E, 0x3A, 0x50);
    worker.shirt = QColor(0x6A, 0x74, 0x80);
    worker.trousers = QColor(0x34, 0x3C, 0x4C);
    worker.shoes = QColor(0x2A, 0x24, 0x1E);
    worker.vest = hiVis;
    worker.helmet = helmet;
    return worker;
}

// A builder: grey work clothes, the vest, a yellow hard hat and a tool bag.
WalkFigure builder() {
    WalkFigure builder = worker(QColor(0xE2, 0xC4, 0x2A));
    builder.shoulders = 53;
    builder.hips = 36;
    builder.height = 446;
    builder.jacket = QColor(0x5E, 0x60, 0x5E);
    builder.trousers = QColor(0x4E, 0x52, 0x56);
    builder.shoulderBag = true;
    builder.bag = QColor(0x3A, 0x3A, 0x36);
    return builder;
}

WalkFigure womanWorker() {
    WalkFigure woman = worker(QColor(0xEC, 0xEC, 0xE6));
    woman.shoulders = 43;
    woman.hips = 33;
    woman.height = 418;
    woman.hair = Hair::longBrown;
    return woman;
}

// A woman dressed for the evening: a long-sleeved dress of the given colour
// with a low neckline, dark tights, a small black bag on a strap.
WalkFigure eveningWoman(const QColor& dress) {
    WalkFigure woman;
    woman.stern = false;
    woman.shoulders = 41;
    woman.hips = 32;
    woman.height = 420;
    woman.hair = Hair::longBrown;
    woman.jacket = dress;
    woman.shirt = woman.skin;
    woman.skirt = dress;
    woman.trousers = QColor(0x2A, 0x26, 0x28);
    woman.shoes = QColor(0x16, 0x14, 0x14);
    woman.shoulderBag = true;
    woman.bag = QColor(0x1C, 0x1C, 0x20);
    return woman;
}

// A passer-by in profile: a man in a grey coat with a shoulder bag.
WalkFigure cityPasserBy() {
    WalkFigure man;
    man.stern = false;
    man.shoulders = 47;
    man.hips = 32;
    man.height = 440;
    man.jacket = QColor(0x6A, 0x6E, 0x72);
    man.shirt = QColor(0xD4, 0xD6, 0xD8);
    man.trousers = QColor(0x34, 0x3A, 0x46);
    man.shoulderBag = true;
    man.bag = QColor(0x54, 0x40, 0x30);
    return man;
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "images";
        bool saved = writePicture(folder / "journey-opponent-male-v1.png", walkSheet(opponentMale()));
        saved &= writePicture(folder / "journey-opponent-female-v2.png", walkSheet(opponentFemale()));
        saved &= writePicture(folder / "journey-port-worker-v1.png", walkSheet(worker(QColor(0xEC, 0xEC, 0xE6))));
        saved &= writePicture(folder / "journey-port-builder-v1.png", walkSheet(builder()));
        saved &= writePicture(folder / "journey-port-woman-worker-v1.png", walkSheet(womanWorker()));
        saved &= writePicture(folder / "journey-night-woman-blue-v2.png", walkSheet(eveningWoman(QColor(0x2E, 0x4A, 0x86))));
        // A muted wine: its lit side must stay clear of the laser's red.
        saved &= writePicture(folder / "journey-night-woman-red-v1.png", walkSheet(eveningWoman(QColor(0x5E, 0x38, 0x46))));
        saved &= writePicture(folder / "event-worker-side-v1.png", profileWalkSheet(worker(QColor(0xE2, 0xC4, 0x2A))));
        saved &= writePicture(folder / "event-city-side-v1.png", profileWalkSheet(cityPasserBy()));
        saved &= writePicture(folder / "event-threat-side-v1.png", profileWalkSheet(opponentMale(), 28));
        saved &= writePicture(folder / "event-threat-woman-side-v1.png", profileWalkSheet(sideOpponentFemale(), 16));
        return saved;
    });
}
