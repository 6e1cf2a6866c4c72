// Writes the backdrops of the street scenes into images/, each 1920 × 1080 and
// opaque:
//   city-promenade-v1.png  a pedestrian street of shops by day, seen from 1.05 m
//                          with the horizon at 0.49 of the height and the crowd
//                          walk's stretched camera, so that its walkers stand on
//                          the paving; trees and lamps line both sides from
//                          3.7 m out, clear of the walkers' lanes (up to 2.3 m
//                          either side), and the town hall closes the view
//   parking-office-v2.png  an office car park by day, seen from the driving aisle
//                          at 1.6 m with the horizon at 0.41 of the height: a row
//                          of parked cars with their noses towards the shooter
//                          behind the six places where the opponent shows himself
//                          (0.12, 0.22, 0.29 and 0.72, 0.81, 0.90 across, feet at
//                          0.74 to 0.785 of the height), an empty bay between
//                          them, the office block behind and the free aisle in
//                          front, where passers-by cross
//   parking-escape-v2.png  the same car park in the evening: a dusk sky, the
//                          offices' windows and the lamps alight, low warm and
//                          cool light on the cars and the asphalt
// Nothing in them is strongly red (no tail lights, no red signs or awnings),
// since the camera's detector looks for a red spot.

#include <QFont>
#include <cmath>
#include <vector>

#include "tools/assets/backdrop_drawing.h"

namespace {

using namespace tarvona::assets;

constexpr double W = backdropWidth;
constexpr double H = backdropHeight;

// ---- Light ---------------------------------------------------------------------------

// How a place is lit: the direction the light comes from, how bright faces
// turned away from it stay, how much it adds to faces turned to it and its tint.
struct Light {
    double x, y, z;  // towards the light
    double ambient;
    double key;
    QColor tint;
    QColor skyReflection;  // what glass turned upwards mirrors
    bool evening;
};

const Light daylight{-0.45, 0.8, -0.4, 0.62, 0.55, QColor(0xFF, 0xFA, 0xF0), QColor(0xA8, 0xC2, 0xDC), false};
const Light dusk{-0.83, 0.36, 0.42, 0.36, 0.32, QColor(0xFF, 0xDC, 0xB0), QColor(0x7C, 0x74, 0x8A), true};

// colour seen on a face with normal (nx, ny, nz) under the light.
QColor litFace(const QColor& colour, const Light& light, double nx, double ny, double nz) {
    const double facing = std::max(0.0, nx * light.x + ny * light.y + nz * light.z) / std::hypot(light.x, light.y, light.z);
    const double ambient = light.ambient * (0.88 + 0.12 * ny);
    const auto channel = [&](double base, double tint) {
        return std::clamp(int(std::lround(base * (ambient + light.key * facing * tint / 255.0))), 0, 255);
    };
    return QColor(channel(colour.red(), light.tint.red()), channel(colour.green(), light.tint.green()),
                  channel(colour.blue(), light.tint.blue()));
}

// ---- Cars ----------------------------------------------------------------------------

// A point of a car's side outline: metres back from the nose and up from the
// ground; `glass` when the stretch that follows it is glazed.
struct Outline {
    double back;
    double up;
    bool glass = false;
};

struct CarShape {
    double width;      // of the body, m
    double roofWidth;  // of the glasshouse at the roof, m
    double belt;       // where the glasshouse begins, m up
    double axleFront;  // m back from the nose
    double axleRear;
    double wheel;  // radius, m
    // From the foot of the nose over the roof to the foot of the tail.
    std::vector<Outline> outline;

