// Writes the pictures of the forest walk route into images/: the backdrop of the
// forest (patrol-forest-v1), the two ground tiles that repeat every 4 m (needles
// and moss, patrol-floor-v2; packed earth of the path, patrol-soil-v1) and the
// three cover sprites (patrol-pine-v1, patrol-birch-v1, patrol-shrub-v1).
//
// The walk shows only the middle of the backdrop, 25–75 % of its width and
// 24–50 % of its height, blurred: the tree line and its depth lie there. The
// tiles wrap: whatever crosses an edge comes back at the opposite one. A tree's
// lowest 5.5 % is hidden under the ground, so its root flare is drawn there.

#include "tools/assets/backdrop_drawing.h"

namespace {

using namespace tarvona::assets;

constexpr double tileSize = groundTileSize;

// Short strokes scattered over the tile, each in one of the tones.
void wrappedStrokes(QPainter& p, int count, double shortest, double longest, double width, std::initializer_list<QColor> tones,
                    std::uint32_t seed) {
    const std::vector<QColor> colours(tones);
    Scatter random(seed);
    for (int i = 0; i < count; ++i) {
        const QPointF at(random.between(0, tileSize), random.between(0, tileSize));
        const double angle = random.between(0, 2 * M_PI);
        const double length = random.between(shortest, longest);
        const QPointF d(std::cos(angle) * length / 2, std::sin(angle) * length / 2);
        const QColor& colour = colours[std::size_t(random.next() * colours.size())];
        p.setPen(QPen(colour, width * random.between(0.7, 1.2), Qt::SolidLine, Qt::RoundCap));
        wrapped(at, length, [&](QPointF c) { p.drawLine(c - d, c + d); });
    }
}

// The forest floor beside the path: brown needle litter with moss.
void drawFloorTile(QPainter& p) {
    p.fillRect(QRectF(0, 0, tileSize, tileSize), QColor(0x4E, 0x44, 0x32));
    wrappedGlows(p, 40, 50, 110, 0.7, QColor(0x5E, 0x6C, 0x36, 150), 11);
    wrappedGlows(p, 30, 30, 70, 0.6, QColor(0x2C, 0x26, 0x1C, 110), 12);
    wrappedGlows(p, 50, 10, 26, 0.8, QColor(0x72, 0x84, 0x44, 170), 13);
    wrappedStrokes(p, 2600, 8, 18, 1.6,
                   {QColor(0x8C, 0x74, 0x4E), QColor(0x6E, 0x5A, 0x3C), QColor(0xA2, 0x8C, 0x62), QColor(0x5A, 0x48, 0x30)}, 14);
    // A few cones and twigs.
    Scatter random(15);
    for (int i = 0; i < 7; ++i) {
        const QPointF at(random.between(0, tileSize), random.between(0, tileSize));
        const double angle = random.between(0, 180);
        wrapped(at, 16, [&](QPointF c) {
            p.save();
            p.translate(c);
            p.rotate(angle);
            p.setPen(QPen(QColor(0x3A, 0x2C, 0x1E), 1));
            p.setBrush(shaded(QColor(0x6A, 0x52, 0x38), QPointF(-8, -4), QPointF(8, 4)));
            p.drawEllipse(QPointF(0, 0), 11, 5);
            p.restore();
        });
    }
    wrappedStrokes(p, 14, 30, 60, 2.6, {QColor(0x4A, 0x3C, 0x2C), QColor(0x60, 0x50, 0x3A)}, 16);
}

// The path: packed earth with small stones.
void drawSoilTile(QPainter& p) {
    p.fillRect(QRectF(0, 0, tileSize, tileSize), QColor(0x6C, 0x5C, 0x48));
    wrappedGlows(p, 40, 50, 120, 0.6, QColor(0x82, 0x72, 0x5A, 120), 21);
    wrappedGlows(p, 40, 30, 90, 0.5, QColor(0x46, 0x3A, 0x2C, 100), 22);
    wrappedStrokes(p, 60, 10, 40, 1.2, {QColor(0x4A, 0x3E, 0x30), QColor(0x56, 0x48, 0x38)}, 23);
    Scatter random(24);
    for (int i = 0; i < 260; ++i) {
        const QPointF at(random.between(0, tileSize), random.between(0, tileSize));
        const double r = random.between(1.5, 5.5);
        const QColor stone = mix(QColor(0x8E, 0x86, 0x78), QColor(0x5C, 0x54, 0x4A), random.next());
        wrapped(at, r * 2, [&](QPointF c) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2E, 0x26, 0x1E, 90));
            p.drawEllipse(c + QPointF(0.8, 1.2), r, r * 0.75);
            p.setBrush(shaded(stone, c - QPointF(r, r), c + QPointF(r, r)));
            p.drawEllipse(c, r, r * 0.75);
        });
    }
    wrappedStrokes(p, 300, 4, 10, 1.2, {QColor(0x8C, 0x74, 0x4E), QColor(0x5A, 0x48, 0x30)}, 25);
}

