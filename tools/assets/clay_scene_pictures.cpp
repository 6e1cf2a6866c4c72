// Writes the pictures of the clay scenes into images/: the meadow the clay range's
// clays fly over (clay-range-meadow-v1.png), the lake of sporting clays
// (sport-sporting-v1.png), both opaque at 1920 × 1080, and the launching machine
// (clay-launcher-v2.png, transparent around it). The machine releases its clays
// at 22 % across and 22 % down its picture, where the throwing arm ends.

#include <random>

#include "tools/assets/picture_canvas.h"

namespace {

using namespace tarvona::assets;

constexpr double meadowWidth = 1920, meadowHeight = 1080;
constexpr double meadowHorizon = 0.47 * meadowHeight;
// Sporting clays: the far shore, the water and the near bank where the machines stand.
constexpr double lakeHorizon = 0.5 * meadowHeight, nearBank = 0.7 * meadowHeight;

void drawSky(QPainter& painter, double horizon) {
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(0x5C, 0x8F, 0xC4));
    sky.setColorAt(0.7, QColor(0xA9, 0xC8, 0xE0));
    sky.setColorAt(1, QColor(0xD9, 0xE3, 0xE4));
    painter.fillRect(QRectF(0, 0, meadowWidth, horizon + 4), sky);
    // Soft fair-weather clouds: clusters of faint white discs.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    painter.setPen(Qt::NoPen);
    for (int cloud = 0; cloud < 7; ++cloud) {
        const QPointF centre(140 + cloud * 270 + 80 * unit(random), 70 + 170 * unit(random));
        const double size = 50 + 50 * unit(random);
        for (int puff = 0; puff < 9; ++puff) {
            const QPointF at = centre + QPointF((unit(random) - 0.5) * size * 3.2, (unit(random) - 0.6) * size * 0.7);
            const double r = size * (0.45 + 0.4 * unit(random));
            QRadialGradient white(at, r);
            white.setColorAt(0, QColor(255, 255, 255, 120));
            white.setColorAt(1, QColor(255, 255, 255, 0));
            painter.setBrush(white);
            painter.drawEllipse(at, r * 1.3, r * 0.75);
        }
    }
}

// A ridge of rounded crowns along y, from a seeded wobble.
QPainterPath treeLine(double y, double crown, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    QPainterPath path;
    path.moveTo(0, y + 40);
    double x = -20;
    while (x < meadowWidth + 40) {
        const double width = crown * (0.6 + 0.8 * unit(random));
        const double top = y - crown * (0.4 + 0.6 * unit(random));
        path.quadTo(QPointF(x + width / 2, top - crown * 0.3), QPointF(x + width, y - crown * 0.1 * unit(random)));
        x += width;
    }
    path.lineTo(meadowWidth + 40, y + 40);
    path.closeSubpath();
    return path;
}

void drawDistance(QPainter& painter, double horizon) {
    painter.setPen(Qt::NoPen);
    // Far hills in haze, then two rows of trees, the nearer one darker.
    painter.setBrush(QColor(0x8E, 0xA8, 0xA6));
    painter.drawPath(treeLine(horizon - 30, 90, 3));
    painter.setBrush(QColor(0x4F, 0x6E, 0x52));
    painter.drawPath(treeLine(horizon - 4, 46, 11));
    painter.setBrush(QColor(0x2F, 0x4C, 0x31));
    painter.drawPath(treeLine(horizon + 10, 30, 19));
}

void drawMeadow(QPainter& painter, double horizon) {
    QLinearGradient field(0, horizon, 0, meadowHeight);
    field.setColorAt(0, QColor(0x86, 0x9E, 0x52));
    field.setColorAt(0.3, QColor(0x6E, 0x8F, 0x3E));
    field.setColorAt(1, QColor(0x3E, 0x5E, 0x24));
    painter.fillRect(QRectF(0, horizon + 10, meadowWidth, meadowHeight), field);
    // Mown bands that narrow towards the horizon.
    for (int band = 0; band < 9; ++band) {
        const double y0 = horizon + 12 + std::pow(band / 9.0, 1.8) * (meadowHeight - horizon);
        const double y1 = horizon + 12 + std::pow((band + 1) / 9.0, 1.8) * (meadowHeight - horizon);
        if (band % 2 == 0) painter.fillRect(QRectF(0, y0, meadowWidth, y1 - y0), QColor(0xC8, 0xE0, 0x90, 0x1C));
    }
    // Tufts of grass, larger and denser near the shooter.
    std::mt19937 random(29);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 9000; ++i) {
        const double depth = std::pow(unit(random), 0.7);
        const double y = horizon + 16 + depth * (meadowHeight - horizon);
        const double x = unit(random) * meadowWidth;
        const double length = 2 + 16 * depth * depth;
        const double lean = (unit(random) - 0.5) * length * 0.6;
        const int shade = int(unit(random) * 3);
        const QColor colour = shade == 0 ? QColor(0x2E, 0x4A, 0x1C, 150)
                              : shade == 1 ? QColor(0x9C, 0xB8, 0x5E, 130)
                                           : QColor(0x5A, 0x7C, 0x30, 150);
        painter.setPen(QPen(colour, 0.6 + 1.2 * depth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(x, y), QPointF(x + lean, y - length));
    }
    // A few wild flowers in the near grass.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 160; ++i) {
        const double depth = 0.45 + 0.55 * unit(random);
        const QPointF at(unit(random) * meadowWidth, horizon + 16 + depth * (meadowHeight - horizon));
        painter.setBrush(i % 3 == 0 ? QColor(0xF2, 0xE6, 0x8A, 200) : QColor(0xF4, 0xF1, 0xE6, 190));
        painter.drawEllipse(at, 1.2 + 2 * depth, 1.2 + 2 * depth);
    }
}

