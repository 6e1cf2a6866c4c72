#pragma once

// Drawing pieces of the opaque backdrops that tools/assets generates: the stage
// backgrounds and the scene pictures. All draw in pixels of a 1920 × 1080 picture:
// gradients and soft pools of light, a one-point perspective box for halls and
// bays, skies, tree lines, berms, grass, gravel, wood, steel and the furniture
// of ranges. Broad tones rather than fine noise, since the pictures are shown
// dimmed, through a colour filter, and watched by a camera that looks for a spot.

#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tools/assets/picture_canvas.h"

namespace tarvona::assets {

inline constexpr double backdropWidth = 1920;
inline constexpr double backdropHeight = 1080;

// The summer ranges' palette: sandy berm earth, the grass on its crest, the
// leaves of the woods behind.
inline const QColor sandEarth(0xA8, 0x92, 0x6C);
inline const QColor bermGrass(0x5E, 0x7C, 0x40);
inline const QColor summerLeaves(0x3E, 0x5C, 0x34);

inline QPointF lerp(QPointF a, QPointF b, double t) { return a + (b - a) * t; }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

inline QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF(), t)), float(lerp(a.greenF(), b.greenF(), t)),
                            float(lerp(a.blueF(), b.blueF(), t)), float(lerp(a.alphaF(), b.alphaF(), t)));
}

inline void fillPolygon(QPainter& p, const QPolygonF& shape, const QBrush& brush) {
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPolygon(shape);
}

inline QLinearGradient vertical(double top, double bottom, std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient gradient(0, top, 0, bottom);
    for (const auto& [at, colour] : stops) gradient.setColorAt(at, colour);
    return gradient;
}

inline void verticalFill(QPainter& p, const QRectF& area, std::initializer_list<std::pair<double, QColor>> stops) {
    p.fillRect(area, vertical(area.top(), area.bottom(), stops));
}

