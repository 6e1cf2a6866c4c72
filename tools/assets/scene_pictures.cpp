// Writes the backdrops of the scenario scenes into images/, each 1920 × 1080 and
// opaque, and the clay machine cut out:
//   indoor-training-bay-v1.png      an indoor range bay (precision lab, dynamic sport)
//   fbi-qualification-range-v1.png  a pistol qualification range
//   rotor-outdoor-range-v1.png      an outdoor steel range under trees (rotor challenge)
//   clay-range-meadow-v1.png        a wide meadow under a big sky (clay range)
//   clay-launcher-v2.png            the clay-throwing machine, 560 × 400, transparent
//                                   around it; its arm lets go at 22 % across and down
//   sport-texas-v1.png              a sunny steel bay (Texas star)
//   sport-pendulum-v1.png           a steel bay with a plated backstop (popper and pendulum)
//   sport-sporting-v1.png           a lake with a mown bank (sporting clays)
//   sport-mechanical-v1.png         an indoor mechanical shooting gallery
//   sport-duel-v1.png               two steel lanes side by side with a score board between
// Every picture is seen from the shooter's place. Where the scenes put targets
// the picture gives a calm backstop (berm, wall, sky); nothing in them is strongly
// red, since the camera's detector looks for a red spot. The painters lay gradients,
// a colour filter and targets over them, so the pictures keep to broad tones.

#include <QFont>
#include <cmath>
#include <functional>
#include <tuple>

#include "tools/assets/backdrop_drawing.h"

