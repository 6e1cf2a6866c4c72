// Writes the backdrops of the challenges into images/, opaque:
//   challenge-field-v1.png    the field course, a panorama 3840 × 1080: one long
//                             berm over a grass floor whose ground line lies at
//                             0.784 of the height, with three bays along it
//                             (a steel backstop at the left end, a timber wall in
//                             the middle, the open berm at the right end) that
//                             the scene shows one after another
//   challenge-cascade-v1.png  a covered steel bay, 1920 × 1080: a plated
//                             backstop down to 0.75 of the height, plain steel
//                             where the plate row's lamps sit, gravel in front
//   challenge-memory-v1.png   a dim indoor hall, 1920 × 1080: dark warm walls,
//                             a soft pool of light where the panel frame stands
//                             (its feet at 0.79 of the height)
// Every picture is seen from the shooter's place and keeps to broad tones; the
// challenge painters lay their stands, plates, panels and a darkening gradient
// over them. Nothing in them is strongly red, since the camera's detector looks
// for a red spot, and nothing is cyan in the hall, whose lit panels are.

#include <cmath>

#include "tools/assets/backdrop_drawing.h"

namespace {

using namespace tarvona::assets;

constexpr double W = backdropWidth;
constexpr double H = backdropHeight;

// ---- Field course ------------------------------------------------------------------

// The panorama is twice the width of a backdrop. The scene shows a window of it
// 0.9 of its height tall from 0.1 down, at the left end, the middle and the right
// end; in that window the stands' feet are at 0.76 of its height.
constexpr double panoramaWidth = 2 * W;
constexpr double groundLine = 0.1 * H + 0.76 * 0.9 * H;

// A few taller trees behind the berm where two bays meet: round crowns over the
// woods, drawn first so that the woods hide their lower parts.
void seamTrees(QPainter& p, double x, double crest, std::uint32_t seed) {
    Scatter random(seed);
    for (int i = 0; i < 3; ++i) {
        bush(p, QPointF(x + random.between(-110, 110), crest - random.between(70, 150)), random.between(110, 150), summerLeaves.darker(106), random);
    }
}

// A wall of railway sleepers laid one on another between steel posts, standing
// on the floor in front of the berm.
void sleeperWall(QPainter& p, const QRectF& wall) {
    castShadow(p, QPointF(wall.center().x(), wall.bottom() + 6), wall.width() * 0.55, 20, 70);
    planks(p, wall, QColor(0x4E, 0x46, 0x3C), 11, false, 4101);
    p.fillRect(wall, vertical(wall.top(), wall.bottom(), {{0, QColor(255, 248, 232, 26)}, {0.5, QColor(0, 0, 0, 0)}, {1, QColor(0, 0, 0, 50)}}));
    for (int post = 0; post <= 6; ++post) {
        const double x = lerp(wall.left(), wall.right(), post / 6.0);
        p.fillRect(QRectF(x - 9, wall.top() - 14, 18, wall.height() + 14),
                   vertical(wall.top(), wall.bottom(), {{0, QColor(0x5A, 0x60, 0x66)}, {1, QColor(0x34, 0x38, 0x3C)}}));
        line(p, QPointF(x - 9, wall.top() - 14), QPointF(x - 9, wall.bottom()), QColor(0x86, 0x8C, 0x92), 2);
    }
}

// The floor of the course: mown grass with a trodden path running along it, on
// which the shooter walks from bay to bay.
void courseFloor(QPainter& p) {
    const QRectF floor(0, groundLine - 12, panoramaWidth, H - groundLine + 12);
    verticalFill(p, floor, {{0, QColor(0x6E, 0x80, 0x46)}, {1, QColor(0x44, 0x5C, 0x2C)}});
    mottle(p, floor, QColor(0x2E, 0x44, 0x1C, 44), 90, 140, 4201, 2, 0.25);
    mottle(p, floor, QColor(0xC8, 0xD8, 0x90, 26), 60, 120, 4202, 2, 0.25);
    // The damp shade along the foot of the berm.
    p.fillRect(QRectF(0, groundLine - 12, panoramaWidth, 26),
               vertical(groundLine - 12, groundLine + 14, {{0, QColor(0x20, 0x26, 0x14, 70)}, {1, QColor(0x20, 0x26, 0x14, 0)}}));
    // The path: bare earth with worn edges, gently wavering along the course.
    Scatter random(4203);
    QPainterPath path;
    const auto edge = [&](double x, double base) { return base + 10 * std::sin(x / 420 + 0.7) + 6 * std::sin(x / 170); };
    path.moveTo(-20, edge(-20, 0.905 * H));
    for (double x = -20; x <= panoramaWidth + 20; x += 30) path.lineTo(x, edge(x, 0.905 * H));
    for (double x = panoramaWidth + 20; x >= -20; x -= 30) path.lineTo(x, edge(x + 900, 0.975 * H));
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(0.89 * H, 0.99 * H, {{0, QColor(0x9A, 0x8A, 0x66)}, {1, QColor(0x7C, 0x6C, 0x4C)}}));
    p.drawPath(path);
    p.save();
    p.setClipPath(path);
    mottle(p, QRectF(0, 0.89 * H, panoramaWidth, 0.1 * H), QColor(0x5A, 0x6E, 0x34, 60), 50, 90, 4204, 0, 0.3);
    mottle(p, QRectF(0, 0.89 * H, panoramaWidth, 0.1 * H), QColor(0xE8, 0xDC, 0xB8, 36), 40, 110, 4205, 0, 0.3);
    p.restore();
    grassBlades(p, groundLine, H, 7000, 30, QColor(0x2E, 0x46, 0x1C, 160), QColor(0x9C, 0xB4, 0x60, 130), 4206, 0, panoramaWidth);
}