// A soft pool of light.
inline void glow(QPainter& p, QPointF centre, double rx, double ry, const QColor& colour) {
    QRadialGradient light(QPointF(0, 0), 1);
    QColor clear = colour;
    clear.setAlpha(0);
    light.setColorAt(0, colour);
    light.setColorAt(1, clear);
    p.save();
    p.translate(centre);
    p.scale(rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(QPointF(0, 0), 1, 1);
    p.restore();
}

// One-point perspective of a box-shaped space: the frame of the picture at the
// front and the back rectangle at the far end. depth 0 is the front, 1 the back;
// equal steps in depth are equal steps in distance.
class Space {
public:
    Space(QRectF front, QRectF back, double farDistance = 6) : _front(front), _back(back), _far(farDistance) {}

    QRectF frame(double depth) const {
        const double distance = 1 + depth * (_far - 1);
        const double t = (1 - 1 / distance) / (1 - 1 / _far);
        return {lerp(_front.topLeft(), _back.topLeft(), t), lerp(_front.bottomRight(), _back.bottomRight(), t)};
    }
    // A point on the floor, across (0 left, 1 right) and deep.
    QPointF floor(double across, double depth) const {
        const QRectF f = frame(depth);
        return {lerp(f.left(), f.right(), across), f.bottom()};
    }
    QPointF ceiling(double across, double depth) const {
        const QRectF f = frame(depth);
        return {lerp(f.left(), f.right(), across), f.top()};
    }
    // A point on a side wall (left or right), high from 0 (floor) to 1 (ceiling).
    QPointF wall(bool right, double high, double depth) const {
        const QRectF f = frame(depth);
        return {right ? f.right() : f.left(), lerp(f.bottom(), f.top(), high)};
    }
    // A quadrilateral on the floor between two depths and two positions across.
    QPolygonF floorPatch(double a0, double a1, double d0, double d1) const {
        return QPolygonF({floor(a0, d0), floor(a1, d0), floor(a1, d1), floor(a0, d1)});
    }
    QPolygonF ceilingPatch(double a0, double a1, double d0, double d1) const {
        return QPolygonF({ceiling(a0, d0), ceiling(a1, d0), ceiling(a1, d1), ceiling(a0, d1)});
    }
    QPolygonF wallPatch(bool right, double h0, double h1, double d0, double d1) const {
        return QPolygonF({wall(right, h0, d0), wall(right, h0, d1), wall(right, h1, d1), wall(right, h1, d0)});
    }
    // The upright panel across the space at a depth, from across a0 to a1 and
    // from the floor up to high.
    QRectF upright(double a0, double a1, double high, double depth) const {
        const QRectF f = frame(depth);
        const double bottom = f.bottom();
        return QRectF(QPointF(lerp(f.left(), f.right(), a0), lerp(bottom, f.top(), high)),
                      QPointF(lerp(f.left(), f.right(), a1), bottom));
    }
    const QRectF& back() const { return _back; }

    void paintShell(QPainter& p, const QBrush& ceiling, const QBrush& left, const QBrush& right,
                    const QBrush& floorBrush, const QBrush& backBrush) const {
        const QRectF f = _front;
        fillPolygon(p, QPolygonF({f.topLeft(), f.topRight(), _back.topRight(), _back.topLeft()}), ceiling);
        fillPolygon(p, QPolygonF({f.topLeft(), _back.topLeft(), _back.bottomLeft(), f.bottomLeft()}), left);
        fillPolygon(p, QPolygonF({f.topRight(), _back.topRight(), _back.bottomRight(), f.bottomRight()}), right);
        fillPolygon(p, QPolygonF({f.bottomLeft(), f.bottomRight(), _back.bottomRight(), _back.bottomLeft()}),
                    floorBrush);
        p.fillRect(_back, backBrush);
    }

private:
    QRectF _front;
    QRectF _back;
    double _far;
};

// A point of an open-air place in metres: x to the right, y up from the ground,
// z straight ahead of the camera.
struct Place {
    double x;
    double y;
    double z;
};

// A camera standing on level ground and looking level along z: where the
// places of the ground, of cars and of buildings fall in the picture. The
// horizon runs through `centre`; the focal lengths are in pixels, apart for
// the two directions when the picture is stretched.
struct GroundCamera {
    QPointF centre;
    double focalX;
    double focalY;
    double eye;  // height of the lens above the ground, m

    QPointF at(const Place& place) const {
        return {centre.x() + focalX * place.x / place.z, centre.y() - focalY * (place.y - eye) / place.z};
    }
    QPolygonF polygon(std::initializer_list<Place> places) const {
        QPolygonF shape;
        for (const Place& place : places) shape << at(place);
        return shape;
    }
    // Pixels per metre upright at depth z.
    double scale(double z) const { return focalY / z; }
    // The height in the picture of the ground at depth z.
    double groundLine(double z) const { return centre.y() + focalY * eye / z; }
};

inline void line(QPainter& p, QPointF a, QPointF b, const QColor& colour, double width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
}

// ---- Outdoors ----------------------------------------------------------------

inline void sky(QPainter& p, double horizon, const QColor& top, const QColor& low, std::uint32_t seed, int clouds) {
    verticalFill(p, QRectF(0, 0, backdropWidth, horizon + 2), {{0, top}, {1, low}});
    Scatter random(seed);
    for (int i = 0; i < clouds; ++i) {
        const QPointF centre(random.between(-100, backdropWidth + 100), random.between(horizon * 0.08, horizon * 0.7));
        const double size = random.between(90, 220) * (0.5 + centre.y() / horizon);
        for (int puff = 0; puff < 5; ++puff) {
            glow(p, centre + QPointF(random.between(-size, size), random.between(-size * 0.15, size * 0.15)),
                 size * random.between(0.6, 1.0), size * random.between(0.18, 0.3), QColor(255, 255, 255, 55));
        }
    }
}

// A band of distant trees along the horizon: rounded crowns, hazier further away.
inline void treeLine(QPainter& p, double base, double height, const QColor& colour, std::uint32_t seed, double crown = 60) {
    Scatter random(seed);
    QPainterPath crowns;
    crowns.setFillRule(Qt::WindingFill);
    for (double x = -crown; x < backdropWidth + crown; x += crown * random.between(0.5, 0.9)) {
        const double h = height * random.between(0.6, 1.0);
        const double r = crown * random.between(0.7, 1.1);
        crowns.addEllipse(QPointF(x, base - h + r * 0.6), r, r * 0.9);
        crowns.addRect(QRectF(x - r, base - h + r * 0.6, 2 * r, h - r * 0.6 + 2));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(base - height - crown, base, {{0, colour.lighter(112)}, {1, colour.darker(118)}}));
    p.drawPath(crowns);
}

// A conifer: a straight trunk and a tiered crown, base at the ground.
inline void spruce(QPainter& p, QPointF base, double height, const QColor& needles, const QColor& bark) {
    const double width = height * 0.36;
    p.setPen(Qt::NoPen);
    p.setBrush(bark);
    p.drawRect(QRectF(base.x() - height * 0.018, base.y() - height * 0.25, height * 0.036, height * 0.25));
    for (int tier = 0; tier < 4; ++tier) {
        const double top = base.y() - height * (1 - tier * 0.2);
        const double bottom = base.y() - height * (0.42 - tier * 0.1) + (tier == 3 ? height * 0.2 : 0);
        const double half = width / 2 * (0.45 + tier * 0.2);
        QPolygonF tierShape({QPointF(base.x(), top), QPointF(base.x() + half, bottom),
                             QPointF(base.x() - half, bottom)});
        QLinearGradient shade(base.x() - half, 0, base.x() + half, 0);
        shade.setColorAt(0, needles.lighter(118));
        shade.setColorAt(1, needles.darker(135));
        p.setBrush(shade);
        p.drawPolygon(tierShape);
    }
}

// A pine: a tall bare trunk with a crown of soft clumps at the top.
inline void pine(QPainter& p, QPointF base, double height, const QColor& needles, const QColor& bark, Scatter& random) {
    const double trunk = height * 0.03;
    QLinearGradient shade(base.x() - trunk, 0, base.x() + trunk, 0);
    shade.setColorAt(0, bark.lighter(125));
    shade.setColorAt(1, bark.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPolygon(QPolygonF({QPointF(base.x() - trunk, base.y()), QPointF(base.x() + trunk, base.y()),
                             QPointF(base.x() + trunk * 0.5, base.y() - height * 0.95),
                             QPointF(base.x() - trunk * 0.5, base.y() - height * 0.95)}));
    for (int clump = 0; clump < 6; ++clump) {
        const QPointF centre(base.x() + random.between(-height * 0.14, height * 0.14),
                             base.y() - height * random.between(0.72, 0.98));
        const double r = height * random.between(0.07, 0.12);
        p.setBrush(shaded(needles, centre - QPointF(r, r), centre + QPointF(r, r), 120, 140));
        p.drawEllipse(centre, r * 1.3, r * 0.8);
    }
}

// A leafy bush of a few overlapping round clumps.
inline void bush(QPainter& p, QPointF base, double size, const QColor& leaves, Scatter& random) {
    p.setPen(Qt::NoPen);
    for (int clump = 0; clump < 5; ++clump) {
        const QPointF centre(base.x() + random.between(-size * 0.6, size * 0.6), base.y() - random.between(0.2, 0.6) * size);
        const double r = size * random.between(0.35, 0.55);
        p.setBrush(shaded(leaves, centre - QPointF(r, r), centre + QPointF(r, r), 118, 150));
        p.drawEllipse(centre, r, r * 0.85);
    }
}

// An earth berm across the back: a flat top edge with a soft crest of grass and a
// sandy face; left and right give its ends.
inline void berm(QPainter& p, double left, double right, double top, double bottom, const QColor& face, const QColor& grass) {
    QPainterPath shape;
    shape.moveTo(left - 60, bottom);
    shape.cubicTo(left - 20, top + 30, left + 20, top, left + 80, top);
    shape.lineTo(right - 80, top);
    shape.cubicTo(right - 20, top, right + 20, top + 30, right + 60, bottom);
    shape.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(top, bottom, {{0, face.lighter(112)}, {0.6, face}, {1, face.darker(125)}}));
    p.drawPath(shape);
    // The grassed crest.
    QPainterPath crest;
    crest.moveTo(left - 20, top + 40);
    crest.cubicTo(left, top + 8, left + 30, top - 6, left + 80, top - 6);
    crest.lineTo(right - 80, top - 6);
    crest.cubicTo(right - 30, top - 6, right, top + 8, right + 20, top + 40);
    crest.cubicTo(backdropWidth / 2 + 300, top + 22, backdropWidth / 2 - 300, top + 26, left - 20, top + 40);
    p.setBrush(vertical(top - 6, top + 40, {{0, grass.lighter(115)}, {1, grass.darker(120)}}));
    p.drawPath(crest);
}

// Mown grass from the horizon to the bottom, with stripes running away.
inline void grassField(QPainter& p, double horizon, const QColor& near, const QColor& far, int stripes) {
    verticalFill(p, QRectF(0, horizon, backdropWidth, backdropHeight - horizon), {{0, far}, {1, near}});
    const QPointF vanish(backdropWidth / 2, horizon - (backdropHeight - horizon) * 0.9);
    for (int i = 0; i < stripes; i += 2) {
        const double a = -backdropWidth * 1.5 + (backdropWidth * 4.0) * i / stripes;
        const double b = -backdropWidth * 1.5 + (backdropWidth * 4.0) * (i + 1) / stripes;
        const double t = (horizon - vanish.y()) / (backdropHeight - vanish.y());
        QPolygonF stripe({lerp(vanish, QPointF(a, backdropHeight), t), lerp(vanish, QPointF(b, backdropHeight), t), QPointF(b, backdropHeight), QPointF(a, backdropHeight)});
        fillPolygon(p, stripe, QColor(255, 255, 255, 10));
    }
}

// A wooden post of a target stand, base on the ground.
inline void stand(QPainter& p, QPointF base, double height, const QColor& wood) {
    const double post = std::max(3.0, height * 0.05);
    p.setPen(Qt::NoPen);
    p.setBrush(wood);
    p.drawRect(QRectF(base.x() - height * 0.32, base.y() - height, post, height));
    p.drawRect(QRectF(base.x() + height * 0.32 - post, base.y() - height, post, height));
    p.setBrush(wood.darker(130));
    p.drawRect(QRectF(base.x() - height * 0.36, base.y() - post * 0.8, height * 0.72, post * 0.8));
}

// A plywood barricade wall with its frame of battens.
inline void barricade(QPainter& p, const QRectF& wall, const QColor& board) {
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(wall.top(), wall.bottom(), {{0, board.lighter(110)}, {1, board.darker(120)}}));
    p.drawRect(wall);
    const double batten = std::max(3.0, wall.width() * 0.05);
    const QColor frame = board.darker(150);
    p.setBrush(frame);
    p.drawRect(QRectF(wall.left(), wall.top(), batten, wall.height()));
    p.drawRect(QRectF(wall.right() - batten, wall.top(), batten, wall.height()));
    p.drawRect(QRectF(wall.left(), wall.top() + wall.height() * 0.48, wall.width(), batten * 0.8));
    p.drawRect(QRectF(wall.left(), wall.top(), wall.width(), batten * 0.8));
    // Feet holding it up.
    p.setBrush(frame.darker(120));
    p.drawRect(QRectF(wall.left() - batten * 2, wall.bottom() - batten, wall.width() + batten * 4, batten));
}