namespace {

using namespace tarvona::assets;

constexpr double W = backdropWidth;
constexpr double H = backdropHeight;

const QColor rangeGravel(0x9C, 0x94, 0x84);

// ---- Outdoor bays --------------------------------------------------------------

// A side berm of a bay seen from inside: from the top corner of the picture down
// to the floor, its inner face reaching `reach` pixels in from the edge at the
// back berm's foot. The left one faces away from the sun.
void sideBerm(QPainter& p, bool right, double crest, double foot, double reach, const QColor& earth, std::uint32_t seed) {
    const auto x = [&](double inward) { return right ? W - inward : inward; };
    const QPointF high(x(-10), crest - 200), low(x(reach * 0.8), crest - 6);
    const QPolygonF face({high, low, QPointF(x(reach), foot), QPointF(x(reach * 0.3), foot + (H - foot) * 0.55),
                          QPointF(x(-10), foot + (H - foot) * 0.8)});
    castShadow(p, QPointF(x(reach * 0.6), foot + (H - foot) * 0.3), reach * 0.8, (H - foot) * 0.25, right ? 30 : 60);
    const QColor tone = right ? earth.lighter(106) : earth.darker(126);
    QLinearGradient shade(x(0), crest, x(reach), foot);
    shade.setColorAt(0, tone.lighter(108));
    shade.setColorAt(1, tone.darker(110));
    fillPolygon(p, face, shade);
    p.save();
    QPainterPath clip;
    clip.addPolygon(face);
    p.setClipPath(clip);
    mottle(p, face.boundingRect(), QColor(0x30, 0x24, 0x18, 28), 20, 130, seed, 0, 0.5);
    mottle(p, face.boundingRect(), QColor(0x5A, 0x70, 0x36, 40), 10, 80, seed + 1, 0, 0.4);
    p.restore();
    Scatter random(seed + 2);
    const auto along = [&](double at) {
        const double t = (at - high.x()) / (low.x() - high.x());
        return lerp(high.y(), low.y(), std::clamp(t, 0.0, 1.0));
    };
    grassCrest(p, std::min(high.x(), low.x()), std::max(high.x(), low.x()), along, bermGrass.darker(right ? 100 : 115), random);
}

struct Bay {
    double crest;   // top edge of the back berm
    double foot;    // where the back berm meets the floor
    double reach;   // how far the side berms reach in at the back
    std::uint32_t seed;
    // The floor between the berms; gravel when not given.
    std::function<void(QPainter&)> floor = {};
};

// A steel bay in summer daylight: sky, trees behind the back berm, the floor
// running to the shooter and the side berms.
void outdoorBay(QPainter& p, const Bay& bay) {
    cloudySky(p, bay.crest + 10, bay.seed, 7);
    woodland(p, 0, W, bay.crest + 10, 150, summerLeaves, bay.seed + 1, 70);
    backBerm(p, bay.crest, bay.foot, sandEarth, bermGrass, bay.seed + 2);
    // Sunlight on the back berm from the upper left.
    glow(p, QPointF(W * 0.35, bay.crest + (bay.foot - bay.crest) * 0.3), W * 0.5, (bay.foot - bay.crest) * 0.6,
         QColor(0xFF, 0xF2, 0xD0, 34));
    if (bay.floor) {
        bay.floor(p);
    } else {
        gravel(p, QPolygonF({QPointF(-10, bay.foot), QPointF(W + 10, bay.foot), QPointF(W + 10, H), QPointF(-10, H)}), rangeGravel,
               bay.seed + 3, 1500);
    }
    sideBerm(p, false, bay.crest, bay.foot, bay.reach, sandEarth, bay.seed + 4);
    sideBerm(p, true, bay.crest, bay.foot, bay.reach, sandEarth, bay.seed + 5);
}

// Where the inner face of a side berm of the bay meets the floor at height y,
// in pixels from the picture's edge.
double bayEdge(const Bay& bay, double y) {
    const double bend = bay.foot + (H - bay.foot) * 0.55;
    if (y < bend) return lerp(bay.reach, bay.reach * 0.3, (y - bay.foot) / (bend - bay.foot));
    return lerp(bay.reach * 0.3, -10, (y - bend) / (bay.foot + (H - bay.foot) * 0.8 - bend));
}

// A shooting box: a square of boards on the floor in front of the shooter.
void shootingBox(QPainter& p, double nearY, double farY, double nearHalf, double farHalf, const QColor& wood) {
    const double cx = W / 2;
    const double board = 18;
    const QColor top = wood.lighter(115), side = wood.darker(135);
    fillPolygon(p, QPolygonF({QPointF(cx - farHalf, farY), QPointF(cx + farHalf, farY), QPointF(cx + farHalf, farY + board * 0.6),
                              QPointF(cx - farHalf, farY + board * 0.6)}), top);
    for (double s : {-1.0, 1.0}) {
        fillPolygon(p, QPolygonF({QPointF(cx + s * farHalf, farY), QPointF(cx + s * (farHalf - board * 0.6), farY),
                                  QPointF(cx + s * (nearHalf - board * 1.4), nearY), QPointF(cx + s * nearHalf, nearY)}), top);
    }
    fillPolygon(p, QPolygonF({QPointF(cx - nearHalf, nearY - board), QPointF(cx + nearHalf, nearY - board), QPointF(cx + nearHalf, nearY),
                              QPointF(cx - nearHalf, nearY)}), top);
    p.fillRect(QRectF(cx - nearHalf, nearY, 2 * nearHalf, board * 0.9), side);
    castShadow(p, QPointF(cx, nearY + board), nearHalf, board, 60);
}

// A steel drum standing on the floor.
void drum(QPainter& p, QPointF base, double height, const QColor& paint) {
    castShadow(p, base + QPointF(height * 0.25, 0), height * 0.5, height * 0.08, 80);
    barrel(p, base, height, paint);
}

void texasBay(QPainter& p) {
    outdoorBay(p, {0.26 * H, 0.74 * H, 250, 100});
    shootingBox(p, H - 14, 0.9 * H, 330, 260, QColor(0x9C, 0x7E, 0x58));
    drum(p, QPointF(0.86 * W, 0.86 * H), 150, QColor(0x2E, 0x5A, 0x8A));
    drum(p, QPointF(0.93 * W, 0.9 * H), 170, QColor(0x2E, 0x5A, 0x8A));
    drum(p, QPointF(0.12 * W, 0.83 * H), 120, QColor(0x5A, 0x66, 0x70));
}

// Popper and pendulum: a backstop of bolted steel sheets in front of the berm.
void pendulumBay(QPainter& p) {
    const double wallTop = 0.27 * H, foot = 0.76 * H;
    outdoorBay(p, {0.2 * H, foot, 180, 200});
    const QRectF wall(0.06 * W, wallTop, 0.88 * W, foot - wallTop);
    castShadow(p, QPointF(wall.center().x(), foot + 6), wall.width() * 0.55, 22, 70);
    steelBackstop(p, wall, 4, 3, QColor(0x58, 0x5E, 0x64), 206);
    glow(p, QPointF(W * 0.35, wallTop + 80), W * 0.45, 220, QColor(0xFF, 0xF2, 0xD8, 26));
    drum(p, QPointF(0.9 * W, 0.88 * H), 160, QColor(0x3A, 0x4A, 0x3A));
}

// The duel: one berm behind two lanes, split by a timber divide with the score
// board standing on it.
void duelBay(QPainter& p) {
    const double foot = 0.76 * H;
    outdoorBay(p, {0.24 * H, foot, 150, 300});
    const double cx = 0.49 * W;
    const QColor timber(0x6A, 0x54, 0x3A);
    // The low divide running from the berm to the firing line.
    fillPolygon(p, QPolygonF({QPointF(cx - 10, foot + 2), QPointF(cx + 10, foot + 2), QPointF(cx + 70, H), QPointF(cx - 70, H)}),
                vertical(foot + 2, H, {{0, timber.lighter(110)}, {1, timber.darker(130)}}));
    for (int i = 1; i < 10; ++i) {
        const double t = std::pow(i / 10.0, 1.6);
        const double y = lerp(foot + 2, H, t), half = lerp(10, 70, t);
        line(p, QPointF(cx - half, y), QPointF(cx + half, y), timber.darker(150), 1 + 3 * t);
    }
    fillPolygon(p, QPolygonF({QPointF(cx + 10, foot + 2), QPointF(cx + 70, H), QPointF(cx + 90, H), QPointF(cx + 14, foot + 4)}),
                QColor(0, 0, 0, 60));
    // Painted lane edges on the gravel.
    for (const double x : {0.1 * W, 0.88 * W}) {
        fillPolygon(p, QPolygonF({QPointF(x - 3, foot + 4), QPointF(x + 3, foot + 4), QPointF(lerp(x, x < cx ? -200 : W + 200, 1) + 12, H),
                                  QPointF(lerp(x, x < cx ? -200 : W + 200, 1) - 12, H)}), QColor(0xE8, 0xE4, 0xD6, 150));
    }
    // The score board: a dark panel in a timber frame on two posts.
    const QRectF board(cx - 0.055 * W, 0.355 * H, 0.11 * W, 0.13 * H);
    for (const double x : {board.left() + 24, board.right() - 24}) {
        castShadow(p, QPointF(x + 10, foot + 4), 30, 7, 80);
        p.fillRect(QRectF(x - 8, board.bottom(), 16, foot + 4 - board.bottom()), vertical(board.bottom(), foot, {{0, timber.darker(110)}, {1, timber.darker(140)}}));
    }
    castShadow(p, board.center() + QPointF(14, 18), board.width() * 0.6, board.height() * 0.6, 70);
    p.fillRect(board.adjusted(-10, -10, 10, 10), shaded(timber, board.topLeft(), board.bottomRight(), 118, 135));
    p.fillRect(board, vertical(board.top(), board.bottom(), {{0, QColor(0x26, 0x2C, 0x30)}, {1, QColor(0x16, 0x1A, 0x1E)}}));
    p.fillRect(QRectF(board.left(), board.top(), board.width(), 4), QColor(0x3E, 0x46, 0x4C));
}

// The rotor's range: open sky over the middle, the berm behind the rotor and
// two trees close by whose crowns fill the upper corners.
void rotorRange(QPainter& p) {
    const double crest = 0.37 * H, foot = 0.75 * H;
    cloudySky(p, crest + 10, 300, 6);
    woodland(p, 0, W, crest + 10, 90, summerLeaves.lighter(118), 301, 55);
    backBerm(p, crest, foot, sandEarth, bermGrass, 302);
    QPolygonF floor({QPointF(-10, foot), QPointF(W + 10, foot), QPointF(W + 10, H), QPointF(-10, H)});
    gravel(p, floor, QColor(0x94, 0x8E, 0x7C), 304, 1500);
    // Grass taking the floor back towards the sides, under the trees.
    for (const double x : {0.08 * W, 0.92 * W}) {
        glow(p, QPointF(x, 0.9 * H), 0.2 * W, 0.13 * H, QColor(0x56, 0x6E, 0x34, 170));
        glow(p, QPointF(x, 0.86 * H), 0.12 * W, 0.07 * H, QColor(0x6A, 0x82, 0x3E, 110));
    }
    sideBerm(p, false, crest, foot, 120, sandEarth, 307);
    sideBerm(p, true, crest, foot, 120, sandEarth, 308);
    // The two near trees: trunks at the edges, crowns above 0.29 of the height.
    castShadow(p, QPointF(0.07 * W, 0.95 * H), 140, 26, 90);
    castShadow(p, QPointF(0.95 * W, 0.93 * H), 130, 24, 90);
    trunk(p, QPointF(0.06 * W, 0.96 * H), QPointF(0.1 * W, 0.16 * H), 34);
    trunk(p, QPointF(0.95 * W, 0.94 * H), QPointF(0.9 * W, 0.14 * H), 30);
    leafCanopy(p, QPointF(0.1 * W, 0.16 * H), QRectF(-0.12 * W, -0.16 * H, 0.5 * W, 0.45 * H), summerLeaves, 309, 1300);
    leafCanopy(p, QPointF(0.9 * W, 0.14 * H), QRectF(0.66 * W, -0.16 * H, 0.46 * W, 0.44 * H), summerLeaves, 310, 1200);
    glow(p, QPointF(W * 0.5, crest + 120), W * 0.3, 160, QColor(0xFF, 0xF2, 0xD0, 30));
}

// ---- The qualification range -------------------------------------------------

// A pistol qualification range on a summer day: the berm close behind the
// board, a mown range with painted yard lines and their number boards at the
// left, the stands of the neighbouring lanes at the foot of the berm.
void qualificationRange(QPainter& p) {
    const double foot = 0.62 * H;
    const double lines[] = {0.655, 0.7, 0.77, 0.85, 0.96};
    const int yards[] = {25, 15, 7, 5, 3};
    Bay bay{0.2 * H, foot, 150, 400};
    bay.floor = [&](QPainter& p) {
        const QRectF field(0, foot, W, H - foot);
        verticalFill(p, field, {{0, QColor(0x7E, 0x90, 0x50)}, {1, QColor(0x4A, 0x66, 0x30)}});
        mottle(p, field, QColor(0x2E, 0x44, 0x1C, 40), 50, 120, 403, 2.5, 0.25);
        mottle(p, field, QColor(0xC8, 0xD8, 0x90, 26), 30, 110, 404, 2.5, 0.25);
        for (const double at : lines) {
            const double y = at * H;
            const double t = (y - foot) / (H - foot);
            p.fillRect(QRectF(0, y, W, 3 + 12 * t), QColor(0xEE, 0xEC, 0xE2, 190));
        }
        for (const double x : {0.16 * W, 0.32 * W, 0.68 * W, 0.84 * W}) {
            castShadow(p, QPointF(x + 14, foot + 18), 80, 8, 60);
            stand(p, QPointF(x, foot + 18), 120, QColor(0x8C, 0x74, 0x52));
        }
        grassBlades(p, 0.86 * H, H, 2200, 30, QColor(0x2E, 0x46, 0x1C, 170), QColor(0x9C, 0xB4, 0x60, 140), 405);
    };
    outdoorBay(p, bay);
    // The number board of each yard line, on a post beside the left berm.
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    for (int i = 0; i < 5; ++i) {
        const double y = lines[i] * H;
        const double t = (y - foot) / (H - foot);
        const double size = 36 + 120 * t;
        const QPointF base(std::max(bayEdge(bay, y), 0.0) + size * 0.75, y + 4 + 10 * t);
        castShadow(p, base + QPointF(size * 0.3, 0), size * 0.6, size * 0.08, 70);
        for (const double post : {-0.35, 0.35}) {
            p.fillRect(QRectF(base.x() + size * (post - 0.04), base.y() - size * 0.62, size * 0.08, size * 0.62), QColor(0x4A, 0x3E, 0x30));
        }
        const QRectF sign(base.x() - size * 0.5, base.y() - size * 0.72, size, size * 0.5);
        p.fillRect(sign, vertical(sign.top(), sign.bottom(), {{0, QColor(0xF2, 0xEE, 0xE2)}, {1, QColor(0xD8, 0xD2, 0xC4)}}));
        p.fillRect(QRectF(sign.left(), sign.bottom() - size * 0.05, sign.width(), size * 0.05), QColor(0x9A, 0x94, 0x86));
        font.setPixelSize(std::max(8, int(size * 0.38)));
        p.setFont(font);
        p.setPen(QColor(0x22, 0x26, 0x2A));
        p.drawText(sign, Qt::AlignCenter, QString::number(yards[i]));
    }
}

// ---- Indoor ranges ---------------------------------------------------------------

// An indoor bay in warm hall light: acoustic side walls, a black ceiling with
// baffles and lamp rows, a calm backstop of rubber blocks with the steel trap at
// its foot, target carrier rails overhead and a polished concrete floor.
void indoorBay(QPainter& p) {
    const QRectF back(0.1 * W, 0.17 * H, 0.8 * W, 0.62 * H);
    const Space s(QRectF(-0.45 * W, -0.55 * H, 1.9 * W, 1.75 * H), back, 5);
    s.paintShell(p, vertical(0, back.top(), {{0, QColor(0x14, 0x16, 0x18)}, {1, QColor(0x24, 0x26, 0x28)}}),
                 vertical(0, H, {{0, QColor(0x3C, 0x40, 0x44)}, {1, QColor(0x2A, 0x2C, 0x30)}}),
                 vertical(0, H, {{0, QColor(0x44, 0x48, 0x4C)}, {1, QColor(0x30, 0x32, 0x36)}}),
                 vertical(back.bottom(), H, {{0, QColor(0x66, 0x64, 0x60)}, {1, QColor(0x3A, 0x3A, 0x38)}}),
                 vertical(back.top(), back.bottom(), {{0, QColor(0x3C, 0x3C, 0x3A)}, {1, QColor(0x4A, 0x48, 0x44)}}));
    wallPanels(p, s, 0.0, 1, 6, 0.06, 0.94, QColor(0x4E, 0x54, 0x5A), QColor(0x22, 0x24, 0x26));
    // Rubber blocks of the backstop, each a shade of its own, in a faint grid,
    // with a wash of light from above.
    Scatter random(502);
    for (int column = 0; column < 12; ++column) {
        for (int row = 0; row < 6; ++row) {
            const double blockHeight = (back.height() - 0.08 * H) / 6;
            const QRectF block(back.left() + back.width() * column / 12, back.top() + blockHeight * row, back.width() / 12, blockHeight);
            p.fillRect(block, random.next() < 0.5 ? QColor(0, 0, 0, int(random.between(0, 14))) : QColor(255, 250, 240, int(random.between(0, 9))));
        }
    }
    for (int i = 1; i < 12; ++i) {
        const double x = back.left() + back.width() * i / 12;
        line(p, QPointF(x, back.top()), QPointF(x, back.bottom() - 0.08 * H), QColor(0x30, 0x30, 0x2E), 2);
    }
    for (int i = 1; i < 6; ++i) {
        const double y = back.top() + (back.height() - 0.08 * H) * i / 6;
        line(p, QPointF(back.left(), y), QPointF(back.right(), y), QColor(0x32, 0x32, 0x30), 2);
    }
    mottle(p, back, QColor(0x20, 0x20, 0x1E, 30), 26, 110, 500, 0, 0.7);
    glow(p, QPointF(W * 0.54, back.top() + 0.18 * H), 0.42 * W, 0.36 * H, QColor(0xFF, 0xE8, 0xC4, 46));
    // The steel trap at the foot: a sloped plate with a lit lip.
    const double trapTop = back.bottom() - 0.075 * H;
    p.fillRect(QRectF(back.left(), trapTop, back.width(), back.bottom() - trapTop),
               vertical(trapTop, back.bottom(), {{0, QColor(0x78, 0x7A, 0x7A)}, {0.12, QColor(0x50, 0x52, 0x54)}, {1, QColor(0x2A, 0x2C, 0x2E)}}));
    for (int i = 1; i < 10; ++i) {
        const double x = back.left() + back.width() * i / 10;
        line(p, QPointF(x, trapTop + 3), QPointF(x, back.bottom()), QColor(0x26, 0x28, 0x2A), 2);
    }
    line(p, QPointF(back.left(), trapTop + 1), QPointF(back.right(), trapTop + 1), QColor(0x9A, 0x9C, 0x9A), 3);
    // The top baffle of the backstop.
    p.fillRect(QRectF(back.left(), back.top(), back.width(), 0.03 * H), vertical(back.top(), back.top() + 0.03 * H, {{0, QColor(0x1C, 0x1E, 0x20)}, {1, QColor(0x30, 0x32, 0x34)}}));
    ceilingBaffles(p, s, 0.06, 0.85, 6, QColor(0x26, 0x28, 0x2C), 0.05);
    for (const double d : {0.15, 0.42, 0.72}) ceilingLights(p, s, d, 3, QColor(0xFA, 0xF2, 0xE0), 0.26);
    // Floor: lane lines, a yellow firing line, lamp reflections.
    laneLines(p, s, 4, 0.0, 1.0, QColor(0x8A, 0x86, 0x7E), 7);
    floorLine(p, s, 0.09, 0.015, QColor(0xC8, 0xA8, 0x3C));
    for (const double across : {0.3, 0.55, 0.8}) glow(p, s.floor(across, 0.55), 160, 18, QColor(0xFF, 0xF0, 0xD8, 40));
    glow(p, s.floor(0.5, 0.9), 0.35 * W, 30, QColor(0xFF, 0xE8, 0xC4, 40));
    mottle(p, QRectF(0, back.bottom(), W, H - back.bottom()), QColor(0x1A, 0x1A, 0x18, 30), 30, 120, 501, 2, 0.25);
    // The partitions of the shooting booths at both sides of the firing line.
    for (const bool right : {false, true}) {
        const auto x = [&](double inward) { return right ? W - inward : inward; };
        const QPolygonF panel({QPointF(x(-10), 0.5 * H), QPointF(x(0.07 * W), 0.56 * H), QPointF(x(0.07 * W), 0.93 * H), QPointF(x(-10), H + 10)});
        castShadow(p, QPointF(x(0.08 * W), 0.95 * H), 0.06 * W, 0.03 * H, 90);
        fillPolygon(p, panel, vertical(0.5 * H, H, {{0, QColor(0x5A, 0x60, 0x66)}, {1, QColor(0x3A, 0x3E, 0x44)}}));
        line(p, QPointF(x(0.07 * W), 0.56 * H), QPointF(x(0.07 * W), 0.93 * H), QColor(0x24, 0x26, 0x2A), 10);
        line(p, QPointF(x(-10), 0.5 * H), QPointF(x(0.07 * W), 0.56 * H), QColor(0x7A, 0x80, 0x86), 4);
    }
}

// A mechanical shooting gallery: a booth of dark timber with a valance of warm
// bulbs and side lamps, a back wall of painted boards over a steel trough, and
// the counter with its rifle rests in front.
void mechanicalGallery(QPainter& p) {
    const QColor wallPaint(0x3C, 0x5C, 0x58), timber(0x4A, 0x36, 0x26);
    const QRectF wall(0, 0.2 * H, W, 0.66 * H);
    planks(p, wall, wallPaint, 22, true, 600);
    p.fillRect(wall, vertical(wall.top(), wall.bottom(), {{0, QColor(0, 0, 0, 70)}, {0.4, QColor(0, 0, 0, 0)}, {1, QColor(0, 0, 0, 90)}}));
    // Pools of light from the bulbs above.
    for (int i = 0; i < 4; ++i) glow(p, QPointF(W * (0.2 + 0.2 * i), wall.top() + 0.16 * H), 0.16 * W, 0.3 * H, QColor(0xFF, 0xE6, 0xB0, 44));
    // A sloped steel trough under the rails, where knocked targets fall.
    p.fillRect(QRectF(0, 0.8 * H, W, 0.06 * H), vertical(0.8 * H, 0.86 * H, {{0, QColor(0x6A, 0x6E, 0x70)}, {0.2, QColor(0x4A, 0x4E, 0x52)}, {1, QColor(0x26, 0x28, 0x2A)}}));
    line(p, QPointF(0, 0.8 * H), QPointF(W, 0.8 * H), QColor(0xA8, 0xAC, 0xAE), 3);
    for (int i = 1; i < 12; ++i) line(p, QPointF(W * i / 12, 0.8 * H + 3), QPointF(W * i / 12, 0.86 * H), QColor(0x22, 0x24, 0x26), 2);
    // The ceiling and its valance with the bulbs.
    verticalFill(p, QRectF(0, 0, W, 0.14 * H), {{0, QColor(0x12, 0x10, 0x0E)}, {1, QColor(0x22, 0x1C, 0x16)}});
    const QRectF valance(0, 0.13 * H, W, 0.075 * H);
    p.fillRect(valance, vertical(valance.top(), valance.bottom(), {{0, timber.lighter(120)}, {0.5, timber}, {1, timber.darker(140)}}));
    line(p, valance.topLeft(), valance.topRight(), QColor(0xB8, 0x96, 0x50), 4);
    line(p, valance.bottomLeft(), valance.bottomRight(), QColor(0xB8, 0x96, 0x50), 4);
    for (int i = 0; i < 16; ++i) {
        const QPointF bulb(W * (i + 0.5) / 16, valance.center().y());
        glow(p, bulb, 46, 34, QColor(0xFF, 0xEC, 0xC0, 140));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xF6, 0xDE));
        p.drawEllipse(bulb, 8, 8);
    }
    // The booth's side walls of dark boards, running from the counter to the back.
    for (const bool right : {false, true}) {
        const auto x = [&](double inward) { return right ? W - inward : inward; };
        const QPolygonF side({QPointF(x(-10), valance.bottom() - 0.1 * H), QPointF(x(0.09 * W), valance.bottom()),
                              QPointF(x(0.09 * W), 0.86 * H), QPointF(x(-10), H)});
        fillPolygon(p, side, QColor(0x2E, 0x22, 0x18));
        for (int board = 1; board < 5; ++board) {
            const double at = 0.09 * W * board / 5;
            const double drop = 0.1 * H * (1 - board / 5.0);
            line(p, QPointF(x(at), valance.bottom() - drop), QPointF(x(at), lerp(H, 0.86 * H, board / 5.0)), QColor(0x1A, 0x12, 0x0C), 3);
        }
        fillPolygon(p, side, QColor(0, 0, 0, right ? 40 : 80));
        // A lamp on a bracket lighting the targets from the side.
        const QPointF lamp(x(0.06 * W), 0.3 * H);
        line(p, QPointF(x(0.0), 0.3 * H), lamp, QColor(0x6A, 0x5A, 0x40), 6);
        glow(p, lamp + QPointF(right ? -60 : 60, 60), 240, 200, QColor(0xFF, 0xE6, 0xB0, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xB8, 0x96, 0x50));
        p.drawEllipse(lamp, 18, 12);
        p.setBrush(QColor(0xFF, 0xF2, 0xD4));
        p.drawEllipse(lamp + QPointF(0, 6), 10, 6);
    }
    // The counter: a polished top with a brass rail and its front.
    const double counter = 0.87 * H;
    p.fillRect(QRectF(0, 0.86 * H, W, 0.02 * H), QColor(0, 0, 0, 120));
    fillPolygon(p, QPolygonF({QPointF(0, counter), QPointF(W, counter), QPointF(W, counter + 0.05 * H), QPointF(0, counter + 0.05 * H)}),
                vertical(counter, counter + 0.05 * H, {{0, QColor(0x8A, 0x62, 0x3C)}, {1, QColor(0x5A, 0x3C, 0x22)}}));
    glow(p, QPointF(W * 0.5, counter + 0.02 * H), 0.4 * W, 0.012 * H, QColor(0xFF, 0xE8, 0xC0, 70));
    line(p, QPointF(0, counter + 0.005 * H), QPointF(W, counter + 0.005 * H), QColor(0xC8, 0xA8, 0x60), 5);
    planks(p, QRectF(0, counter + 0.05 * H, W, H - counter - 0.05 * H), QColor(0x3A, 0x28, 0x1A), 24, true, 601);
    // Wooden rests for the rifles along the counter.
    for (int i = 0; i < 5; ++i) {
        const double x = W * (0.18 + 0.16 * i);
        castShadow(p, QPointF(x + 14, counter + 0.012 * H), 60, 8, 90);
        const QPolygonF rest({QPointF(x - 44, counter + 0.01 * H), QPointF(x - 34, counter - 0.035 * H), QPointF(x - 10, counter - 0.035 * H),
                              QPointF(x, counter - 0.015 * H), QPointF(x + 10, counter - 0.035 * H), QPointF(x + 34, counter - 0.035 * H),
                              QPointF(x + 44, counter + 0.01 * H)});
        fillPolygon(p, rest, vertical(counter - 0.035 * H, counter + 0.01 * H, {{0, QColor(0x9A, 0x70, 0x44)}, {1, QColor(0x5A, 0x3C, 0x22)}}));
        fillPolygon(p, QPolygonF({QPointF(x - 34, counter - 0.035 * H), QPointF(x - 10, counter - 0.035 * H), QPointF(x - 8, counter - 0.031 * H),
                                  QPointF(x - 33, counter - 0.031 * H)}), QColor(0x2A, 0x3A, 0x2E));
    }
}