void fieldCourse(QPainter& p) {
    const double crest = 0.37 * H, foot = groundLine - 10;
    cloudySky(p, crest + 10, 4001, 12, QColor(0x3E, 0x76, 0xBA), QColor(0xCC, 0xDC, 0xE8), panoramaWidth);
    // Where the bays meet (between the stations' windows), taller trees behind.
    seamTrees(p, 1375, crest, 4003);
    seamTrees(p, 2400, crest, 4004);
    woodland(p, 0, panoramaWidth, crest + 10, 170, summerLeaves, 4002, 75);
    backBerm(p, crest, foot, sandEarth, bermGrass, 4005, panoramaWidth);
    glow(p, QPointF(panoramaWidth * 0.3, crest + 140), panoramaWidth * 0.45, 240, QColor(0xFF, 0xF2, 0xD0, 30));
    courseFloor(p);
    // The first bay: a backstop of bolted steel sheets for the plates.
    const QRectF steelWall(380, 0.42 * H, 950, foot - 0.42 * H);
    castShadow(p, QPointF(steelWall.center().x(), foot + 6), steelWall.width() * 0.55, 20, 70);
    steelBackstop(p, steelWall, 4, 3, QColor(0x58, 0x5E, 0x64), 4007);
    glow(p, QPointF(steelWall.left() + steelWall.width() * 0.35, steelWall.top() + 60), steelWall.width() * 0.5, 180, QColor(0xFF, 0xF2, 0xD8, 26));
    // The second bay: a timber wall behind the paper targets.
    sleeperWall(p, QRectF(1420, 0.43 * H, 970, foot - 0.43 * H));
    // The third bay is the open berm itself, where the plates run on their rail;
    // a timber baulk along its foot holds the sand back.
    const QRectF baulk(2440, foot - 26, 1180, 30);
    castShadow(p, QPointF(baulk.center().x(), baulk.bottom() + 4), baulk.width() * 0.52, 10, 60);
    p.fillRect(baulk, vertical(baulk.top(), baulk.bottom(), {{0, QColor(0x8A, 0x76, 0x58)}, {0.25, QColor(0x6A, 0x58, 0x40)}, {1, QColor(0x46, 0x3A, 0x2A)}}));
    for (double x = baulk.left() + 190; x < baulk.right(); x += 200) line(p, QPointF(x, baulk.top()), QPointF(x, baulk.bottom()), QColor(0x3A, 0x30, 0x22), 2);
    // Pines at both ends of the course.
    Scatter random(4008);
    for (const double x : {60.0, 150.0, panoramaWidth - 150, panoramaWidth - 50}) {
        castShadow(p, QPointF(x + 60, 0.93 * H), 120, 16, 70);
        pine(p, QPointF(x, 0.93 * H + random.between(-10, 10)), random.between(820, 960), summerLeaves.darker(110), QColor(0x5A, 0x48, 0x38), random);
    }
}

// ---- Steel cascade ------------------------------------------------------------------