// A steel barrel standing on the ground.
inline void barrel(QPainter& p, QPointF base, double height, const QColor& paint) {
    const double width = height * 0.66;
    const QRectF body(base.x() - width / 2, base.y() - height, width, height);
    QLinearGradient shade(body.left(), 0, body.right(), 0);
    shade.setColorAt(0, paint.darker(130));
    shade.setColorAt(0.35, paint.lighter(130));
    shade.setColorAt(1, paint.darker(170));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(body, width * 0.08, width * 0.08);
    p.setBrush(QColor(0, 0, 0, 60));
    for (double at : {0.3, 0.66}) p.drawRect(QRectF(body.left(), body.top() + height * at, width, height * 0.035));
    p.setBrush(paint.lighter(115));
    p.drawEllipse(QPointF(base.x(), body.top() + 2), width / 2, height * 0.05);
}

// ---- Indoors -----------------------------------------------------------------

// Lane marks on a floor: lines running from the front to the back.
inline void laneLines(QPainter& p, const Space& s, int lanes, double from, double to, const QColor& colour, double width) {
    for (int i = 1; i < lanes; ++i) {
        const double across = double(i) / lanes;
        p.setPen(Qt::NoPen);
        const QPointF a = s.floor(across, from), b = s.floor(across, to);
        const double wa = width, wb = width * (s.frame(to).width() / s.frame(from).width());
        fillPolygon(p, QPolygonF({a - QPointF(wa / 2, 0), a + QPointF(wa / 2, 0), b + QPointF(wb / 2, 0), b - QPointF(wb / 2, 0)}),
                    colour);
    }
}