// A trunk whose bark is shaded across, widening into a root flare at its foot;
// gives its outline.
QPainterPath drawTrunk(QPainter& p, double centre, double top, double foot, double width, double flareHeight, const QColor& bark) {
    QPainterPath shape;
    shape.moveTo(centre - width * 0.32, top);
    shape.lineTo(centre + width * 0.32, top);
    shape.lineTo(centre + width / 2, foot - flareHeight);
    shape.cubicTo(centre + width * 0.55, foot - flareHeight * 0.4, centre + width * 1.1, foot - flareHeight * 0.1,
                  centre + width * 1.3, foot);
    shape.lineTo(centre - width * 1.3, foot);
    shape.cubicTo(centre - width * 1.1, foot - flareHeight * 0.1, centre - width * 0.55, foot - flareHeight * 0.4,
                  centre - width / 2, foot - flareHeight);
    shape.closeSubpath();
    QLinearGradient shade(centre - width * 1.3, 0, centre + width * 1.3, 0);
    shade.setColorAt(0, bark.darker(130));
    shade.setColorAt(0.3, bark.lighter(118));
    shade.setColorAt(0.55, bark);
    shade.setColorAt(1, bark.darker(190));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(shape);
    return shape;
}

// A Scots pine: a tall straight trunk, grey-brown below and warmer above, a
// crown of dark needle clumps at the top.
void drawPine(QPainter& p) {
    const double w = 520, h = 1400, foot = h, flare = h * 0.055;
    const double centre = w / 2;
    drawTrunk(p, centre, h * 0.18, foot, 40, flare, QColor(0x6A, 0x5C, 0x4C));
    // Bark plates and the warmer upper trunk.
    Scatter random(31);
    p.save();
    QPainterPath upper;
    upper.addRect(QRectF(centre - 16, h * 0.18, 32, h * 0.3));
    p.setClipPath(upper);
    p.fillRect(QRectF(centre - 16, h * 0.18, 32, h * 0.3),
               vertical(h * 0.18, h * 0.48, {{0, QColor(0x94, 0x74, 0x56, 200)}, {1, QColor(0x94, 0x74, 0x56, 0)}}));
    p.restore();
    for (int i = 0; i < 90; ++i) {
        const double y = random.between(h * 0.3, foot - flare * 0.6);
        const double x = centre + random.between(-14, 14);
        p.setPen(QPen(QColor(0x2E, 0x26, 0x1E, 150), random.between(1.2, 2.6), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x + random.between(-2, 2), y + random.between(8, 26)));
    }
    // Branches reaching into the crown.
    for (int i = 0; i < 9; ++i) {
        const double y = h * random.between(0.08, 0.3);
        const double side = i % 2 == 0 ? -1 : 1;
        QPainterPath branch(QPointF(centre, y + 30));
        branch.quadTo(QPointF(centre + side * 80, y + 10), QPointF(centre + side * random.between(120, 210), y - random.between(0, 40)));
        p.strokePath(branch, QPen(QColor(0x4E, 0x3E, 0x30), random.between(5, 9), Qt::SolidLine, Qt::RoundCap));
    }
    // The crown: dark masses, then lit clumps towards the upper left.
    const QColor needles(0x2E, 0x48, 0x2E);
    for (int i = 0; i < 110; ++i) {
        const QPointF at(centre + random.between(-190, 190) * (1 - random.next() * 0.3), h * random.between(0.03, 0.3));
        const double taper = 1 - std::abs(at.x() - centre) / 260;
        const double r = random.between(28, 58) * std::max(0.5, taper);
        const double lit = std::clamp(0.5 - (at.x() - centre) / 400 - (at.y() - h * 0.15) / (h * 0.3) + random.between(-0.2, 0.2), 0.0, 1.0);
        const QColor tone = mix(needles.darker(150), needles.lighter(140), lit);
        p.setPen(Qt::NoPen);
        p.setBrush(tone);
        p.drawEllipse(at, r * 1.7, r * 0.5);
        glow(p, at + QPointF(-r * 0.3, -r * 0.2), r * 1.2, r * 0.3, tone.lighter(125));
    }
}