void drawMeadowPicture(QPainter& painter) {
    drawSky(painter, meadowHorizon);
    drawDistance(painter, meadowHorizon);
    drawMeadow(painter, meadowHorizon);
}

// Still water under the far shore: the sky's light near the shore, deeper and
// greener towards the bank, the trees mirrored darkly, and long glints.
void drawLake(QPainter& painter) {
    const double top = lakeHorizon + 8;
    QLinearGradient water(0, top, 0, nearBank + 20);
    water.setColorAt(0, QColor(0x8D, 0xA9, 0xB4));
    water.setColorAt(0.35, QColor(0x4F, 0x78, 0x86));
    water.setColorAt(1, QColor(0x2A, 0x4A, 0x52));
    painter.fillRect(QRectF(0, top, meadowWidth, nearBank + 20 - top), water);
    painter.save();
    painter.translate(0, 1.55 * top);  // mirrored about the shore line, foreshortened
    painter.scale(1, -0.55);
    painter.setOpacity(0.35);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1E, 0x36, 0x24));
    painter.drawPath(treeLine(top + 18, 46, 11));
    painter.restore();
    std::mt19937 random(41);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 260; ++i) {
        const double depth = unit(random);
        const double y = top + 6 + depth * (nearBank - top - 6);
        const double x = unit(random) * meadowWidth;
        const double length = 20 + 90 * depth * unit(random);
        painter.setPen(QPen(QColor(0xDD, 0xEC, 0xF0, int(30 + 50 * unit(random))), 0.8 + 1.4 * depth));
        painter.drawLine(QPointF(x, y), QPointF(x + length, y));
    }
}