// A line painted across the floor at a depth.
inline void floorLine(QPainter& p, const Space& s, double depth, double thickness, const QColor& colour) {
    fillPolygon(p, s.floorPatch(0, 1, depth, depth + thickness), colour);
}

// A row of ceiling lights at a depth: soft tubes with a glow below them.
inline void ceilingLights(QPainter& p, const Space& s, double depth, int count, const QColor& light, double glowAlpha) {
    for (int i = 0; i < count; ++i) {
        const double across = (i + 0.5) / count;
        const QPolygonF tube = s.ceilingPatch(across - 0.05, across + 0.05, depth, depth + 0.025);
        const QPointF centre = tube.boundingRect().center();
        QColor halo = light;
        halo.setAlphaF(float(glowAlpha));
        glow(p, centre, tube.boundingRect().width() * 1.1, tube.boundingRect().width() * 0.45, halo);
        fillPolygon(p, tube, light);
    }
}

// Baffles hanging across the ceiling: dark slanted beams at regular depths.
inline void ceilingBaffles(QPainter& p, const Space& s, double fromDepth, double toDepth, int count, const QColor& colour,
                    double drop) {
    for (int i = 0; i < count; ++i) {
        const double d = lerp(fromDepth, toDepth, double(i) / std::max(1, count - 1));
        const QRectF f = s.frame(d);
        const QRectF g = s.frame(d + 0.04);
        const double hang = f.height() * drop;
        QPolygonF beam({QPointF(f.left(), f.top()), QPointF(f.right(), f.top()), QPointF(g.right(), g.top() + hang),
                        QPointF(g.left(), g.top() + hang)});
        fillPolygon(p, beam, vertical(f.top(), g.top() + hang, {{0, colour.lighter(125)}, {1, colour.darker(130)}}));
    }
}

// Panels on both side walls at regular depths, with seams between them.
inline void wallPanels(QPainter& p, const Space& s, double fromDepth, double toDepth, int count, double low, double high,
                const QColor& colour, const QColor& seam) {
    for (bool right : {false, true}) {
        for (int i = 0; i < count; ++i) {
            const double d0 = lerp(fromDepth, toDepth, double(i) / count);
            const double d1 = lerp(fromDepth, toDepth, double(i + 1) / count);
            fillPolygon(p, s.wallPatch(right, low, high, d0, d1), colour);
            const QPointF a = s.wall(right, low, d1), b = s.wall(right, high, d1);
            line(p, a, b, seam, std::max(1.5, 6 * s.frame(d1).width() / backdropWidth));
        }
    }
}

// The dark rubber trap at the foot of a back wall, with its sloped lip.
inline void bulletTrap(QPainter& p, const QRectF& back, double height, const QColor& colour) {
    const QRectF trap(back.left(), back.bottom() - height, back.width(), height);
    p.fillRect(trap, vertical(trap.top(), trap.bottom(), {{0, colour.lighter(140)}, {0.15, colour}, {1, colour.darker(130)}}));
}


// ---- Materials and light ---------------------------------------------------------

// Soft blotches of another tone over an area: the broad unevenness of grass,
// earth or plaster that a photograph shows, without per-pixel noise. Blotches
// grow by nearGrowth towards the bottom of the area (the nearer ground).
inline void mottle(QPainter& p, const QRectF& area, const QColor& tone, int count, double size, std::uint32_t seed,
                   double nearGrowth = 0, double squash = 0.45) {
    Scatter random(seed);
    for (int i = 0; i < count; ++i) {
        const QPointF at(random.between(area.left(), area.right()), random.between(area.top(), area.bottom()));
        const double depth = (at.y() - area.top()) / std::max(1.0, area.height());
        const double r = size * random.between(0.5, 1.2) * (1 + nearGrowth * depth);
        glow(p, at, r, r * squash, tone);
    }
}