    double roof() const {
        double top = 0;
        for (const Outline& point : outline) top = std::max(top, point.up);
        return top;
    }
    double length() const { return outline.back().back; }
    // The width of the car at a height: the body below the belt, narrowing to the roof above.
    double widthAt(double up) const {
        if (up <= belt) return width;
        return lerp(width, roofWidth, (up - belt) / (roof() - belt));
    }
};

const CarShape saloon{1.8, 1.4, 0.93, 0.92, 3.62, 0.32,
                      {{0, 0.24}, {0.04, 0.66}, {0.32, 0.8}, {1.3, 0.93, true}, {2.05, 1.41}, {3.45, 1.41, true}, {4.1, 1.0}, {4.5, 0.96}, {4.55, 0.34}}};
const CarShape hatchback{1.76, 1.4, 0.95, 0.85, 3.3, 0.31,
                         {{0, 0.26}, {0.04, 0.68}, {0.3, 0.82}, {1.0, 0.95, true}, {1.75, 1.46}, {3.6, 1.43, true}, {3.98, 1.0}, {4.05, 0.36}}};
const CarShape estateSuv{1.88, 1.6, 1.06, 0.95, 3.75, 0.36,
                         {{0, 0.34}, {0.05, 0.86}, {0.3, 0.99}, {1.15, 1.06, true}, {1.85, 1.66}, {4.25, 1.64, true}, {4.5, 1.1}, {4.62, 0.44}}};
const CarShape van{1.95, 1.84, 1.12, 0.75, 4.0, 0.34, {{0, 0.32}, {0.08, 0.92}, {0.55, 1.12, true}, {1.25, 1.96}, {4.95, 1.96}, {5.02, 0.42}}};

struct ParkedCar {
    const CarShape* shape;
    double x;      // centre across, m
    double front;  // depth of the nose, m
    QColor paint;
};

// A glazed face: the sky it mirrors above, the dark of the cabin below.
QBrush glassBrush(const QPolygonF& face, const Light& light, double upward) {
    const QRectF box = face.boundingRect();
    const QColor cabin = light.evening ? QColor(0x14, 0x16, 0x1C) : QColor(0x22, 0x2A, 0x34);
    return vertical(box.top(), box.bottom(), {{0, mix(cabin, light.skyReflection, 0.35 + 0.45 * upward)},
                                              {0.55, mix(cabin, light.skyReflection, 0.15 + 0.3 * upward)},
                                              {1, cabin}});
}

// A wheel on the visible side: a dark tyre in its arch with a grey rim.
void sideWheel(QPainter& p, const GroundCamera& camera, double side, double axle, double radius, const Light& light) {
    const auto ring = [&](double r, double centreUp) {
        QPolygonF shape;
        for (int i = 0; i < 24; ++i) {
            const double a = i * M_PI / 12;
            shape << camera.at({side, centreUp + r * std::sin(a), axle + r * std::cos(a)});
        }
        return shape;
    };
    fillPolygon(p, ring(radius * 1.12, radius * 1.06), QColor(0x16, 0x16, 0x18));
    fillPolygon(p, ring(radius, radius), QColor(0x1E, 0x1E, 0x20));
    fillPolygon(p, ring(radius * 0.58, radius), litFace(QColor(0x9A, 0x9E, 0xA2), light, side > 0 ? -1 : 1, 0, 0));
    fillPolygon(p, ring(radius * 0.2, radius), QColor(0x3A, 0x3C, 0x40));
}

// A car parked with its nose towards the camera, drawn as its outline swept
// across its width: the side that faces the camera, then the faces of the
// nose, bonnet, windscreen and roof that the camera sees, from the back to the
// front, with the lamps, grille and plate on the nose.
void parkedCar(QPainter& p, const GroundCamera& camera, const ParkedCar& car, const Light& light) {
    const CarShape& shape = *car.shape;
    const auto at = [&](double across, double up, double back) { return camera.at({car.x + across, up, car.front + back}); };
    const double half = shape.width / 2;
    // The shadow under and beside the car, thrown away from the light.
    const double throwX = light.evening ? 0.9 : 0.55;
    castShadow(p, (at(-half, 0, 0.3) + at(half + throwX, 0, shape.length() + 0.4)) / 2,
               (at(half + throwX, 0, 0.3).x() - at(-half, 0, 0.3).x()) * 0.62,
               (at(0, 0, 0).y() - at(0, 0, shape.length()).y()) * 0.75, light.evening ? 120 : 150);
    const QPolygonF underside = camera.polygon({{car.x - half + 0.08, 0, car.front + 0.08}, {car.x + half - 0.08, 0, car.front + 0.08},
                                                {car.x + half - 0.05, 0, car.front + shape.length() - 0.2}, {car.x - half + 0.05, 0, car.front + shape.length() - 0.2}});
    fillPolygon(p, underside, QColor(0x0C, 0x0C, 0x0E, 235));
    // The front tyres under the bumper, their lit shoulders showing.
    for (const double s : {-1.0, 1.0}) {
        const double outer = s * (half - 0.06), inner = s * (half - 0.3);
        const QPolygonF tyre({at(outer, 0, shape.axleFront - 0.25), at(inner, 0, shape.axleFront - 0.25),
                              at(inner, shape.wheel * 1.6, shape.axleFront - 0.25), at(outer, shape.wheel * 1.6, shape.axleFront - 0.25)});
        fillPolygon(p, tyre, QColor(0x22, 0x22, 0x24));
        const QRectF box = tyre.boundingRect();
        glow(p, QPointF(box.center().x(), box.bottom() - box.height() * 0.3), box.width() * 0.4, box.height() * 0.3,
             QColor(0x5A, 0x5C, 0x60, light.evening ? 40 : 70));
    }
    // The side turned to the camera, if any.
    const double sideSign = car.x - half > 0.05 ? -1 : (car.x + half < -0.05 ? 1 : 0);
    if (sideSign != 0) {
        const auto sideAt = [&](double up, double back) { return at(sideSign * shape.widthAt(up) / 2, up, back); };
        QPolygonF body;
        for (const Outline& point : shape.outline) body << sideAt(point.up, point.back);
        fillPolygon(p, body, litFace(car.paint, light, sideSign, 0, 0));
        // A crease along the flank catching the light, and the sill in shade.
        const double crease = shape.belt - 0.12;
        line(p, sideAt(crease, 0.3), sideAt(crease, shape.length() - 0.25), litFace(car.paint.lighter(118), light, sideSign, 0.5, 0), 1.5);
        fillPolygon(p, QPolygonF({sideAt(0.32, 0.2), sideAt(0.32, shape.length() - 0.2), sideAt(0.44, shape.length() - 0.2), sideAt(0.44, 0.2)}),
                    litFace(car.paint.darker(150), light, sideSign, -0.4, 0));
        // The side windows between the windscreen and the back of the roof.
        std::size_t screen = 0;
        while (screen + 1 < shape.outline.size() && !shape.outline[screen].glass) ++screen;
        const double roof = shape.roof();
        double roofEnd = shape.outline[screen + 1].back;
        for (const Outline& point : shape.outline) {
            if (point.up >= roof - 0.03) roofEnd = point.back;
        }
        const double low = shape.belt + 0.05, high = roof - 0.07;
        const double start = shape.outline[screen].back + 0.12, top = shape.outline[screen + 1].back + 0.1;
        const double end = std::min(roofEnd + 0.35, shape.length() - 0.35);
        const QPolygonF windows({sideAt(low, start), sideAt(high, top), sideAt(high, roofEnd - 0.05), sideAt(low, end)});
        fillPolygon(p, windows, glassBrush(windows, light, 0.2));
        const double pillar = (start + end) / 2;
        fillPolygon(p, QPolygonF({sideAt(low, pillar - 0.06), sideAt(high, pillar - 0.05), sideAt(high, pillar + 0.05), sideAt(low, pillar + 0.06)}),
                    litFace(car.paint.darker(200), light, sideSign, 0, 0));
        for (const double axle : {shape.axleRear, shape.axleFront}) sideWheel(p, camera, car.x + sideSign * half, car.front + axle, shape.wheel, light);
    }

    // The faces across the car that look towards the camera, the farthest first.
    for (std::size_t i = shape.outline.size() - 1; i-- > 0;) {
        const Outline& a = shape.outline[i];
        const Outline& b = shape.outline[i + 1];
        const double dz = b.back - a.back, dy = b.up - a.up, length = std::hypot(dz, dy);
        const double ny = dz / length, nz = -dy / length;
        if (ny * (camera.eye - a.up) - nz * (car.front + a.back) <= 0) continue;
        const QPolygonF face({at(-shape.widthAt(a.up) / 2, a.up, a.back), at(shape.widthAt(a.up) / 2, a.up, a.back),
                              at(shape.widthAt(b.up) / 2, b.up, b.back), at(-shape.widthAt(b.up) / 2, b.up, b.back)});
        if (a.glass) {
            fillPolygon(p, face, glassBrush(face, light, ny));
            // A soft streak of light across the glass.
            p.save();
            QPainterPath clip;
            clip.addPolygon(face);
            p.setClipPath(clip);
            const QRectF box = face.boundingRect();
            fillPolygon(p, QPolygonF({QPointF(box.left() + box.width() * 0.18, box.bottom()), QPointF(box.left() + box.width() * 0.3, box.bottom()),
                                      QPointF(box.left() + box.width() * 0.44, box.top()), QPointF(box.left() + box.width() * 0.34, box.top())}),
                        QColor(255, 255, 255, light.evening ? 18 : 34));
            p.restore();
        } else {
            const QColor colour = litFace(car.paint, light, 0, ny, nz);
            fillPolygon(p, face, vertical(face.boundingRect().top(), face.boundingRect().bottom(), {{0, colour.lighter(106)}, {1, colour.darker(106)}}));
        }
    }

    // The nose: lamps, grille, number plate and the bumper's intake.
    const Outline& foot = shape.outline[0];
    const Outline& brow = shape.outline[1];
    const auto nose = [&](double across, double up) {
        const double t = (up - foot.up) / (brow.up - foot.up);
        return at(across, up, lerp(foot.back, brow.back, t) - 0.005);
    };
    const auto panel = [&](double x0, double x1, double y0, double y1) { return QPolygonF({nose(x0, y1), nose(x1, y1), nose(x1, y0), nose(x0, y0)}); };
    const double lampLow = lerp(foot.up, brow.up, 0.68), lampHigh = lerp(foot.up, brow.up, 0.92);
    const QColor lamp = light.evening ? QColor(0x9C, 0xA4, 0xAC) : QColor(0xD4, 0xDA, 0xDE);
    for (const double s : {-1.0, 1.0}) {
        const QPolygonF headlamp = panel(s * (half - 0.08), s * (half - 0.46), lampLow, lampHigh);
        fillPolygon(p, headlamp, vertical(headlamp.boundingRect().top(), headlamp.boundingRect().bottom(), {{0, lamp}, {1, lamp.darker(150)}}));
        // The amber of the indicator at the lamp's outer end, unlit.
        fillPolygon(p, panel(s * (half - 0.08), s * (half - 0.16), lampLow, lampHigh), QColor(0xA8, 0x86, 0x4A));
    }
    fillPolygon(p, panel(-0.36, 0.36, lerp(foot.up, brow.up, 0.45), lerp(foot.up, brow.up, 0.88)), QColor(0x1A, 0x1C, 0x20));
    for (double up = lerp(foot.up, brow.up, 0.52); up < lerp(foot.up, brow.up, 0.86); up += 0.05) {
        line(p, nose(-0.34, up), nose(0.34, up), QColor(0x40, 0x44, 0x4A), std::max(1.0, camera.scale(car.front) * 0.012));
    }
    fillPolygon(p, panel(-half + 0.2, half - 0.2, foot.up + 0.01, lerp(foot.up, brow.up, 0.22)), QColor(0x16, 0x18, 0x1C));
    const double plateLow = lerp(foot.up, brow.up, 0.2), plateHigh = plateLow + 0.11;
    fillPolygon(p, panel(-0.26, 0.26, plateLow, plateHigh), light.evening ? QColor(0xB4, 0xB8, 0xBC) : QColor(0xEE, 0xF0, 0xF0));
    fillPolygon(p, panel(-0.26, -0.21, plateLow, plateHigh), QColor(0x1E, 0x3C, 0x8C));
    for (int glyph = 0; glyph < 6; ++glyph) {
        const double x0 = -0.18 + glyph * 0.068;
        fillPolygon(p, panel(x0, x0 + 0.045, plateLow + 0.025, plateHigh - 0.025), QColor(0x26, 0x28, 0x2C));
    }
    // The door mirrors beside the foot of the windscreen.
    std::size_t screen = 0;
    while (screen + 1 < shape.outline.size() && !shape.outline[screen].glass) ++screen;
    const double mirrorBack = shape.outline[screen].back + 0.2;
    for (const double s : {-1.0, 1.0}) {
        const double base = s * (shape.widthAt(shape.belt) / 2);
        fillPolygon(p, QPolygonF({at(base, shape.belt + 0.02, mirrorBack), at(base + s * 0.2, shape.belt + 0.02, mirrorBack),
                                  at(base + s * 0.22, shape.belt + 0.16, mirrorBack), at(base, shape.belt + 0.16, mirrorBack)}),
                    litFace(car.paint.darker(130), light, 0, 0, -1));
    }
}

// ---- Office car park -----------------------------------------------------------------

// The shooter stands in the driving aisle: the opponent's feet at 0.74 to
// 0.785 of the height are 7 to 8 m away, the passers-by nearer.
const GroundCamera parkingCamera{QPointF(W / 2, 0.41 * H), 1800, 1800, 1.6};

// The office block behind the car park: glazed bands between concrete
// spandrels, a double-height lobby under a canopy; by day the glass mirrors
// the sky, in the evening the offices are lit here and there.
void officeBlock(QPainter& p, const GroundCamera& camera, const Light& light) {
    const double z = 80, left = -24, right = 46, top = 16.6;
    const auto at = [&](double x, double y) { return camera.at({x, y, z}); };
    const QColor concrete = light.evening ? QColor(0x6A, 0x6C, 0x74) : QColor(0xC8, 0xC8, 0xC2);
    // The lower wing to the left, farther back.
    const QPolygonF wing = camera.polygon({{-70, 0, 96}, {-24, 0, 96}, {-24, 9.5, 96}, {-70, 9.5, 96}});
    fillPolygon(p, wing, litFace(concrete.darker(108), light, 0, 0, -1));
    for (double y = 1.2; y < 9; y += 3.2) {
        fillPolygon(p, camera.polygon({{-70, y, 96}, {-24, y, 96}, {-24, y + 1.9, 96}, {-70, y + 1.9, 96}}),
                    light.evening ? QColor(0x38, 0x3E, 0x4C) : QColor(0x6E, 0x84, 0x98));
    }
    fillPolygon(p, QPolygonF({at(left, 0), at(right, 0), at(right, top), at(left, top)}), litFace(concrete, light, 0, 0, -1));
    Scatter random(3101);
    for (int storey = 0; storey < 4; ++storey) {
        const double floor = 0.6 + storey * 3.8;
        const double glassLow = floor + 0.9, glassHigh = floor + 3.3;
        for (double x = left + 1; x < right - 1; x += 1.5) {
            const bool lobby = storey == 0 && x > -5 && x < 8;
            const QPolygonF pane({at(x, lobby ? 0.2 : glassLow), at(x + 1.5, lobby ? 0.2 : glassLow), at(x + 1.5, glassHigh), at(x, glassHigh)});
            QBrush brush;
            if (light.evening) {
                const double roll = random.next();
                const QColor lit = roll < 0.28 ? QColor(0xF0, 0xDE, 0xB0) : (roll < 0.5 ? QColor(0xD0, 0xDE, 0xE8) : QColor(0x2C, 0x30, 0x3E));
                brush = lobby ? QBrush(QColor(0xF2, 0xE2, 0xBC)) : QBrush(lit);
            } else {
                const QRectF box = pane.boundingRect();
                const QColor sky = QColor(0x86, 0xA2, 0xBE).lighter(int(random.between(96, 112)));
                brush = vertical(box.top(), box.bottom(), {{0, sky}, {1, lobby ? QColor(0x4A, 0x54, 0x5E) : sky.darker(135)}});
            }
            fillPolygon(p, pane, brush);
        }
        // Mullions between the panes.
        for (double x = left + 1; x <= right - 1; x += 1.5) {
            line(p, at(x, storey == 0 ? 0.2 : glassLow), at(x, glassHigh), concrete.darker(light.evening ? 150 : 135), 2);
        }
    }
    // The parapet's shadow line and the lobby canopy.
    fillPolygon(p, QPolygonF({at(left, top - 0.5), at(right, top - 0.5), at(right, top - 0.8), at(left, top - 0.8)}), QColor(0, 0, 0, 40));
    fillPolygon(p, camera.polygon({{-6, 4.2, z}, {9, 4.2, z}, {9, 4.2, z - 3}, {-6, 4.2, z - 3}}), concrete.darker(160));
    fillPolygon(p, camera.polygon({{-6, 4.2, z - 3}, {9, 4.2, z - 3}, {9, 4.6, z - 3}, {-6, 4.6, z - 3}}), litFace(concrete, light, 0, 0, -1));
    if (light.evening) glow(p, at(1.5, 1.5), 200, 60, QColor(0xFF, 0xE8, 0xBC, 70));
}

// A lamp post of the car park with its luminaire on a short arm, lit in the evening.
void lampPost(QPainter& p, const GroundCamera& camera, double x, double z, const Light& light) {
    const double height = 6.2;
    const QColor steel = light.evening ? QColor(0x3A, 0x3E, 0x44) : QColor(0x6E, 0x74, 0x7A);
    const double width = std::max(2.0, camera.scale(z) * 0.12);
    line(p, camera.at({x, 0, z}), camera.at({x, height, z}), steel, width);
    line(p, camera.at({x, height, z}), camera.at({x + 0.9, height + 0.15, z}), steel, width * 0.7);
    const QPointF head = camera.at({x + 1.0, height + 0.1, z});
    const double size = camera.scale(z) * 0.35;
    p.setPen(Qt::NoPen);
    p.setBrush(steel.darker(120));
    p.drawRoundedRect(QRectF(head.x() - size, head.y() - size * 0.2, size * 2, size * 0.4), size * 0.15, size * 0.15);
    if (light.evening) {
        glow(p, head + QPointF(0, size * 0.3), size * 5, size * 3, QColor(0xE8, 0xF0, 0xFF, 120));
        p.setBrush(QColor(0xF4, 0xF8, 0xFF));
        p.drawRect(QRectF(head.x() - size * 0.8, head.y() + size * 0.1, size * 1.6, size * 0.15));
        const QPointF pool = camera.at({x + 1.0, 0, z});
        glow(p, pool, camera.scale(z) * 7, camera.scale(z) * 1.6, QColor(0xD8, 0xE4, 0xF0, 70));
    }
}

// The blue parking sign on its post.
void parkingSign(QPainter& p, const GroundCamera& camera, double x, double z, const Light& light) {
    const double s = camera.scale(z);
    line(p, camera.at({x, 0, z}), camera.at({x, 2.2, z}), QColor(0x70, 0x74, 0x78), std::max(1.5, s * 0.06));
    const QPointF centre = camera.at({x, 2.4, z});
    const QRectF board(centre.x() - s * 0.3, centre.y() - s * 0.3, s * 0.6, s * 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0xF0, 0xEE));
    p.drawRoundedRect(board, s * 0.04, s * 0.04);
    p.setBrush(light.evening ? QColor(0x1C, 0x3A, 0x70) : QColor(0x1E, 0x4E, 0x9C));
    p.drawRoundedRect(board.adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.03), s * 0.03, s * 0.03);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(6, int(s * 0.42)));
    p.setFont(font);
    p.setPen(QColor(0xF4, 0xF4, 0xF0));
    p.drawText(board, Qt::AlignCenter, QStringLiteral("P"));
}