// A birch: a slender white trunk with black marks and a light, airy crown.
void drawBirch(QPainter& p) {
    const double w = 440, h = 1300, foot = h, flare = h * 0.055;
    const double centre = w / 2;
    const QPainterPath outline = drawTrunk(p, centre, h * 0.12, foot, 30, flare, QColor(0xD8, 0xD4, 0xC8));
    Scatter random(41);
    // The foot of an old birch is dark and furrowed.
    p.save();
    p.setClipPath(outline);
    p.fillRect(QRectF(0, foot - h * 0.16, w, h * 0.16),
               vertical(foot - h * 0.16, foot, {{0, QColor(0x3A, 0x34, 0x2E, 0)}, {0.6, QColor(0x3A, 0x34, 0x2E, 200)}, {1, QColor(0x3A, 0x34, 0x2E, 230)}}));
    p.restore();
    for (int i = 0; i < 60; ++i) {
        const double y = random.between(h * 0.14, foot - h * 0.16);
        const double x = centre + random.between(-12, 10);
        p.setPen(QPen(QColor(0x22, 0x20, 0x1E), random.between(2, 4), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x - random.between(2, 10), y), QPointF(x + random.between(2, 12), y + random.between(-1, 2)));
    }
    for (int i = 0; i < 8; ++i) {
        const double y = h * random.between(0.1, 0.4);
        const double side = i % 2 == 0 ? -1 : 1;
        QPainterPath branch(QPointF(centre, y + 20));
        branch.quadTo(QPointF(centre + side * 60, y - 20), QPointF(centre + side * random.between(100, 180), y - random.between(10, 80)));
        p.strokePath(branch, QPen(QColor(0x44, 0x3C, 0x34), random.between(3, 6), Qt::SolidLine, Qt::RoundCap));
    }
    const QColor leaves(0x6A, 0x8C, 0x44);
    for (int i = 0; i < 420; ++i) {
        // An oval crown, wider below its middle, hanging a little on the right.
        double across = 0, down = 0;
        do {
            across = random.between(-1, 1);
            down = random.between(-1, 1);
        } while (across * across + down * down > 1);
        const QPointF at(centre + across * (160 + 30 * std::max(0.0, down)), h * (0.24 + 0.21 * down));
        const double r = random.between(7, 17);
        const double lit = std::clamp(0.5 - (at.x() - centre) / 380 - (at.y() - h * 0.2) / (h * 0.4) + random.between(-0.3, 0.3), 0.0, 1.0);
        const QColor tone = mix(leaves.darker(165), leaves.lighter(135), lit);
        p.setPen(Qt::NoPen);
        p.setBrush(tone);
        p.drawEllipse(at, r * 0.8, r);
    }
}