// A fair-weather cloud: sunlit white puffs over a flat, greyer base.
inline void cumulus(QPainter& p, QPointF centre, double width, Scatter& random) {
    const double height = width * 0.3;
    for (int i = 0; i < 6; ++i) {
        glow(p, centre + QPointF(random.between(-0.35, 0.35) * width, random.between(0.05, 0.25) * height),
             width * random.between(0.2, 0.32), height * random.between(0.28, 0.4), QColor(0xA8, 0xB4, 0xC6, 110));
    }
    for (int i = 0; i < 10; ++i) {
        const double across = random.between(-0.36, 0.36);
        const double r = width * random.between(0.09, 0.17) * (1.2 - std::abs(across));
        const QPointF at = centre + QPointF(across * width, -random.between(0.1, 0.8) * height * (1 - std::abs(across)));
        glow(p, at + QPointF(r * 0.12, r * 0.18), r * 1.05, r * 0.85, QColor(0xC8, 0xD0, 0xDC, 120));
        glow(p, at, r, r * 0.8, QColor(0xFF, 0xFF, 0xFF, 215));
    }
}

// A daylight sky down to the horizon: deep blue overhead, pale near the ground,
// with fair-weather clouds smaller and flatter towards the horizon; width is that
// of the picture.
inline void cloudySky(QPainter& p, double horizon, std::uint32_t seed, int clouds, const QColor& top = QColor(0x3E, 0x76, 0xBA),
                      const QColor& low = QColor(0xCC, 0xDC, 0xE8), double width = backdropWidth) {
    verticalFill(p, QRectF(0, 0, width, horizon + 2), {{0, top}, {0.65, mix(top, low, 0.7)}, {1, low}});
    Scatter random(seed);
    for (int i = 0; i < clouds; ++i) {
        const double depth = random.between(0.05, 0.85);
        const QPointF centre(random.between(-80, width + 80), horizon * (0.08 + 0.8 * depth));
        p.save();
        p.translate(centre);
        p.scale(1, 1 - 0.45 * depth);
        cumulus(p, QPointF(0, 0), random.between(260, 460) * (1.15 - 0.75 * depth), random);
        p.restore();
    }
}

// A wood standing on base across left..right: rounded crowns up to height, each
// lit on its upper left and shaded below, one mass down to the ground.
inline void woodland(QPainter& p, double left, double right, double base, double height, const QColor& leaves,
                     std::uint32_t seed, double crown) {
    Scatter random(seed);
    struct Crown {
        QPointF centre;
        double radius;
    };
    std::vector<Crown> crowns;
    for (double x = left - crown; x < right + crown; x += crown * random.between(0.45, 0.8)) {
        const double r = crown * random.between(0.6, 1.1);
        const double top = base - height * random.between(0.5, 1.0);
        crowns.push_back({QPointF(x, top + r * 0.8), r});
        if (random.next() < 0.5) crowns.push_back({QPointF(x + random.between(-0.4, 0.4) * r, top + r * 0.35), r * 0.6});
    }
    QPainterPath mass;
    mass.setFillRule(Qt::WindingFill);
    for (const Crown& c : crowns) {
        mass.addEllipse(c.centre, c.radius, c.radius * 0.85);
        mass.addRect(QRectF(c.centre.x() - c.radius, c.centre.y(), 2 * c.radius, base - c.centre.y() + 1));
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(base - height, base, {{0, leaves.lighter(104)}, {1, leaves.darker(140)}}));
    p.drawPath(mass);
    p.setClipPath(mass);
    QColor lit = leaves.lighter(135);
    lit.setAlpha(120);
    QColor shade = leaves.darker(170);
    shade.setAlpha(90);
    for (const Crown& c : crowns) {
        glow(p, c.centre + QPointF(c.radius * 0.25, c.radius * 0.55), c.radius * 0.9, c.radius * 0.5, shade);
        glow(p, c.centre + QPointF(-c.radius * 0.3, -c.radius * 0.35), c.radius * 0.7, c.radius * 0.5, lit);
    }
    p.restore();
}

// Loose gravel over a floor: a broad tone lighter far away, soft patches, then
// pebbles that grow towards the front.
inline void gravel(QPainter& p, const QPolygonF& area, const QColor& stone, std::uint32_t seed, int pebbles) {
    const QRectF box = area.boundingRect();
    p.save();
    QPainterPath clip;
    clip.addPolygon(area);
    p.setClipPath(clip);
    fillPolygon(p, area, vertical(box.top(), box.bottom(), {{0, stone.lighter(110)}, {1, stone.darker(118)}}));
    mottle(p, box, QColor(0, 0, 0, 26), 60, box.width() * 0.06, seed, 2.5, 0.3);
    mottle(p, box, QColor(255, 255, 255, 20), 40, box.width() * 0.05, seed + 1, 2.5, 0.3);
    Scatter random(seed + 2);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < pebbles; ++i) {
        const double depth = std::pow(random.next(), 0.6);
        const double y = box.top() + depth * box.height();
        const double r = 0.6 + 4.2 * depth * depth;
        const bool light = random.next() < 0.5;
        p.setBrush(light ? QColor(255, 255, 250, 34) : QColor(0, 0, 0, 40));
        p.drawEllipse(QPointF(random.between(box.left(), box.right()), y), r * 1.6, r * 0.8);
    }
    p.restore();
}