// A covered steel bay in daylight: the roof over the shooter, plated side walls,
// a plated backstop whose foot is at 0.75 of the height, and a strip of sky and
// trees between the roof and the backstop.
void cascadeBay(QPainter& p) {
    const QRectF back(0.06 * W, 0.12 * H, 0.88 * W, 0.63 * H);
    const Space bay(QRectF(-0.25 * W, -0.3 * H, 1.5 * W, 1.5 * H), back, 4);
    const QColor steel(0x56, 0x60, 0x6A);
    bay.paintShell(p, vertical(0, back.top(), {{0, QColor(0x1E, 0x22, 0x26)}, {1, QColor(0x34, 0x38, 0x3C)}}),
                   vertical(0, H, {{0, QColor(0x4A, 0x50, 0x56)}, {1, QColor(0x38, 0x3C, 0x42)}}),
                   vertical(0, H, {{0, QColor(0x5E, 0x64, 0x6A)}, {1, QColor(0x46, 0x4A, 0x50)}}), QColor(0x8E, 0x88, 0x7A),
                   QColor(0x9C, 0xB8, 0xD2));
    // The open strip above the backstop: sky and the trees behind the bay.
    const double wallTop = 0.21 * H;
    p.save();
    p.setClipRect(back);
    verticalFill(p, QRectF(back.left(), back.top(), back.width(), wallTop - back.top()), {{0, QColor(0x86, 0xA8, 0xCA)}, {1, QColor(0xC8, 0xD6, 0xE0)}});
    woodland(p, back.left(), back.right(), wallTop, 70, summerLeaves, 4301, 40);
    p.restore();
    // Plated side walls, the near panels darker.
    for (const bool right : {false, true}) {
        for (int panel = 0; panel < 4; ++panel) {
            const double d0 = panel / 4.0, d1 = (panel + 1) / 4.0;
            const QColor tone = (right ? steel.lighter(112) : steel.darker(118)).darker(100 + 8 * (3 - panel));
            fillPolygon(p, bay.wallPatch(right, 0.0, 1.0, d0, d1), tone);
            line(p, bay.wall(right, 0.0, d1), bay.wall(right, 1.0, d1), QColor(0x22, 0x26, 0x2A), std::max(2.0, 8 * bay.frame(d1).width() / W));
        }
    }
    // The backstop: four courses of plates, plain steel in the lowest one where
    // the lamps of the plate row sit.
    const QRectF wall(back.left(), wallTop, back.width(), back.bottom() - wallTop);
    steelBackstop(p, wall, 4, 4, steel, 4302);
    glow(p, QPointF(W * 0.42, wallTop + 90), W * 0.42, 200, QColor(0xFF, 0xF4, 0xE0, 24));
    // The roof: purlins across, trusses along the side walls, a few floodlamps.
    ceilingBaffles(p, bay, 0.0, 0.95, 6, QColor(0x2A, 0x2E, 0x32), 0.02);
    for (const double across : {0.0, 1.0}) {
        line(p, bay.ceiling(across, 0.0), bay.ceiling(across, 1.0), QColor(0x46, 0x4C, 0x52), 14);
    }
    ceilingLights(p, bay, 0.55, 3, QColor(0xE8, 0xEC, 0xF0), 0.12);
    // Gravel from the backstop's foot to the firing line.
    const QPolygonF floor = bay.floorPatch(0, 1, 0, 1);
    gravel(p, floor, QColor(0x94, 0x90, 0x86), 4303, 1600);
    p.fillRect(QRectF(back.left(), back.bottom(), back.width(), 18),
               vertical(back.bottom(), back.bottom() + 18, {{0, QColor(0, 0, 0, 80)}, {1, QColor(0, 0, 0, 0)}}));
    // The firing line: a timber beam lying across the gravel.
    const double beamTop = 0.93 * H;
    castShadow(p, QPointF(W / 2, beamTop + 34), W * 0.6, 18, 70);
    p.fillRect(QRectF(0, beamTop, W, 30), vertical(beamTop, beamTop + 30, {{0, QColor(0x9C, 0x84, 0x60)}, {0.3, QColor(0x7E, 0x68, 0x4A)}, {1, QColor(0x54, 0x44, 0x30)}}));
}

// ---- Memory hall -------------------------------------------------------------------