// ---- Open country ---------------------------------------------------------------

// Distant hills in the haze along the horizon.
void farHills(QPainter& p, double horizon, double height, const QColor& haze, std::uint32_t seed) {
    Scatter random(seed);
    QPainterPath hills(QPointF(-20, horizon + 4));
    for (double x = -20; x < W + 20; x += 320) {
        hills.quadTo(QPointF(x + 160, horizon - height * random.between(0.4, 1.0)), QPointF(x + 320, horizon - height * random.between(0.1, 0.5)));
    }
    hills.lineTo(W + 20, horizon + 4);
    hills.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(horizon - height, horizon, {{0, haze}, {1, haze.darker(108)}}));
    p.drawPath(hills);
}

// The clay range: a low horizon under a big summer sky, hedges and woods far
// away, a wide meadow and a trodden patch where the machine stands.
void clayMeadow(QPainter& p) {
    const double horizon = 0.64 * H;
    cloudySky(p, horizon, 700, 9, QColor(0x36, 0x6E, 0xB6), QColor(0xD4, 0xE0, 0xE8));
    farHills(p, horizon, 46, QColor(0x98, 0xAE, 0xB4), 701);
    // Woods and copses along the horizon, hazy with distance.
    const QColor far(0x5E, 0x78, 0x60);
    woodland(p, -40, W * 0.3, horizon + 2, 62, far, 702, 30);
    woodland(p, W * 0.36, W * 0.47, horizon + 2, 34, far.lighter(106), 703, 22);
    woodland(p, W * 0.6, W + 40, horizon + 2, 50, far, 704, 28);
    // The meadow: far grass pale in the light, the near grass deeper.
    const QRectF meadow(0, horizon, W, H - horizon);
    verticalFill(p, meadow, {{0, QColor(0x8E, 0xA2, 0x58)}, {0.35, QColor(0x70, 0x8C, 0x40)}, {1, QColor(0x46, 0x62, 0x28)}});
    mottle(p, meadow, QColor(0x30, 0x48, 0x1C, 40), 70, 130, 705, 3, 0.18);
    mottle(p, meadow, QColor(0xD8, 0xE4, 0x9A, 30), 50, 120, 706, 3, 0.18);
    // Two lone trees standing in the meadow at some distance.
    for (const auto& [x, base, size, seed] : {std::tuple{0.14 * W, horizon + 30, 150.0, 708u}, std::tuple{0.86 * W, horizon + 20, 110.0, 709u}}) {
        castShadow(p, QPointF(x + size * 0.3, base + 3), size * 0.55, size * 0.06, 60);
        trunk(p, QPointF(x, base), QPointF(x, base - size * 0.55), size * 0.045);
        leafCanopy(p, QPointF(x, base - size * 0.5), QRectF(x - size * 0.5, base - size * 1.15, size, size * 0.75),
                   QColor(0x46, 0x62, 0x3A), seed, 160);
    }
    // A mown track from the machine towards the far side.
    fillPolygon(p, QPolygonF({QPointF(0.52 * W, horizon + 6), QPointF(0.54 * W, horizon + 6), QPointF(0.62 * W, H), QPointF(0.44 * W, H)}),
                QColor(0xD0, 0xDC, 0x98, 34));
    // Trodden ground round the machine.
    glow(p, QPointF(0.53 * W, H - 112), 260, 40, QColor(0x8C, 0x7A, 0x58, 150));
    glow(p, QPointF(0.53 * W, H - 112), 180, 24, QColor(0x8C, 0x7A, 0x58, 110));
    grassBlades(p, horizon + 30, H, 6500, 40, QColor(0x2C, 0x46, 0x1A, 150), QColor(0xA4, 0xBC, 0x62, 120), 707);
}