// A low spreading shrub of juniper and young spruce, its base on the ground:
// stems under clumps of needles, fine sprigs over them.
void drawShrub(QPainter& p) {
    const double w = 640, h = 420;
    Scatter random(51);
    const QColor leaves(0x3C, 0x56, 0x34);
    glow(p, QPointF(w / 2, h - 14), w * 0.4, 24, QColor(0x1E, 0x1A, 0x14, 170));
    p.setPen(QPen(QColor(0x3A, 0x30, 0x26), 6, Qt::SolidLine, Qt::RoundCap));
    for (const double x : {-90.0, -30.0, 30.0, 90.0}) p.drawLine(QPointF(w / 2 + x * 0.5, h - 4), QPointF(w / 2 + x * 1.3, h * 0.6));
    QPainterPath mass;
    mass.setFillRule(Qt::WindingFill);
    for (int layer = 0; layer < 3; ++layer) {
        for (int i = 0; i < 55; ++i) {
            const double across = random.between(-1, 1);
            const double top = h * (0.14 + 0.5 * across * across) + layer * 30;
            const QPointF at(w / 2 + across * (w * 0.38), random.between(top, h * 0.8));
            const double r = random.between(24, 48) * (1 - 0.3 * std::abs(across));
            const double lit = std::clamp(0.55 - across * 0.35 - (at.y() - h * 0.4) / h + random.between(-0.25, 0.25) - layer * 0.1,
                                          0.0, 1.0);
            const QColor tone = mix(leaves.darker(175), leaves.lighter(140), lit);
            p.setPen(Qt::NoPen);
            p.setBrush(tone);
            p.drawEllipse(at, r * 1.2, r * 0.8);
            glow(p, at + QPointF(-r * 0.3, -r * 0.3), r * 0.8, r * 0.45, tone.lighter(120));
            mass.addEllipse(at, r * 1.2, r * 0.8);
        }
    }
    p.save();
    p.setClipPath(mass);
    for (int i = 0; i < 900; ++i) {
        const QPointF at(random.between(w * 0.08, w * 0.92), random.between(h * 0.05, h * 0.85));
        const double lit = std::clamp(0.6 - (at.x() - w / 2) / w - (at.y() - h * 0.3) / h + random.between(-0.3, 0.3), 0.0, 1.0);
        const QColor tone = mix(leaves.darker(190), leaves.lighter(150), lit);
        const double angle = random.between(0, 2 * M_PI);
        const QPointF d(std::cos(angle) * 7, std::sin(angle) * 7);
        p.setPen(QPen(tone, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at - d, at + d);
    }
    p.restore();
}

// The forest seen down the path: an overcast sky through the canopy, a hazy
// tree line on the horizon and rows of trunks nearer and darker in front of it.
void drawForest(QPainter& p) {
    const double horizon = 500;
    verticalFill(p, QRectF(0, 0, backdropWidth, horizon + 10),
                 {{0, QColor(0x8C, 0x9C, 0x98)}, {0.7, QColor(0xC4, 0xCE, 0xC8)}, {1, QColor(0xD2, 0xD8, 0xD0)}});
    treeLine(p, horizon + 6, 150, QColor(0x86, 0x98, 0x8C), 61, 40);
    treeLine(p, horizon + 14, 110, QColor(0x6C, 0x80, 0x70), 62, 34);
    // The ground to the foot of the picture.
    verticalFill(p, QRectF(0, horizon, backdropWidth, backdropHeight - horizon),
                 {{0, QColor(0x6A, 0x6C, 0x54)}, {0.25, QColor(0x50, 0x4C, 0x3A)}, {1, QColor(0x34, 0x2E, 0x24)}});
    mottle(p, QRectF(0, horizon + 20, backdropWidth, backdropHeight - horizon), QColor(0x5A, 0x6A, 0x34, 70), 120, 90, 63, 3, 0.3);
    // Rows of trunks from far to near: each row taller, wider, darker and less hazy.
    Scatter random(64);
    const QColor haze(0xB4, 0xC0, 0xB8), bark(0x3A, 0x32, 0x2A), crown(0x26, 0x36, 0x28);
    for (int row = 0; row < 5; ++row) {
        const double depth = row / 4.0;  // 0 far, 1 near
        const double base = horizon + 10 + depth * depth * 90;
        const double width = 4 + depth * depth * 34;
        const QColor trunkTone = mix(haze, bark, 0.35 + 0.65 * depth);
        const QColor crownTone = mix(haze, crown, 0.3 + 0.7 * depth);
        const int count = int(70 - depth * 52);
        for (int i = 0; i < count; ++i) {
            const double x = random.between(-40, backdropWidth + 40);
            const double w = width * random.between(0.7, 1.3);
            QLinearGradient shade(x - w, 0, x + w, 0);
            shade.setColorAt(0, trunkTone.lighter(112));
            shade.setColorAt(1, trunkTone.darker(125));
            fillPolygon(p, QPolygonF({QPointF(x - w / 2, base), QPointF(x + w / 2, base), QPointF(x + w * 0.3, -10), QPointF(x - w * 0.3, -10)}),
                        shade);
            // Branches and crowns close the sky above the tree line.
            for (int clump = 0; clump < 3; ++clump) {
                const QPointF at(x + random.between(-60, 60) * (0.5 + depth), random.between(-40, 240 - depth * 80));
                const double r = random.between(50, 110) * (0.6 + depth);
                glow(p, at, r, r * 0.55, QColor(crownTone.red(), crownTone.green(), crownTone.blue(), 210));
            }
        }
        // Mist in front of every row but the nearest.
        if (row < 4) glow(p, QPointF(backdropWidth / 2, base - 20), backdropWidth * 0.7, 70 - row * 8, QColor(0xD4, 0xDC, 0xD4, 70));
    }
    // Undergrowth along the foot of the trunks.
    Scatter bushes(65);
    for (int i = 0; i < 70; ++i) {
        const double x = bushes.between(0, backdropWidth);
        const double depth = bushes.next();
        bush(p, QPointF(x, horizon + 14 + depth * 80), 20 + depth * 50, mix(QColor(0x8C, 0x9C, 0x88), QColor(0x34, 0x4A, 0x2C), depth), bushes);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "images";
        bool saved = saveOpaquePicture(folder / "patrol-forest-v1.png", QSize(int(backdropWidth), int(backdropHeight)), drawForest);
        saved &= saveOpaquePicture(folder / "patrol-floor-v2.png", QSize(int(tileSize), int(tileSize)), drawFloorTile);
        saved &= saveOpaquePicture(folder / "patrol-soil-v1.png", QSize(int(tileSize), int(tileSize)), drawSoilTile);
        saved &= savePicture(folder / "patrol-pine-v1.png", {520, 1400}, 1, drawPine);
        saved &= savePicture(folder / "patrol-birch-v1.png", {440, 1300}, 1, drawBirch);
        saved &= savePicture(folder / "patrol-shrub-v1.png", {640, 420}, 1, drawShrub);
        return saved;
    });
}