// Blades of grass from top to bottom, longer and wider towards the front.
inline void grassBlades(QPainter& p, double top, double bottom, int count, double longest, const QColor& dark,
                        const QColor& light, std::uint32_t seed, double left = 0, double right = backdropWidth) {
    Scatter random(seed);
    for (int i = 0; i < count; ++i) {
        const double depth = std::pow(random.next(), 0.7);
        const double y = top + depth * (bottom - top);
        const double x = random.between(left, right);
        const double length = longest * (0.15 + 0.85 * depth * depth) * random.between(0.6, 1.0);
        const double lean = random.between(-0.35, 0.35) * length;
        p.setPen(QPen(random.next() < 0.45 ? light : dark, 0.6 + 1.6 * depth, Qt::SolidLine, Qt::RoundCap));
        QPainterPath blade(QPointF(x, y));
        blade.quadTo(QPointF(x + lean * 0.2, y - length * 0.6), QPointF(x + lean, y - length));
        p.drawPath(blade);
    }
}

// Boards side by side filling an area (upright boards when upright is set), each
// its own shade, with a few long grain lines and dark gaps between them.
inline void planks(QPainter& p, const QRectF& area, const QColor& wood, int boards, bool upright, std::uint32_t seed) {
    Scatter random(seed);
    const double step = (upright ? area.width() : area.height()) / boards;
    p.save();
    p.setClipRect(area);
    for (int i = 0; i < boards; ++i) {
        const QRectF board = upright ? QRectF(area.left() + i * step, area.top(), step, area.height())
                                     : QRectF(area.left(), area.top() + i * step, area.width(), step);
        const QColor tone = wood.lighter(int(random.between(88, 112)));
        p.fillRect(board, upright ? QBrush(tone) : QBrush(vertical(board.top(), board.bottom(), {{0, tone.lighter(108)}, {1, tone.darker(110)}})));
        for (int grain = 0; grain < 3; ++grain) {
            const double at = random.between(0.2, 0.8);
            QColor lineColour = tone.darker(118);
            lineColour.setAlpha(110);
            if (upright) {
                line(p, QPointF(board.left() + at * step, board.top()), QPointF(board.left() + at * step + random.between(-4, 4), board.bottom()), lineColour, 1);
            } else {
                line(p, QPointF(board.left(), board.top() + at * step), QPointF(board.right(), board.top() + at * step + random.between(-3, 3)), lineColour, 1);
            }
        }
        const QColor gap = wood.darker(220);
        if (upright) {
            line(p, board.topLeft(), board.bottomLeft(), gap, std::max(1.5, step * 0.04));
        } else {
            line(p, board.topLeft(), board.topRight(), gap, std::max(1.5, step * 0.05));
        }
    }
    p.restore();
}

// A steel sheet: a lit gradient from its upper left, a darker lower edge and a
// bolt in each corner.
inline void steelSheet(QPainter& p, const QRectF& sheet, const QColor& paint) {
    p.setPen(Qt::NoPen);
    p.setBrush(shaded(paint, sheet.topLeft(), sheet.bottomRight(), 118, 130));
    p.drawRect(sheet);
    const double edge = std::max(1.5, std::min(sheet.width(), sheet.height()) * 0.03);
    p.fillRect(QRectF(sheet.left(), sheet.bottom() - edge, sheet.width(), edge), paint.darker(150));
    p.fillRect(QRectF(sheet.left(), sheet.top(), sheet.width(), edge * 0.6), paint.lighter(130));
    const double inset = edge * 2.5;
    p.setBrush(paint.darker(160));
    for (const QPointF corner : {sheet.topLeft() + QPointF(inset, inset), sheet.topRight() + QPointF(-inset, inset),
                                 sheet.bottomLeft() + QPointF(inset, -inset), sheet.bottomRight() + QPointF(-inset, -inset)}) {
        p.drawEllipse(corner, edge * 0.7, edge * 0.7);
    }
}

// A backstop wall of long steel plates in overlapping courses, plates across
// each, their joints staggered, held by posts at the ends and streaked by rain
// from the capping rail.
inline void steelBackstop(QPainter& p, const QRectF& wall, int courses, int plates, const QColor& paint, std::uint32_t seed) {
    const double course = wall.height() / courses;
    p.fillRect(wall, QColor(0x26, 0x2A, 0x2E));
    Scatter random(seed);
    for (int row = 0; row < courses; ++row) {
        const double shift = row % 2 ? wall.width() / (2 * plates) : 0;
        for (int plate = -1; plate < plates; ++plate) {
            const QRectF sheet = QRectF(wall.left() + shift + plate * wall.width() / plates, wall.top() + row * course, wall.width() / plates, course)
                                     .intersected(wall);
            if (sheet.isEmpty()) continue;
            steelSheet(p, sheet.adjusted(1, 0, -1, 0), paint.lighter(int(random.between(94, 106))));
        }
        p.fillRect(QRectF(wall.left(), wall.top() + row * course, wall.width(), 7),
                   vertical(wall.top() + row * course, wall.top() + row * course + 7, {{0, QColor(0, 0, 0, 90)}, {1, QColor(0, 0, 0, 0)}}));
    }
    for (int streak = 0; streak < 40 * plates / 3; ++streak) {
        const double x = random.between(wall.left(), wall.right());
        const double length = random.between(0.2, 0.9) * wall.height();
        glow(p, QPointF(x, wall.top() + length / 2), random.between(3, 9), length / 2, QColor(0x1E, 0x22, 0x24, 40));
    }
    for (const double x : {wall.left(), wall.right()}) {
        p.fillRect(QRectF(x - 10, wall.top() - 10, 20, wall.height() + 10),
                   vertical(wall.top(), wall.bottom(), {{0, QColor(0x4A, 0x50, 0x56)}, {1, QColor(0x30, 0x34, 0x38)}}));
    }
    p.fillRect(QRectF(wall.left() - 10, wall.top() - 18, wall.width() + 20, 16),
               vertical(wall.top() - 18, wall.top(), {{0, QColor(0x8A, 0x90, 0x96)}, {1, QColor(0x44, 0x4A, 0x50)}}));
}