// Sporting clays' lake: the far shore low under the sky, calm water with the
// sky in it, reeds along the near bank and a mown path where the machines stand.
void lake(QPainter& p) {
    const double shore = 0.6 * H, water = 0.69 * H, path = 0.755 * H, pathEnd = 0.83 * H;
    cloudySky(p, shore - 20, 800, 7, QColor(0x3A, 0x72, 0xB8), QColor(0xD0, 0xDE, 0xE6));
    farHills(p, shore - 20, 40, QColor(0x96, 0xAC, 0xB2), 801);
    woodland(p, 0, W, shore + 2, 62, QColor(0x4E, 0x6A, 0x50), 802, 32);
    // The water: the pale sky near the far shore, deeper towards the bank, the
    // trees mirrored darkly and long light ripples.
    const QRectF surface(0, shore, W, water - shore + 10);
    verticalFill(p, surface, {{0, QColor(0x54, 0x6E, 0x66)}, {0.12, QColor(0x9C, 0xB6, 0xC2)}, {0.5, QColor(0x6E, 0x92, 0xA4)}, {1, QColor(0x3E, 0x5E, 0x6C)}});
    // The far woods mirrored darkly in the still water under the shore.
    p.fillRect(QRectF(0, shore, W, 30), vertical(shore, shore + 30, {{0, QColor(0x2C, 0x40, 0x34, 210)}, {1, QColor(0x2C, 0x40, 0x34, 0)}}));
    mottle(p, QRectF(0, shore + 4, W, 22), QColor(0x24, 0x36, 0x2C, 70), 40, 60, 809, 0, 0.25);
    Scatter random(803);
    for (int i = 0; i < 120; ++i) {
        const double depth = random.next();
        const double y = shore + 12 + depth * (water - shore - 14);
        const double length = 30 + 160 * depth * random.next();
        const QPointF at(random.between(0, W), y);
        line(p, at, at + QPointF(length, 0), QColor(0xE6, 0xF0, 0xF4, int(30 + 40 * random.next())), 1 + 1.5 * depth);
    }
    // The near bank: grass, the mown path, the ground in front.
    const QRectF bank(0, water, W, H - water);
    verticalFill(p, bank, {{0, QColor(0x64, 0x7C, 0x3A)}, {1, QColor(0x3C, 0x56, 0x24)}});
    mottle(p, bank, QColor(0x2C, 0x42, 0x1A, 40), 40, 110, 804, 2, 0.2);
    p.fillRect(QRectF(0, water - 4, W, 10), vertical(water - 4, water + 6, {{0, QColor(0x3A, 0x32, 0x22, 160)}, {1, QColor(0x3A, 0x32, 0x22, 0)}}));
    // The mown path: a lighter band with soft, ragged edges.
    QPainterPath mown(QPointF(-40, path));
    for (int i = 0; i <= 50; ++i) mown.lineTo(-40 + i * 40, path + random.between(-3, 3));
    for (int i = 50; i >= 0; --i) mown.lineTo(-40 + i * 40, pathEnd + random.between(-4, 4));
    mown.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(path, pathEnd, {{0, QColor(0x8C, 0x9A, 0x5A)}, {1, QColor(0x7A, 0x8A, 0x4C)}}));
    p.drawPath(mown);
    mottle(p, QRectF(0, path, W, pathEnd - path), QColor(0x4E, 0x5E, 0x30, 40), 34, 90, 805, 0, 0.22);
    mottle(p, QRectF(0, path, W, pathEnd - path), QColor(0xD8, 0xE0, 0xA8, 30), 24, 90, 810, 0, 0.22);
    grassBlades(p, water + 4, path + 8, 1600, 16, QColor(0x2E, 0x46, 0x1C, 160), QColor(0xA4, 0xB8, 0x64, 120), 806);
    grassBlades(p, pathEnd - 6, H, 3400, 40, QColor(0x2A, 0x40, 0x18, 170), QColor(0x9C, 0xB4, 0x5C, 130), 807);
    // Pads of the three machines.
    for (const double x : {0.08, 0.5, 0.92}) {
        glow(p, QPointF(x * W, 0.81 * H), 120, 16, QColor(0x7C, 0x70, 0x56, 170));
    }
    // Reeds along the water's edge, clear of the machines.
    for (const double centre : {0.22, 0.33, 0.66, 0.77}) {
        for (int stem = 0; stem < 40; ++stem) {
            const double x = centre * W + random.between(-90, 90);
            const double height = random.between(40, 110);
            const double lean = random.between(-14, 14);
            QPainterPath reed(QPointF(x, water + 8));
            reed.quadTo(QPointF(x + lean * 0.3, water - height * 0.5), QPointF(x + lean, water + 8 - height));
            p.strokePath(reed, QPen(stem % 4 == 0 ? QColor(0x9E, 0x94, 0x5E) : QColor(0x4E, 0x66, 0x2E), 2.2, Qt::SolidLine, Qt::RoundCap));
            if (stem % 6 == 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0x5C, 0x48, 0x30));
                p.drawRoundedRect(QRectF(x + lean - 3, water + 8 - height, 6, 18), 3, 3);
            }
        }
    }
}