// A dim indoor hall: dark ceiling with a few low downlights, dark acoustic
// walls, a smooth concrete floor, and a warm pool of light on the back wall and
// the floor where the panel frame stands.
void memoryHall(QPainter& p) {
    const QRectF back(0.1 * W, 0.16 * H, 0.8 * W, 0.55 * H);
    const Space hall(QRectF(-0.3 * W, -0.35 * H, 1.6 * W, 1.65 * H), back, 5);
    hall.paintShell(p, vertical(0, back.top(), {{0, QColor(0x0C, 0x0D, 0x0E)}, {1, QColor(0x16, 0x17, 0x18)}}),
                    vertical(0, H, {{0, QColor(0x22, 0x21, 0x20)}, {1, QColor(0x16, 0x16, 0x16)}}),
                    vertical(0, H, {{0, QColor(0x26, 0x25, 0x24)}, {1, QColor(0x1A, 0x1A, 0x1A)}}),
                    vertical(back.bottom(), H, {{0, QColor(0x30, 0x2E, 0x2C)}, {1, QColor(0x18, 0x18, 0x18)}}),
                    vertical(back.top(), back.bottom(), {{0, QColor(0x22, 0x21, 0x20)}, {1, QColor(0x2C, 0x2A, 0x28)}}));
    wallPanels(p, hall, 0.0, 1.0, 7, 0.08, 0.92, QColor(0x24, 0x23, 0x22), QColor(0x10, 0x10, 0x10));
    // Upright acoustic panels on the back wall.
    for (int i = 0; i < 10; ++i) {
        const QRectF panel(back.left() + back.width() * i / 10 + 6, back.top() + 0.05 * H, back.width() / 10 - 12, back.height() - 0.11 * H);
        p.fillRect(panel, vertical(panel.top(), panel.bottom(), {{0, QColor(0x28, 0x27, 0x26)}, {1, QColor(0x30, 0x2E, 0x2C)}}));
    }
    // The skirting along the foot of the back wall.
    p.fillRect(QRectF(back.left(), back.bottom() - 0.03 * H, back.width(), 0.03 * H), QColor(0x1C, 0x1C, 0x1C));
    ceilingBaffles(p, hall, 0.05, 0.9, 7, QColor(0x16, 0x17, 0x18), 0.03);
    // Small warm downlights, and the pools they leave on the walls.
    for (const double depth : {0.25, 0.6, 0.9}) {
        for (const double across : {0.2, 0.5, 0.8}) {
            const QPointF lamp = hall.ceiling(across, depth);
            const double size = 24 * hall.frame(depth).width() / W;
            glow(p, lamp + QPointF(0, size), size * 4, size * 1.4, QColor(0xFF, 0xE2, 0xB0, 60));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xF6, 0xE6, 0xC8));
            p.drawEllipse(lamp + QPointF(0, size * 0.5), size, size * 0.35);
        }
    }
    // The downlights nearest the back wall wash it in soft scallops.
    for (const double across : {0.2, 0.5, 0.8}) {
        const QPointF top = hall.ceiling(across, 0.95);
        glow(p, QPointF(top.x(), back.top() + 0.12 * H), 0.07 * W, 0.14 * H, QColor(0xFF, 0xE2, 0xB4, 26));
    }
    // The light falling on the frame: a wash on the back wall and a pool on the floor.
    glow(p, QPointF(W / 2, 0.52 * H), 0.36 * W, 0.24 * H, QColor(0xFF, 0xE6, 0xC0, 34));
    glow(p, QPointF(W / 2, 0.8 * H), 0.4 * W, 0.08 * H, QColor(0xFF, 0xE6, 0xC0, 40));
    glow(p, QPointF(W / 2, 0.8 * H), 0.22 * W, 0.04 * H, QColor(0xFF, 0xEC, 0xD0, 30));
    // Faint reflections of the lamps in the smooth floor.
    for (const double across : {0.2, 0.5, 0.8}) glow(p, hall.floor(across, 0.6), 90, 10, QColor(0xFF, 0xE6, 0xC0, 22));
    mottle(p, QRectF(0, back.bottom(), W, H - back.bottom()), QColor(0, 0, 0, 30), 30, 120, 4401, 2, 0.25);
    // The firing line, a dull yellow stripe, and the edge of the shooter's table.
    floorLine(p, hall, 0.1, 0.012, QColor(0x9C, 0x8C, 0x3C, 170));
    p.fillRect(QRectF(0, 0.95 * H, W, 0.05 * H), vertical(0.95 * H, H, {{0, QColor(0x3A, 0x34, 0x2C)}, {0.1, QColor(0x2A, 0x26, 0x20)}, {1, QColor(0x1A, 0x18, 0x14)}}));
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path images = assets / "images";
        const bool panorama = saveOpaquePicture(images / "challenge-field-v1.png", QSize(int(panoramaWidth), int(H)), fieldCourse);
        return saveBackdrops(images, {
                   {"challenge-cascade-v1.png", cascadeBay},
                   {"challenge-memory-v1.png", memoryHall},
               }) &&
               panorama;
    });
}