// A soft shadow cast on the ground, darkest at its middle.
inline void castShadow(QPainter& p, QPointF centre, double rx, double ry, int alpha = 90) {
    glow(p, centre, rx, ry, QColor(0, 0, 0, alpha));
}

// ---- Trees close by ---------------------------------------------------------------

// A crown of leaves hanging into the picture from a trunk: a dark mass inside,
// then leaf clusters over it, lit on the side towards the sun (upper left) and
// smaller towards the ragged edge, with bits of sky left between them.
inline void leafCanopy(QPainter& p, QPointF trunkTop, const QRectF& spread, const QColor& leaves, std::uint32_t seed, int clusters) {
    Scatter random(seed);
    const double scale = std::min(1.0, spread.width() / 600);
    const QPointF centre = spread.center();
    const auto reach = [&](QPointF at) {
        const QPointF d((at.x() - centre.x()) / (spread.width() / 2), (at.y() - centre.y()) / (spread.height() / 2));
        return std::sqrt(d.x() * d.x() + d.y() * d.y());
    };
    const auto inside = [&](double limit) {
        QPointF at;
        do {
            at = QPointF(random.between(spread.left(), spread.right()), random.between(spread.top(), spread.bottom()));
        } while (reach(at) > limit);
        return at;
    };
    for (int branch = 0; branch < 7; ++branch) {
        const QPointF end = inside(0.8);
        QPainterPath limb(trunkTop);
        limb.quadTo((trunkTop + end) / 2 + QPointF(0, random.between(-40, 10)), end);
        p.strokePath(limb, QPen(QColor(0x3A, 0x30, 0x26), random.between(5, 12) * scale, Qt::SolidLine, Qt::RoundCap));
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < clusters / 5; ++i) {
        const QPointF at = inside(0.75);
        const double r = random.between(50, 90) * scale;
        p.setBrush(leaves.darker(185));
        p.drawEllipse(at, r, r * 0.8);
    }
    for (int i = 0; i < clusters; ++i) {
        const QPointF at = inside(1.0);
        const double edge = reach(at);
        const double r = random.between(12, 30) * scale * (1.25 - 0.6 * edge);
        // Light falls from the upper left: clusters there are brighter.
        const double lit = std::clamp(0.5 - 0.35 * (at.x() - centre.x()) / spread.width() * 2 - 0.45 * (at.y() - centre.y()) / spread.height() * 2
                                          + random.between(-0.3, 0.3),
                                      0.0, 1.0);
        const QColor tone = mix(leaves.darker(165), leaves.lighter(135), lit);
        p.setBrush(tone);
        p.drawEllipse(at, r, r * 0.75);
        glow(p, at + QPointF(-r * 0.3, -r * 0.3), r * 0.7, r * 0.5, tone.lighter(122));
    }
}

// A tree trunk rising from the ground, shaded across.
inline void trunk(QPainter& p, QPointF base, QPointF top, double width) {
    QLinearGradient bark(base.x() - width, 0, base.x() + width, 0);
    bark.setColorAt(0, QColor(0x6A, 0x5E, 0x50));
    bark.setColorAt(0.4, QColor(0x52, 0x46, 0x3A));
    bark.setColorAt(1, QColor(0x2A, 0x24, 0x1E));
    fillPolygon(p, QPolygonF({base - QPointF(width, 0), base + QPointF(width, 0), top + QPointF(width * 0.5, 0), top - QPointF(width * 0.5, 0)}),
                bark);
}

// ---- Berms ---------------------------------------------------------------------