// ---- The clay machine ------------------------------------------------------------

// The machine in a 140 × 100 box: a steel frame on skids, the green housing of
// the motor, the carousel of stacked clays behind, and the throwing arm raised to
// the upper left with a clay on its plate at (30.8, 22), where it lets go.
void launcher(QPainter& p) {
    const QColor steel(0x4A, 0x50, 0x56), paint(0x2E, 0x5A, 0x40), clay(0x24, 0x26, 0x28), band(0xD8, 0xC2, 0x4A);
    drawGroundShadow(p, {74, 95}, 66, 4.5);
    // Skids and the frame.
    p.setPen(Qt::NoPen);
    p.setBrush(litFill(steel, QRectF(12, 89, 122, 6)));
    p.drawPath(roundedPolygon({{12, 89}, {134, 89}, {131, 95}, {15, 95}}, 2));
    for (const double x : {36.0, 112.0}) {
        p.setBrush(litFill(steel, QRectF(x - 3.5, 72, 7, 18)));
        p.drawPath(roundedPolygon({{x - 3, 72}, {x + 3, 72}, {x + 4.5, 90}, {x - 4.5, 90}}, 1.2));
    }
    // The carousel: a steel drum on its tray, the clay stacks showing through
    // its windows, narrower towards its sides as the drum turns away.
    const QRectF drum(78, 14, 50, 40);
    p.setBrush(litFill(steel.lighter(150), QRectF(74, 54, 58, 6)));
    p.drawPath(roundedPolygon({{74, 54}, {132, 54}, {130, 60}, {76, 60}}, 2));
    QLinearGradient round(drum.left(), 0, drum.right(), 0);
    round.setColorAt(0, steel.lighter(120));
    round.setColorAt(0.3, steel.lighter(150));
    round.setColorAt(1, steel.darker(150));
    p.setBrush(round);
    p.drawRect(drum);
    p.drawEllipse(QRectF(drum.left(), drum.bottom() - 3, drum.width(), 6));
    for (const double angle : {-1.1, -0.4, 0.3, 1.0}) {
        const double centre = drum.center().x() + std::sin(angle) * drum.width() * 0.46;
        const double half = 4.6 * std::cos(angle);
        p.setBrush(QColor(0x16, 0x18, 0x1A));
        p.drawRect(QRectF(centre - half, drum.top() + 3, 2 * half, drum.height() - 5));
        for (int layer = 0; layer < 10; ++layer) {
            const double y = drum.top() + 4 + layer * 3.4;
            p.setBrush(shaded(clay, {centre - half, y}, {centre + half, y + 3}, 160, 120));
            p.drawEllipse(QRectF(centre - half * 0.9, y, half * 1.8, 3.1));
            p.setBrush(band);
            p.drawRect(QRectF(centre - half * 0.6, y + 1.1, half * 1.2, 0.7));
        }
    }
    p.setBrush(litFill(steel.lighter(135), QRectF(drum.left() - 1, drum.top() - 5, drum.width() + 2, 10)));
    p.drawEllipse(QRectF(drum.left() - 1, drum.top() - 5, drum.width() + 2, 10));
    p.setBrush(steel.darker(130));
    p.drawEllipse(QPointF(drum.center().x(), drum.top()), 4, 1.6);
    // The housing.
    const QRectF body(24, 56, 104, 18);
    p.setBrush(litFill(paint, body));
    p.drawPath(roundedPolygon({{26, 57}, {126, 55}, {128, 74}, {24, 75}}, 3.5));
    p.setBrush(paint.darker(150));
    p.drawRect(QRectF(28, 71, 98, 2.4));
    p.setPen(QPen(paint.darker(135), 1.2));
    for (int slot = 0; slot < 6; ++slot) p.drawLine(QPointF(84 + slot * 6, 61), QPointF(84 + slot * 6, 68));
    p.setPen(Qt::NoPen);
    // The motor and the spring box under the arm.
    p.setBrush(litFill(steel, QRectF(34, 44, 32, 14)));
    p.drawPath(roundedPolygon({{34, 46}, {64, 44}, {66, 57}, {33, 57}}, 3));
    p.setPen(QPen(QColor(0xB9, 0xBF, 0xC4), 1.1));
    for (int coil = 0; coil < 6; ++coil) p.drawLine(QPointF(38 + coil * 4, 47), QPointF(40.5 + coil * 4, 55));
    p.setPen(Qt::NoPen);
    // The arm from its pivot up to the plate.
    drawLimb(p, {{58, 46}, {32, 24}}, {5.5, 4}, steel.lighter(125));
    p.setBrush(QColor(0x22, 0x25, 0x28));
    p.drawEllipse(QPointF(58, 46), 4, 4);
    p.setBrush(QColor(0x9A, 0xA0, 0xA6));
    p.drawEllipse(QPointF(58, 46), 1.6, 1.6);
    // The throwing plate and the clay on it, ready to go.
    p.setBrush(litFill(steel.lighter(140), QRectF(19, 23, 24, 4)));
    p.drawPath(roundedPolygon({{19, 24}, {42, 22}, {43, 26}, {20, 28}}, 1.2));
    p.setBrush(shaded(clay, {21, 17}, {40, 25}, 160, 120));
    p.drawEllipse(QRectF(21, 17.5, 19, 7));
    p.setBrush(band);
    p.drawEllipse(QRectF(25, 18.2, 11, 2.6));
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path images = assets / "images";
        const bool written = saveBackdrops(images, {
            {"indoor-training-bay-v1.png", indoorBay},
            {"fbi-qualification-range-v1.png", qualificationRange},
            {"rotor-outdoor-range-v1.png", rotorRange},
            {"clay-range-meadow-v1.png", clayMeadow},
            {"sport-texas-v1.png", texasBay},
            {"sport-pendulum-v1.png", pendulumBay},
            {"sport-sporting-v1.png", lake},
            {"sport-mechanical-v1.png", mechanicalGallery},
            {"sport-duel-v1.png", duelBay},
        });
        return savePicture(images / "clay-launcher-v2.png", {140, 100}, 4, launcher) && written;
    });
}