// The asphalt of the car park from the far kerb to the shooter's feet: lighter
// and hazier far away, worn paler where wheels run, stained under the cars.
void asphalt(QPainter& p, const GroundCamera& camera, double farZ, const Light& light) {
    const double top = camera.groundLine(farZ);
    const QColor base = light.evening ? QColor(0x3A, 0x3C, 0x42) : QColor(0x6C, 0x6C, 0x6C);
    const QRectF area(0, top, W, H - top);
    verticalFill(p, area, {{0, base.lighter(118)}, {0.3, base}, {1, base.darker(125)}});
    mottle(p, area, QColor(0, 0, 0, 22), 70, 120, 3201, 2.2, 0.25);
    mottle(p, area, QColor(255, 255, 255, light.evening ? 8 : 16), 50, 110, 3202, 2.2, 0.25);
    // Lines of crack sealant wandering across the nearer asphalt.
    Scatter random(3203);
    for (int crack = 0; crack < 5; ++crack) {
        QPointF at(random.between(0, W), random.between(camera.groundLine(7), H - 40));
        QPainterPath path(at);
        for (int step = 0; step < 3; ++step) {
            const QPointF next = at + QPointF(random.between(120, 260), random.between(-30, 30));
            path.quadTo(lerp(at, next, 0.5) + QPointF(0, random.between(-25, 25)), next);
            at = next;
        }
        p.setPen(QPen(QColor(0x18, 0x18, 0x1A, light.evening ? 60 : 80), random.between(2, 4), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    // The paler lanes that wheels have worn along the aisle.
    for (const double z : {5.6, 7.1}) {
        const QPointF centre = camera.at({0, 0, z});
        glow(p, centre, W * 0.9, camera.scale(z) * 0.35, QColor(255, 255, 255, light.evening ? 8 : 16));
    }
    // A manhole cover in the aisle.
    QPolygonF cover;
    for (int i = 0; i < 32; ++i) cover << camera.at({1.2 + 0.32 * std::cos(i * M_PI / 16), 0, 5.4 + 0.32 * std::sin(i * M_PI / 16)});
    fillPolygon(p, cover, light.evening ? QColor(0x2A, 0x2A, 0x2C) : QColor(0x4A, 0x4A, 0x4A));
    p.setPen(QPen(QColor(0x1C, 0x1C, 0x1E, 160), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(cover);
    // A drain in the aisle.
    fillPolygon(p, camera.polygon({{-2.9, 0, 6.2}, {-2.2, 0, 6.2}, {-2.2, 0, 6.6}, {-2.9, 0, 6.6}}), QColor(0x28, 0x2A, 0x2C));
    for (double x = -2.85; x < -2.2; x += 0.09) {
        line(p, camera.at({x, 0, 6.22}), camera.at({x, 0, 6.58}), QColor(0x4A, 0x4C, 0x50), 2);
    }
}

// The white lines of a row of bays, from the nose line back to the kerb.
void bayLines(QPainter& p, const GroundCamera& camera, std::initializer_list<double> lines, double from, double to, const Light& light) {
    const QColor paint = light.evening ? QColor(0xA4, 0xA8, 0xAC, 190) : QColor(0xE8, 0xE8, 0xE2, 200);
    for (const double x : lines) {
        fillPolygon(p, camera.polygon({{x - 0.06, 0, from}, {x + 0.06, 0, from}, {x + 0.06, 0, to}, {x - 0.06, 0, to}}), paint);
    }
}

void carPark(QPainter& p, const Light& light) {
    const GroundCamera& camera = parkingCamera;
    const double horizon = camera.centre.y();
    if (light.evening) {
        verticalFill(p, QRectF(0, 0, W, horizon + 60), {{0, QColor(0x1A, 0x22, 0x40)}, {0.55, QColor(0x4A, 0x4C, 0x6E)},
                                                        {0.85, QColor(0x9A, 0x84, 0x7C)}, {1, QColor(0xC8, 0xA8, 0x82)}});
        mottle(p, QRectF(0, 40, W, horizon * 0.6), QColor(0x6A, 0x5C, 0x70, 70), 14, 260, 3301, 0, 0.2);
        glow(p, QPointF(0.15 * W, horizon), 700, 160, QColor(0xF0, 0xC8, 0x90, 90));
    } else {
        cloudySky(p, horizon + 60, 3301, 6);
    }
    officeBlock(p, camera, light);
    asphalt(p, camera, 80, light);
    // The paved forecourt and lawn in front of the offices.
    const double lawnFar = camera.groundLine(76), lawnNear = camera.groundLine(30);
    p.fillRect(QRectF(0, lawnFar, W, lawnNear - lawnFar),
               vertical(lawnFar, lawnNear, {{0, light.evening ? QColor(0x2E, 0x38, 0x2C) : QColor(0x7C, 0x96, 0x5A)},
                                            {1, light.evening ? QColor(0x28, 0x32, 0x26) : QColor(0x6A, 0x86, 0x4A)}}));
    fillPolygon(p, camera.polygon({{-1.5, 0, 76}, {4.5, 0, 76}, {3.5, 0, 30}, {-2.5, 0, 30}}),
                light.evening ? QColor(0x5A, 0x58, 0x56) : QColor(0xB8, 0xB2, 0xA4));
    // Trees on the lawn, leaving the way to the lobby open.
    const QColor leaves = light.evening ? QColor(0x24, 0x30, 0x26) : QColor(0x4A, 0x6A, 0x38);
    const double treeBase = camera.groundLine(40);
    woodland(p, -60, camera.at({-4, 0, 40}).x(), treeBase, camera.scale(40) * 5.5, leaves, 3302, 46);
    woodland(p, camera.at({8, 0, 40}).x(), W + 60, treeBase, camera.scale(40) * 5, leaves.darker(105), 3303, 46);
    // The kerb and low hedge behind the far row, with the lamps and the sign.
    const double kerb = 26;
    fillPolygon(p, camera.polygon({{-60, 0, kerb}, {60, 0, kerb}, {60, 0, 30}, {-60, 0, 30}}), light.evening ? QColor(0x4A, 0x4C, 0x50) : QColor(0xA8, 0xA6, 0xA0));
    for (const auto& [from, to] : {std::pair{-60.0, -2.6}, std::pair{3.4, 60.0}}) {
        const QPolygonF hedge = camera.polygon({{from, 0, kerb + 1.5}, {to, 0, kerb + 1.5}, {to, 0.9, kerb + 1.5}, {from, 0.9, kerb + 1.5}});
        fillPolygon(p, hedge, vertical(hedge.boundingRect().top(), hedge.boundingRect().bottom(), {{0, leaves.lighter(115)}, {1, leaves.darker(130)}}));
    }
    for (const double x : {-6.5, 6.5}) lampPost(p, camera, x, 27.5, light);
    parkingSign(p, camera, 2.8, 27, light);
    fillPolygon(p, camera.polygon({{-60, 0, kerb - 0.2}, {60, 0, kerb - 0.2}, {60, 0.15, kerb}, {-60, 0.15, kerb}}),
                light.evening ? QColor(0x5A, 0x5C, 0x60) : QColor(0xC4, 0xC2, 0xBC));

    // The far row of bays, seen between the near cars.
    bayLines(p, camera, {-7.8, -5.2, -2.6, 0, 2.6, 5.2, 7.8}, 19.6, 25.5, light);
    const std::vector<ParkedCar> farRow{{&hatchback, -6.5, 20, QColor(0x5A, 0x62, 0x6C)},
                                        {&saloon, 3.9, 20.4, QColor(0x2E, 0x32, 0x38)},
                                        {&estateSuv, -3.9, 20.1, QColor(0xD8, 0xDA, 0xDA)},
                                        {&hatchback, -1.3, 20.3, QColor(0x3A, 0x56, 0x7A)}};
    for (const ParkedCar& car : farRow) parkedCar(p, camera, car, light);

    // The near row: the opponent's places lie in front of its two middle cars.
    bayLines(p, camera, {-7.8, -5.2, -1.3, 1.3, 5.2, 7.8}, 8.8, 14.4, light);
    const std::vector<ParkedCar> nearRow{{&van, -6.5, 8.9, QColor(0xDA, 0xDC, 0xD8)},
                                         {&hatchback, 6.5, 9.2, QColor(0x3C, 0x4C, 0x3E)},
                                         {&estateSuv, -2.6, 9.0, QColor(0x46, 0x4C, 0x54)},
                                         {&saloon, 2.6, 9.1, QColor(0xB4, 0xBA, 0xC0)}};
    for (const ParkedCar& car : nearRow) parkedCar(p, camera, car, light);

    if (light.evening) {
        // Low warm light from the left and the cool of the lamps from the right.
        glow(p, QPointF(0.12 * W, 0.84 * H), 900, 240, QColor(0xF0, 0xC8, 0x90, 56));
        glow(p, QPointF(0.86 * W, 0.82 * H), 820, 230, QColor(0xB8, 0xCC, 0xE8, 48));
    } else {
        glow(p, QPointF(0.3 * W, 0.75 * H), 1100, 300, QColor(0xFF, 0xF6, 0xE0, 22));
    }
}

void officeCarPark(QPainter& p) { carPark(p, daylight); }
void eveningCarPark(QPainter& p) { carPark(p, dusk); }

// ---- City promenade ------------------------------------------------------------------

// The walkers' camera: the eye 1.05 m above the paving, the horizon at 0.49 of
// the height and the picture stretched across, as the crowd walk places its
// figures (1.5 times the height and the width as focal lengths).
const GroundCamera promenadeCamera{QPointF(W / 2, 0.49 * H), 1.5 * W, 1.5 * H, 1.05};

// The shop fronts stand this far either side of the promenade's middle, m.
constexpr double frontage = 5.6;

struct TownHouse {
    double from, to;  // along the street, m
    double height;    // to the cornice, m
    QColor render;    // the facade's paint
    QColor awning;    // of the shop below; transparent for none
};

// A quadrilateral on the facade of a side (-1 left, +1 right).
QPolygonF facade(const GroundCamera& camera, double side, double from, double to, double low, double high, double out = 0) {
    const double x = side * (frontage - out);
    return camera.polygon({{x, low, from}, {x, low, to}, {x, high, to}, {x, high, from}});
}

// A town house along one side: its end wall where it stands above a lower
// neighbour, the rendered facade with rows of windows and a cornice, and a
// shop on the ground floor with its sign band, glass and awning. The left side
// stands in shade, the right one in the sun.
void townHouse(QPainter& p, const GroundCamera& camera, double side, const TownHouse& house, Scatter& random) {
    const bool sunlit = side > 0;
    const QColor wall = sunlit ? house.render.lighter(106) : house.render.darker(150);
    const double depth = 14;
    fillPolygon(p, camera.polygon({{side * frontage, 0, house.from}, {side * (frontage + depth), 0, house.from},
                                   {side * (frontage + depth), house.height + 0.6, house.from}, {side * frontage, house.height + 0.6, house.from}}),
                sunlit ? house.render.darker(118) : house.render.darker(135));
    fillPolygon(p, facade(camera, side, house.from, house.to, 0, house.height), wall);
    // The cornice: its shadow on the wall, the underside seen from the street
    // and its paler face.
    const double eaves = house.height - 0.1, reach = 0.35;
    fillPolygon(p, facade(camera, side, house.from, house.to, eaves - 0.35, eaves), wall.darker(125));
    fillPolygon(p, camera.polygon({{side * frontage, eaves, house.from}, {side * frontage, eaves, house.to},
                                   {side * (frontage - reach), eaves, house.to}, {side * (frontage - reach), eaves, house.from}}),
                wall.darker(140));
    fillPolygon(p, facade(camera, side, house.from, house.to, eaves, house.height + 0.6, reach), wall.lighter(110));
    // Windows of the upper floors; too fine to draw far along the street.
    const QColor glass = sunlit ? QColor(0x4C, 0x5A, 0x68) : QColor(0x2C, 0x34, 0x3C);
    const QColor frame = sunlit ? QColor(0xEC, 0xE8, 0xDE) : QColor(0x9A, 0x98, 0x90);
    if (house.from < 110) {
        const int columns = std::max(1, int((house.to - house.from - 0.8) / 1.9));
        const double pitch = (house.to - house.from) / columns;
        for (double floor = 4.6; floor + 2.6 < house.height; floor += 3.3) {
            for (int column = 0; column < columns; ++column) {
                const double from = house.from + column * pitch + (pitch - 1.0) / 2;
                fillPolygon(p, facade(camera, side, from - 0.08, from + 1.08, floor + 0.55, floor + 2.45), frame);
                const QPolygonF pane = facade(camera, side, from, from + 1.0, floor + 0.65, floor + 2.35);
                fillPolygon(p, pane, vertical(pane.boundingRect().top(), pane.boundingRect().bottom(),
                                              {{0, glass.lighter(sunlit ? 150 : 125)}, {1, glass}}));
                // A sill under each window.
                fillPolygon(p, facade(camera, side, from - 0.12, from + 1.12, floor + 0.45, floor + 0.58, 0.08), frame.darker(108));
            }
        }
    }
    // The shop: its sign band, a dark glazed front between piers and the awning.
    fillPolygon(p, facade(camera, side, house.from, house.to, 3.3, 4.1), wall.darker(118));
    if (house.from < 120) {
        // The shop window mirrors the street: paler at the top, darker where
        // the goods stand, split by slim frames, with the door in the middle.
        const QPolygonF shop = facade(camera, side, house.from + 0.5, house.to - 0.5, 0.35, 3.1);
        const QColor mirror = sunlit ? QColor(0x8A, 0x96, 0x9E) : QColor(0x4A, 0x54, 0x5C);
        fillPolygon(p, shop, vertical(shop.boundingRect().top(), shop.boundingRect().bottom(),
                                      {{0, mirror}, {0.45, mirror.darker(150)}, {1, mirror.darker(210)}}));
        for (double at = house.from + 1.2; at < house.to - 1; at += random.between(1.4, 2.4)) {
            glow(p, camera.at({side * (frontage + 0.3), random.between(0.8, 1.6), at}), std::max(3.0, camera.scale(at) * 0.45),
                 std::max(2.0, camera.scale(at) * 0.25), QColor(0xE8, 0xDC, 0xC0, sunlit ? 34 : 44));
        }
        const double middle = (house.from + house.to) / 2;
        fillPolygon(p, facade(camera, side, middle - 0.55, middle + 0.55, 0, 2.4), sunlit ? QColor(0x3A, 0x40, 0x46) : QColor(0x24, 0x28, 0x2C));
        for (double at = house.from + 0.5; at <= house.to - 0.45; at += 1.6) {
            fillPolygon(p, facade(camera, side, at - 0.04, at + 0.04, 0.35, 3.1), frame.darker(140));
        }
        for (double at = house.from + 0.5; at <= house.to - 0.4; at += (house.to - house.from - 1) / 2) {
            fillPolygon(p, facade(camera, side, at - 0.15, at + 0.15, 0, 3.3), wall.darker(112));
        }
    }
    if (house.awning.alpha() > 0) {
        const double x0 = side * frontage, x1 = side * (frontage - 1.4);
        const QPolygonF top = camera.polygon({{x0, 3.25, house.from + 0.4}, {x0, 3.25, house.to - 0.4}, {x1, 2.75, house.to - 0.4}, {x1, 2.75, house.from + 0.4}});
        const QColor cloth = sunlit ? house.awning : house.awning.darker(140);
        fillPolygon(p, top, cloth);
        fillPolygon(p, camera.polygon({{x1, 2.75, house.from + 0.4}, {x1, 2.75, house.to - 0.4}, {x1, 2.45, house.to - 0.4}, {x1, 2.45, house.from + 0.4}}),
                    cloth.darker(125));
    }
}

// An old lamp of the promenade: a slim dark post and a lantern on top.
void streetLamp(QPainter& p, const GroundCamera& camera, double x, double z) {
    const double s = camera.scale(z);
    const QColor iron(0x26, 0x30, 0x2C);
    castShadow(p, camera.at({x + 0.5, 0, z}), s * 0.6, s * 0.12, 70);
    line(p, camera.at({x, 0, z}), camera.at({x, 3.6, z}), iron, std::max(1.5, s * 0.1));
    fillPolygon(p, camera.polygon({{x - 0.15, 0, z}, {x + 0.15, 0, z}, {x + 0.09, 0.6, z}, {x - 0.09, 0.6, z}}), iron);
    const QPointF a = camera.at({x - 0.2, 3.6, z}), b = camera.at({x + 0.2, 4.3, z});
    const double half = std::max(1.5, s * 0.2);
    const double mid = (a.x() + b.x()) / 2;
    fillPolygon(p, QPolygonF({QPointF(mid - half * 0.6, a.y()), QPointF(mid + half * 0.6, a.y()), QPointF(mid + half, b.y() + (a.y() - b.y()) * 0.2),
                              QPointF(mid - half, b.y() + (a.y() - b.y()) * 0.2)}),
                QColor(0xD8, 0xD4, 0xC4));
    fillPolygon(p, QPolygonF({QPointF(mid - half * 1.2, b.y() + (a.y() - b.y()) * 0.2), QPointF(mid + half * 1.2, b.y() + (a.y() - b.y()) * 0.2),
                              QPointF(mid, b.y())}),
                iron);
}

// A young lime in a grate of the paving: a slim trunk and a rounded crown.
void streetTree(QPainter& p, const GroundCamera& camera, double x, double z, std::uint32_t seed, const QColor& leaves) {
    const double s = camera.scale(z);
    castShadow(p, camera.at({x + 1.2, 0, z + 0.6}), s * 2.4, s * 0.5, 60);
    fillPolygon(p, camera.polygon({{x - 0.6, 0, z - 0.6}, {x + 0.6, 0, z - 0.6}, {x + 0.6, 0, z + 0.6}, {x - 0.6, 0, z + 0.6}}), QColor(0x4A, 0x4C, 0x4C));
    const QPointF base = camera.at({x, 0, z}), top = camera.at({x, 3.0, z});
    trunk(p, base, top, std::max(2.0, s * 0.1));
    const QPointF crown = camera.at({x, 4.6, z});
    leafCanopy(p, top, QRectF(crown.x() - s * 2.0, crown.y() - s * 1.9, s * 4.0, s * 3.4), leaves, seed, 160);
}

// The far end of the promenade: the old town hall across it, its clock tower
// rising over the roofs.
void townHall(QPainter& p, const GroundCamera& camera) {
    const double z = 170;
    const QColor stone(0xD6, 0xC8, 0xAA);
    fillPolygon(p, camera.polygon({{-16, 0, z}, {16, 0, z}, {16, 15, z}, {-16, 15, z}}), stone.darker(104));
    for (double y = 4.5; y < 14; y += 3.5) {
        for (double x = -15; x < 15; x += 2.2) {
            fillPolygon(p, camera.polygon({{x + 0.6, y, z}, {x + 1.4, y, z}, {x + 1.4, y + 1.9, z}, {x + 0.6, y + 1.9, z}}), QColor(0x5C, 0x60, 0x64));
        }
    }
    fillPolygon(p, camera.polygon({{-2.0, 0, z}, {2.0, 0, z}, {2.0, 3.6, z}, {-2.0, 3.6, z}}), QColor(0x3E, 0x3A, 0x34));
    // A steep roof, in weathered copper.
    fillPolygon(p, camera.polygon({{-16.5, 15, z}, {16.5, 15, z}, {14, 19, z}, {-14, 19, z}}), QColor(0x6A, 0x8C, 0x7E));
    // The tower.
    const double tz = z + 4;
    fillPolygon(p, camera.polygon({{-2.4, 0, tz}, {2.4, 0, tz}, {2.4, 33, tz}, {-2.4, 33, tz}}), stone.lighter(104));
    fillPolygon(p, camera.polygon({{0.9, 12, tz}, {2.4, 12, tz}, {2.4, 33, tz}, {0.9, 33, tz}}), QColor(0, 0, 0, 30));
    const QPointF dial = camera.at({0, 28, tz});
    const double r = camera.scale(tz) * 1.5;
    p.setPen(QPen(QColor(0x3A, 0x36, 0x30), std::max(1.0, r * 0.12)));
    p.setBrush(QColor(0xF0, 0xEC, 0xE0));
    p.drawEllipse(dial, r * 1.6, r);
    p.setPen(QPen(QColor(0x2A, 0x26, 0x22), std::max(1.0, r * 0.15), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(dial, dial + QPointF(r * 0.9, -r * 0.35));
    p.drawLine(dial, dial + QPointF(-r * 0.2, -r * 0.75));
    for (const double y : {15.5, 19.5, 23.0}) {
        fillPolygon(p, camera.polygon({{-0.5, y, tz}, {0.5, y, tz}, {0.5, y + 1.8, tz}, {-0.5, y + 1.8, tz}}), QColor(0x4A, 0x4C, 0x50));
    }
    // The belfry's openings under the roof.
    for (const double x : {-1.5, 0.3}) {
        fillPolygon(p, camera.polygon({{x, 30.4, tz}, {x + 1.2, 30.4, tz}, {x + 1.2, 32.4, tz}, {x, 32.4, tz}}), QColor(0x36, 0x34, 0x30));
    }
    fillPolygon(p, camera.polygon({{-2.9, 33, tz}, {2.9, 33, tz}, {0, 44, tz}}), QColor(0x5E, 0x84, 0x76));
    line(p, camera.at({0, 44, tz}), camera.at({0, 47, tz}), QColor(0x4A, 0x4A, 0x44), 2);
}

// Stone slabs from the shop fronts to the shooter: a light warm grey with
// joints along and across that fade with distance, a granite gutter by each
// side and the shade of the left-hand houses over the left of the street.
void paving(QPainter& p, const GroundCamera& camera) {
    const double horizon = camera.centre.y();
    verticalFill(p, QRectF(0, horizon, W, H - horizon), {{0, QColor(0xC4, 0xBE, 0xB2)}, {0.4, QColor(0xB6, 0xAE, 0xA0)}, {1, QColor(0x9E, 0x96, 0x8A)}});
    mottle(p, QRectF(0, horizon + 20, W, H - horizon - 20), QColor(0x6A, 0x62, 0x56, 22), 60, 140, 4101, 3, 0.25);
    mottle(p, QRectF(0, horizon + 20, W, H - horizon - 20), QColor(0xFF, 0xFA, 0xF0, 22), 40, 120, 4102, 3, 0.25);
    const auto joint = [&](double z) { return QColor(0x5A, 0x54, 0x4A, int(std::clamp(44 - z * 0.7, 0.0, 44.0))); };
    for (double x = -frontage; x <= frontage + 0.01; x += 1.2) {
        for (double z = 3; z < 60; z += 4) line(p, camera.at({x, 0, z}), camera.at({x, 0, z + 4}), joint(z), std::max(0.8, camera.scale(z) * 0.012));
    }
    for (double z = 3.0; z < 60; z += 1.2) {
        line(p, camera.at({-frontage, 0, z}), camera.at({frontage, 0, z}), joint(z), std::max(0.6, camera.scale(z) * 0.012));
    }
    // Darker granite setts along each gutter.
    for (const double side : {-1.0, 1.0}) {
        fillPolygon(p, camera.polygon({{side * 4.1, 0, 3}, {side * 4.5, 0, 3}, {side * 4.5, 0, 400}, {side * 4.1, 0, 400}}), QColor(0x6C, 0x68, 0x62, 150));
    }
    // The shade of the houses on the left reaching over the paving.
    fillPolygon(p, camera.polygon({{-frontage - 1, 0, 3}, {-1.6, 0, 3}, {-1.6, 0, 400}, {-frontage - 1, 0, 400}}), QColor(0x30, 0x38, 0x50, 50));
    line(p, camera.at({-1.6, 0, 3}), camera.at({-1.6, 0, 400}), QColor(0x30, 0x38, 0x50, 24), 30);
}

// A bench by the shop fronts: a seat on two iron frames and a back rest
// towards the houses.
void bench(QPainter& p, const GroundCamera& camera, double side, double z) {
    const QColor wood = side > 0 ? QColor(0x8A, 0x6E, 0x4E) : QColor(0x5E, 0x4C, 0x38);
    const QColor iron(0x26, 0x2A, 0x2A);
    castShadow(p, camera.at({side * 4.75, 0, z + 0.9}), camera.scale(z) * 0.6, camera.scale(z) * 0.2, 60);
    for (const double leg : {z + 0.15, z + 1.65}) {
        for (const double x : {4.55, 4.85}) {
            fillPolygon(p, camera.polygon({{side * (x - 0.03), 0, leg}, {side * (x - 0.03), 0.45, leg}, {side * (x + 0.03), 0.45, leg}, {side * (x + 0.03), 0, leg}}), iron);
        }
    }
    fillPolygon(p, camera.polygon({{side * 4.9, 0.5, z}, {side * 4.9, 0.5, z + 1.8}, {side * 4.95, 0.92, z + 1.8}, {side * 4.95, 0.92, z}}), wood.darker(115));
    fillPolygon(p, camera.polygon({{side * 4.45, 0.45, z}, {side * 4.45, 0.45, z + 1.8}, {side * 4.9, 0.47, z + 1.8}, {side * 4.9, 0.47, z}}), wood);
    fillPolygon(p, camera.polygon({{side * 4.45, 0.39, z}, {side * 4.45, 0.39, z + 1.8}, {side * 4.45, 0.45, z + 1.8}, {side * 4.45, 0.45, z}}), wood.darker(140));
}

void promenade(QPainter& p) {
    const GroundCamera& camera = promenadeCamera;
    cloudySky(p, camera.centre.y(), 4001, 6, QColor(0x46, 0x7E, 0xC2), QColor(0xD2, 0xE0, 0xEA));
    paving(p, camera);
    townHall(p, camera);
    // The houses along both sides, from the far end to the nearest.
    const QColor renders[] = {QColor(0xE6, 0xD8, 0xB4), QColor(0xD0, 0xC8, 0xB8), QColor(0xB8, 0xC8, 0xBC), QColor(0xE8, 0xE2, 0xD2),
                              QColor(0xC8, 0xB4, 0x92), QColor(0xBE, 0xC8, 0xD2), QColor(0xDA, 0xC6, 0xA2), QColor(0xCC, 0xCE, 0xC4)};
    const QColor awnings[] = {QColor(0x3E, 0x5A, 0x48), QColor(0x2E, 0x3E, 0x5A), QColor(0xC8, 0xB8, 0x8C), QColor(0, 0, 0, 0),
                              QColor(0x6A, 0x6A, 0x70), QColor(0x7A, 0x64, 0x48)};
    for (const double side : {-1.0, 1.0}) {
        Scatter random(side < 0 ? 4201 : 4202);
        std::vector<TownHouse> houses;
        for (double from = 8; from < 175;) {
            const double length = random.between(9, 15);
            houses.push_back({from, from + length, random.between(12.5, 19.5), renders[int(random.next() * 8) % 8], awnings[int(random.next() * 6) % 6]});
            from += length;
        }
        for (auto house = houses.rbegin(); house != houses.rend(); ++house) townHouse(p, camera, side, *house, random);
    }
    // Trees, benches and lamps down both sides, the farthest first; benches
    // stand by the shop fronts nearest to the shooter.
    const QColor leaves(0x4E, 0x74, 0x3A);
    for (double z = 96; z >= 12; z -= 14) {
        for (const double side : {-1.0, 1.0}) {
            streetTree(p, camera, side * 3.7, z + 7, std::uint32_t(4300 + z * 2 + (side > 0)), side > 0 ? leaves : leaves.darker(125));
            if (z < 30) bench(p, camera, side, z + 2.5);
            streetLamp(p, camera, side * 3.9, z);
        }
    }
    glow(p, QPointF(0.68 * W, 0.7 * H), 900, 260, QColor(0xFF, 0xF4, 0xDC, 30));
}

}  // namespace

int main(int argc, char** argv) {
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        return saveBackdrops(assets / "images", {
            {"city-promenade-v1.png", promenade},
            {"parking-office-v2.png", officeCarPark},
            {"parking-escape-v2.png", eveningCarPark},
        });
    });
}