// Grass along a crest from left to right at y: a band with a ragged lower edge
// and a soft shadow on the slope under it, and a fringe of blades on top.
inline void grassCrest(QPainter& p, double left, double right, const std::function<double(double)>& y, const QColor& grass, Scatter& random) {
    QPainterPath band(QPointF(left, y(left) - 4));
    for (double x = left; x <= right; x += 12) band.lineTo(x, y(x) - 4);
    std::vector<QPointF> lower;
    for (double x = right; x >= left; x -= 9) lower.push_back(QPointF(x, y(x) + random.between(4, 20)));
    for (const QPointF& at : lower) {
        glow(p, at + QPointF(0, 8), 26, 12, QColor(0x30, 0x24, 0x14, 34));
        band.lineTo(at);
    }
    band.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(grass);
    p.drawPath(band);
    p.save();
    p.setClipPath(band);
    for (double x = left; x < right; x += 40) glow(p, QPointF(x, y(x)), 40, 8, QColor(0xE8, 0xF0, 0xB0, 40));
    p.restore();
    for (double x = left; x < right; x += random.between(2, 6)) {
        const double length = random.between(4, 15);
        const QPointF root(x, y(x) + 2);
        p.setPen(QPen(random.next() < 0.5 ? grass.lighter(125) : grass.darker(125), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(root, root + QPointF(random.between(-4, 4), -length));
    }
}

// The earth berm across the back of a bay, from its crest down to its foot:
// a sandy slope lit from above with washed gullies and patches of weed, a
// grassed crest and sand spilled at its foot; width is that of the picture.
inline void backBerm(QPainter& p, double crest, double foot, const QColor& earth, const QColor& grass, std::uint32_t seed,
                     double width = backdropWidth) {
    Scatter random(seed);
    std::vector<double> wobble;
    const int bends = int(std::ceil(20 * width / backdropWidth));
    for (int i = 0; i <= bends; ++i) wobble.push_back(random.between(-6, 6));
    const auto crestAt = [&](double x) {
        const double at = std::clamp((x + 20) / (width + 40) * bends, 0.0, bends - 0.001);
        const int i = int(at);
        return crest + lerp(wobble[i], wobble[i + 1], at - i);
    };
    QPainterPath face;
    face.moveTo(-20, foot + 6);
    for (double x = -20; x <= width + 20; x += 24) face.lineTo(x, crestAt(x) + 6);
    face.lineTo(width + 20, foot + 6);
    face.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(crest, foot, {{0, earth.lighter(124)}, {0.3, earth.lighter(108)}, {0.75, earth}, {1, earth.darker(116)}}));
    p.drawPath(face);
    p.save();
    p.setClipPath(face);
    const QRectF area(0, crest, width, foot - crest);
    mottle(p, area, QColor(0x40, 0x30, 0x20, 22), 40, 160, seed + 1, 0, 0.3);
    mottle(p, area, QColor(0xFF, 0xF4, 0xDC, 24), 26, 140, seed + 2, 0, 0.3);
    // Weeds that took hold on the upper slope.
    mottle(p, QRectF(0, crest + 10, width, (foot - crest) * 0.35), QColor(0x5A, 0x70, 0x36, 50), 22, 70, seed + 3, 0, 0.3);
    for (int gully = 0; gully < bends; ++gully) {
        const double x = random.between(0, width);
        const double top = crest + random.between(20, 0.35 * (foot - crest));
        const double bottom = foot - random.between(0, 0.2 * (foot - crest));
        glow(p, QPointF(x, (top + bottom) / 2), random.between(6, 14), (bottom - top) / 2, QColor(0x3A, 0x2C, 0x1E, 26));
        glow(p, QPointF(x - 8, (top + bottom) / 2), random.between(4, 8), (bottom - top) / 2.2, QColor(0xFF, 0xF6, 0xE0, 22));
    }
    // Spilled sand at the foot, paler, over a damp line where it meets the floor.
    for (double x = -40; x < width + 40; x += 70) {
        glow(p, QPointF(x + random.between(-20, 20), foot - random.between(4, 14)), random.between(70, 120), random.between(16, 30),
             QColor(0xF0, 0xE0, 0xC0, 40));
    }
    p.fillRect(QRectF(0, foot - 16, width, 22), vertical(foot - 16, foot + 6, {{0, QColor(0x2A, 0x20, 0x14, 0)}, {1, QColor(0x2A, 0x20, 0x14, 60)}}));
    p.restore();
    grassCrest(p, -20, width + 20, crestAt, grass, random);
}

// ---- Ground tiles ---------------------------------------------------------------

// The side of a square ground tile of the walk routes, which repeats every 4 m.
inline constexpr double groundTileSize = 512;

// Draws at `at` and at its copies one tile away, so that the tile wraps:
// whatever crosses an edge comes back at the opposite one.
inline void wrapped(QPointF at, double reach, const std::function<void(QPointF)>& draw) {
    const double tile = groundTileSize;
    for (const double dx : {-tile, 0.0, tile}) {
        for (const double dy : {-tile, 0.0, tile}) {
            const QPointF copy = at + QPointF(dx, dy);
            if (copy.x() + reach < 0 || copy.x() - reach > tile || copy.y() + reach < 0 || copy.y() - reach > tile) continue;
            draw(copy);
        }
    }
}

// Soft pools of a tone scattered over a ground tile, wrapping at its edges.
inline void wrappedGlows(QPainter& p, int count, double low, double high, double squash, const QColor& tone, std::uint32_t seed) {
    Scatter random(seed);
    for (int i = 0; i < count; ++i) {
        const QPointF at(random.between(0, groundTileSize), random.between(0, groundTileSize));
        const double r = random.between(low, high);
        wrapped(at, r, [&](QPointF c) { glow(p, c, r, r * squash, tone); });
    }
}

// Saves each backdrop drawn by its painter as an opaque picture of the backdrop's
// size into the folder; false when any could not be written.
inline bool saveBackdrops(const std::filesystem::path& folder,
                          std::initializer_list<std::pair<const char*, void (*)(QPainter&)>> backdrops) {
    bool written = true;
    for (const auto& [file, draw] : backdrops) {
        written = saveOpaquePicture(folder / file, QSize(int(backdropWidth), int(backdropHeight)), draw) && written;
    }
    return written;
}

}  // namespace tarvona::assets