// The near bank: a grassy shore with reed clumps at the water's edge.
void drawBank(QPainter& painter) {
    std::mt19937 random(53);
    std::uniform_real_distribution<double> unit(0, 1);
    QPainterPath shore;
    shore.moveTo(0, meadowHeight);
    shore.lineTo(0, nearBank);
    for (double x = 0; x <= meadowWidth + 60; x += 60) {
        shore.quadTo(QPointF(x + 30, nearBank - 6 - 10 * unit(random)), QPointF(x + 60, nearBank + 4 * unit(random)));
    }
    shore.lineTo(meadowWidth, meadowHeight);
    shore.closeSubpath();
    QLinearGradient grass(0, nearBank - 10, 0, meadowHeight);
    grass.setColorAt(0, QColor(0x6A, 0x80, 0x3C));
    grass.setColorAt(0.3, QColor(0x55, 0x74, 0x30));
    grass.setColorAt(1, QColor(0x30, 0x4A, 0x1C));
    painter.setPen(Qt::NoPen);
    painter.setBrush(grass);
    painter.drawPath(shore);
    for (int i = 0; i < 5000; ++i) {
        const double depth = unit(random);
        const double y = nearBank + 6 + depth * (meadowHeight - nearBank);
        const double x = unit(random) * meadowWidth;
        const double length = 4 + 14 * depth;
        painter.setPen(QPen(i % 3 == 0 ? QColor(0xA4, 0xBC, 0x62, 120) : QColor(0x2C, 0x46, 0x1A, 150), 0.8 + depth,
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(x, y), QPointF(x + (unit(random) - 0.5) * length * 0.6, y - length));
    }
    // Reeds along the shore, leaving room for the three machines.
    for (const double centre : {260.0, 560.0, 1300.0, 1620.0}) {
        for (int stem = 0; stem < 38; ++stem) {
            const double x = centre + (unit(random) - 0.5) * 150;
            const double height = 50 + 70 * unit(random);
            const double lean = (unit(random) - 0.5) * 26;
            QPainterPath reed(QPointF(x, nearBank + 8));
            reed.quadTo(QPointF(x + lean * 0.3, nearBank - height * 0.5), QPointF(x + lean, nearBank + 8 - height));
            painter.strokePath(reed, QPen(stem % 4 == 0 ? QColor(0x9A, 0x8E, 0x52) : QColor(0x4E, 0x66, 0x2A), 2.2,
                                          Qt::SolidLine, Qt::RoundCap));
            if (stem % 5 == 0) {
                painter.setBrush(QColor(0x5A, 0x3A, 0x22));
                painter.setPen(Qt::NoPen);
                painter.drawRoundedRect(QRectF(x + lean - 3, nearBank + 8 - height, 6, 18), 3, 3);
            }
        }
    }
}

void drawLakePicture(QPainter& painter) {
    drawSky(painter, lakeHorizon);
    drawDistance(painter, lakeHorizon);
    drawLake(painter);
    drawBank(painter);
}

// The machine in a 360 × 256 box: a steel frame on skids, a green body with the
// clay magazine, and the throwing arm raised to the upper left, where it lets go.
void drawLauncher(QPainter& painter) {
    const QColor steel(0x4A, 0x50, 0x55), green(0x2F, 0x5E, 0x3A), clay(0xE8, 0x6A, 0x24);
    drawGroundShadow(painter, {190, 238}, 170, 12);
    painter.setPen(Qt::NoPen);
    // Skids and legs.
    painter.setBrush(litFill(steel, QRectF(40, 222, 290, 14)));
    painter.drawPath(roundedPolygon({{36, 224}, {330, 224}, {326, 238}, {40, 238}}, 5));
    for (const double x : {84.0, 282.0}) {
        painter.setBrush(litFill(steel, QRectF(x - 8, 170, 16, 56)));
        painter.drawPath(roundedPolygon({{x - 8, 172}, {x + 8, 172}, {x + 11, 226}, {x - 11, 226}}, 3));
    }
    // The body.
    const QRectF body(64, 128, 240, 58);
    painter.setBrush(litFill(green, body));
    painter.drawPath(roundedPolygon({{64, 132}, {300, 128}, {306, 184}, {60, 186}}, 9));
    painter.setBrush(green.darker(150));
    painter.drawRect(QRectF(72, 176, 226, 6));
    // The magazine: a ring of stacked clays in a cage on top of the body.
    const QRectF magazine(182, 44, 92, 88);
    painter.setBrush(litFill(steel.lighter(140), magazine));
    painter.drawPath(roundedPolygon({{178, 50}, {278, 50}, {274, 132}, {182, 132}}, 6));
    for (int layer = 0; layer < 9; ++layer) {
        const double y = 58 + layer * 8.5;
        painter.setBrush(shaded(clay, {192, y}, {264, y + 8}, 120, 135));
        painter.drawEllipse(QRectF(190, y, 76, 9));
    }
    painter.setPen(QPen(steel.darker(130), 3));
    for (const double x : {186.0, 228.0, 270.0}) painter.drawLine(QPointF(x, 48), QPointF(x, 132));
    painter.setPen(Qt::NoPen);
    // Motor housing and spring.
    painter.setBrush(litFill(steel, QRectF(96, 100, 70, 34)));
    painter.drawPath(roundedPolygon({{96, 104}, {164, 100}, {166, 134}, {94, 134}}, 8));
    painter.setPen(QPen(QColor(0xB9, 0xBF, 0xC4), 2.4));
    for (int coil = 0; coil < 7; ++coil) {
        const double x = 104 + coil * 8;
        painter.drawLine(QPointF(x, 108), QPointF(x + 5, 128));
    }
    // The throwing arm: from its pivot on the housing up to the release point.
    painter.setPen(Qt::NoPen);
    drawLimb(painter, {{150, 106}, {79, 57}}, {14, 10}, steel.lighter(115));
    painter.setBrush(QColor(0x22, 0x25, 0x28));
    painter.drawEllipse(QPointF(150, 106), 9, 9);
    // A clay on the arm, ready to go.
    painter.setBrush(shaded(clay, {66, 50}, {96, 62}, 125, 140));
    painter.drawEllipse(QRectF(62, 49, 34, 13));
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path images = assets / "images";
        bool ok = savePicture(images / "clay-range-meadow-v1.png", {meadowWidth, meadowHeight}, 1, drawMeadowPicture);
        ok = savePicture(images / "sport-sporting-v1.png", {meadowWidth, meadowHeight}, 1, drawLakePicture) && ok;
        ok = savePicture(images / "clay-launcher-v2.png", {360, 256}, 1, drawLauncher) && ok;
        return ok;
    });
}
