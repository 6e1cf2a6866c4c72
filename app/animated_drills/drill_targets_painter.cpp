// The targets of the three drills and their shot marks.

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/animated_drills/drill_model.h"
#include "app/animated_drills/drill_painter.h"
#include "app/sport_scenes/sport_targets_painter.h"
#include "app/scene/shot_rings.h"
#include "app/ui/canvas_blur.h"
#include "app/training/canvas_geometry.h"
#include "app/ui/canvas_style.h"
#include "app/training/core/easing.h"
#include "app/training/paper_target_painter.h"

namespace tarvona {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double markSeconds = 0.45;
// The panels' turn is phaseElapsed divided by this, so they end flat only if the model's between
// phase lasts just as long.
constexpr double resetSeconds = 1.4;
constexpr double coverSeconds = 0.36;
constexpr double standGround = 0.84;  // of the height, where the panels' stands meet the ground
// Panels turned fully edge-on keep this much of their width, so they never vanish.
constexpr double thinnestPanel = 0.025;

constexpr std::uint32_t darkSlate = 0xFF2B3540;

// An amount of 0 gives colour, 1 gives towards; it must stay within that range to keep the
// channels valid. A red of 193 mixed with white at 0.20 becomes 193 + 62 · 0.2, rounded to 205.
// The alpha of colour is dropped, so the result is opaque.
QColor mixed(std::uint32_t colour, QColor towards, double amount) {
    const QColor from = argb(colour);
    const auto channel = [amount](int a, int b) { return int(std::lround(a + (b - a) * amount)); };
    return QColor(channel(from.red(), towards.red()), channel(from.green(), towards.green()),
                  channel(from.blue(), towards.blue()));
}

// Leaves the painter without a pen and with this brush, so a caller that draws lines afterwards
// has to set its pen again.
void disc(QPainter& canvas, QPointF centre, double radius, std::uint32_t colour) {
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(argb(colour));
    canvas.drawEllipse(centre, radius, radius);
}

// corners must not be empty, as the first one is read without a check.
QPainterPath polygonPath(const std::vector<QPointF>& corners) {
    QPainterPath path(corners.front());
    for (std::size_t k = 1; k < corners.size(); ++k) path.lineTo(corners[k]);
    path.closeSubpath();
    return path;
}

// Corner k of n lies at angle 2πk/n − π/2 (the first straight up), on the radius
// of its parity: outer for even corners, inner for odd ones.
QPainterPath regularPolygon(QPointF centre, int corners, double outer, double inner) {
    std::vector<QPointF> points;
    for (int k = 0; k < corners; ++k) {
        // The canvas's y grows downwards, so the corners run clockwise: four of them come as top,
        // right, bottom, left.
        const double angle = 2 * pi * k / corners - pi / 2;
        const double reach = k % 2 == 0 ? outer : inner;
        points.push_back(centre + reach * QPointF(std::cos(angle), std::sin(angle)));
    }
    return polygonPath(points);
}

QPainterPath roundedSquare(const QRectF& square, double corner) {
    QPainterPath path;
    path.addRoundedRect(square, corner, corner);
    return path;
}

}  // namespace

const SportTargetsPainter& DrillTargetsPainter::material() { return SportTargetsPainter::shared(); }

// Each shape stays within s of the centre both across and down. An index outside 0 to 4 gives the
// cross, so no index leaves the path empty.
QPainterPath DrillTargetsPainter::symbol(int index, QPointF centre, double s) {
    switch (index) {
        case 0: {
            QPainterPath circle;
            circle.addEllipse(centre, s, s);
            return circle;
        }
        case 1: return regularPolygon(centre, 3, s, s);
        case 2: {
            QPainterPath square;
            // With a half-side of 0.85 · s the corners lie about 1.2 · s from the centre, a little
            // outside the circle of the same s.
            square.addRect(QRectF(centre - QPointF(0.85 * s, 0.85 * s), QSizeF(1.7 * s, 1.7 * s)));
            return square;
        }
        // Ten corners 36° apart, in turn at s and 0.44 · s, make the five points and the notches
        // between them.
        case 3: return regularPolygon(centre, 10, s, 0.44 * s);
        case 4: return regularPolygon(centre, 4, s, s);
        default: break;
    }
    // Offsets in units of s, clockwise from the upper arm's left corner. They are joined in this
    // order, so rearranging them would break the outline.
    static constexpr double cross[12][2] = {{-0.32, -1}, {0.32, -1}, {0.32, -0.32}, {1, -0.32},
                                            {1, 0.32},   {0.32, 0.32}, {0.32, 1},   {-0.32, 1},
                                            {-0.32, 0.32}, {-1, 0.32}, {-1, -0.32}, {-0.32, -0.32}};
    std::vector<QPointF> points;
    for (const auto& [x, y] : cross) points.push_back(centre + s * QPointF(x, y));
    return polygonPath(points);
}

void DrillTargetsPainter::paint(QPainter& canvas, QSizeF size) const {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    switch (_model.kind) {
        case DrillKind::command: commands(canvas, size); break;
        case DrillKind::tunnel: tunnel(canvas, size); break;
        case DrillKind::biathlon: biathlon(canvas, size); break;
    }
    // Comes after the targets, which would otherwise cover the marks.
    shotMarks(canvas);
    canvas.restore();
}

void DrillTargetsPainter::shotMarks(QPainter& canvas) const {
    paintShotRings(canvas, _model.effects, _model.clock,
                   {.lifetime = markSeconds, .startRadius = 4, .growth = 22, .hitColour = 0xFFA9E8A0,
                    .missColour = 0xFFF2907E});
}

// Colour and command -------------------------------------------------------------------

void DrillTargetsPainter::commands(QPainter& canvas, QSizeF size) const {
    const Size scene = toSize(size);
    const double r = _model.radius(scene);
    const SportTargetsPainter& steel = material();
    // Edge-on half-way through the mechanism's reset, flat again at its end.
    const double squeeze =
        _model.phase == DrillPhase::between
            ? std::max(std::abs(std::cos(pi * _model.phaseElapsed() / resetSeconds)), thinnestPanel)
            : 1.0;
    for (int i = 0; i < DrillModel::panelCount; ++i) {
        const QPointF c = toQPoint(_model.center(i, scene));
        const QPointF ground(c.x(), standGround * size.height());
        // The beam starts at the panel's centre and is drawn first, so the panel hides its upper
        // end. The floor of 3 keeps it visible on small scenes.
        steel.beam(canvas, c, ground, std::max(0.11 * r, 3.0));
        steel.foot(canvas, ground, 0.8 * r);

        canvas.save();
        // Moving the panel's centre line to x = 0 before scaling makes it narrow about its own
        // middle; otherwise it would also slide towards the left edge. Beam and foot are already
        // drawn and keep their width.
        canvas.translate(c.x(), 0);
        // At 0.35 s into the reset the factor is about 0.71, at 0.7 s it is held at 0.025. Taking
        // the cosine's absolute value keeps the symbol from being mirrored in the second half.
        canvas.scale(squeeze, 1);
        canvas.translate(-c.x(), 0);
        const QRectF square = toRect(_model.panelRect(i, scene));
        const QPainterPath panel = roundedSquare(square, 0.12 * r);
        drawElevationShadow(canvas, panel, Qt::black, 5);
        // The dark plate reaches 0.1 · r past the face on each side and is seen as its frame, so
        // it has to be drawn before the face.
        steel.steel(canvas, roundedSquare(square.adjusted(-0.1 * r, -0.1 * r, 0.1 * r, 0.1 * r), 0.17 * r),
                    {.dark = true});

        // colorOrder gives the colour index shown at place i. It is used unchecked and must stay
        // within drillPanelColours.
        const std::uint32_t colour = drillPanelColours[std::size_t(_model.colorOrder[i])];
        QLinearGradient face(square.topLeft(), square.bottomRight());
        face.setColorAt(0, mixed(colour, Qt::white, 0.20));
        face.setColorAt(0.5, argb(colour));
        face.setColorAt(1, mixed(colour, Qt::black, 0.22));
        canvas.fillPath(panel, face);

        const double s = 0.52 * r;
        const int shape = _model.symbolOrder[i];
        // The same shape in 40 % black, 0.025 · r lower, shows as a thin shadow under the cream
        // symbol drawn over it.
        canvas.fillPath(symbol(shape, c + QPointF(0, 0.025 * r), s), argb(0x66000000));
        canvas.fillPath(symbol(shape, c, s), argb(drillSymbolColour));
        for (const double dx : {-0.82, 0.82}) {
            for (const double dy : {-0.82, 0.82}) disc(canvas, c + r * QPointF(dx, dy), 0.035 * r, 0xFFC9CDD1);
        }
        canvas.restore();
    }
}

// Tunnel -------------------------------------------------------------------------------

void DrillTargetsPainter::tunnel(QPainter& canvas, QSizeF size) const {
    const Size scene = toSize(size);
    const QRectF paper = toRect(_model.paperRect(scene));
    // u is the unit for the fittings, so they grow with the paper: a paper 500 high gives u = 2
    // and a carriage of 72 by 32.
    const double w = paper.width(), h = paper.height(), p = _model.perspective(), u = h / 250;
    const SportTargetsPainter& steel = material();

    const QPointF hanger(paper.center().x(), paper.top() - 0.2 * h);
    // The trolley climbs as the perspective grows: at p = 0 it is at 0.43 of the height, at p = 1
    // at −0.04, just above the picture.
    const QPointF trolley(_model.center(0, scene).x, (0.43 - 0.47 * p) * size.height());
    steel.beam(canvas, trolley, hanger, std::max(4 * u, 1.5));
    QPainterPath carriage;
    carriage.addRoundedRect(QRectF(trolley - QPointF(18 * u, 8 * u), QSizeF(36 * u, 16 * u)), 2 * u, 2 * u);
    steel.steel(canvas, carriage, {.dark = true});
    for (const double side : {-12.0, 12.0}) disc(canvas, trolley + QPointF(side * u, -8 * u), 5 * u, 0xFF1A1D20);

    steel.beam(canvas, hanger - QPointF(0.4 * w, 0), hanger + QPointF(0.4 * w, 0), 5 * u);
    for (const double side : {-0.31, 0.31}) {
        const double x = paper.center().x() + side * w;
        // The straps end 0.22 · h below the paper's top edge; the paper is painted later and lies
        // over them.
        steel.beam(canvas, QPointF(x, hanger.y()), QPointF(x, paper.top() + 0.22 * h), 2 * u);
    }

    QPainterPath floorShadow;
    // The shadow runs down the floor while the trolley climbs, from 0.56 of the height at p = 0 to
    // 0.81 at p = 1.
    floorShadow.addEllipse(QPointF(paper.center().x(), (0.56 + 0.25 * p) * size.height()), 0.6 * w, 0.03 * h);
    drawBlurredPath(canvas, floorShadow, argb(0x38000000), 5);

    canvas.save();
    // The paper painter gets only a size and draws from the origin, so the origin is moved to the
    // paper's corner. The hole below is reckoned in scene coordinates and needs the move undone.
    canvas.translate(paper.topLeft());
    PaperTargetPainter(PaperTargetStyle::ipsc).paint(canvas, paper.size());
    canvas.restore();

    if (const auto& hit = _model.lastPaperHit) {
        // The hit is stored as fractions of the paper, so the hole moves and grows with it: x =
        // 0.5 stays on the middle line at every distance.
        const QPointF hole(paper.left() + hit->x * w, paper.top() + hit->y * h);
        // At least 1.4, so the hole can still be seen on a distant paper. The light rim is 1.8
        // times as wide and goes under the dark disc.
        const double d = std::max(0.013 * w, 1.4);
        disc(canvas, hole, 1.8 * d, 0xFFDED0A5);
        disc(canvas, hole, d, 0xFF1C2020);
    }
}

// Biathlon -----------------------------------------------------------------------------

void DrillTargetsPainter::biathlon(QPainter& canvas, QSizeF size) const {
    const Size scene = toSize(size);
    const double r = _model.radius(scene);
    const SportTargetsPainter& steel = material();
    // Field 2 is the middle one, and the whole board is centred on it; another number of fields
    // would need another index and board width.
    const QPointF middle = toQPoint(_model.center(2, scene));
    const QRectF board(middle - QPointF(7 * r, 1.7 * r), QSizeF(14 * r, 3.4 * r));

    for (const double x : {board.left() + r, board.right() - r}) {
        const QPointF foot(x, board.bottom() + 2 * r);
        steel.beam(canvas, QPointF(x, board.bottom()), foot, std::max(0.18 * r, 3.0));
        steel.foot(canvas, foot, 0.7 * r);
    }
    QPainterPath outline;
    outline.addRect(board);
    drawElevationShadow(canvas, outline, Qt::black, 5);
    QLinearGradient grey(board.topLeft(), board.bottomLeft());
    grey.setColorAt(0, argb(0xFFE3E6E8));
    grey.setColorAt(1, argb(0xFFB4BABF));
    canvas.fillPath(roundedSquare(board, 0.14 * r), grey);
    canvas.setPen(strokePen(0xFFFFFFFF, 0.12 * r));
    canvas.drawLine(QPointF(board.left() + 0.14 * r, board.top() + 0.06 * r),
                    QPointF(board.right() - 0.14 * r, board.top() + 0.06 * r));

    for (int i = 0; i < DrillModel::fieldCount; ++i) {
        const QPointF c = toQPoint(_model.center(i, scene));
        disc(canvas, c, r + 2, 0xFF8B9197);
        QRadialGradient black(c, r);
        black.setColorAt(0, argb(0xFF000000));
        black.setColorAt(1, argb(darkSlate));
        QPainterPath field;
        field.addEllipse(c, r, r);
        canvas.fillPath(field, black);
        // Holds the clock time of the hit that closed the field and is empty while it is open. The
        // cover's place follows from that time alone, so the painter keeps no animation state.
        if (const auto& closedAt = _model.fieldHits[std::size_t(i)]) {
            const double k = smooth((_model.clock - *closedAt) / coverSeconds);
            canvas.save();
            // Cuts the cover to the round field, so it seems to slide out from behind the board.
            // The restore below must come before the number, which lies outside the field.
            canvas.setClipPath(field, Qt::IntersectClip);
            QPainterPath cover;
            // At k = 0 the cover lies 2 · r higher and just touches the field, at k = 0.5 it is r
            // higher, at k = 1 it fills it.
            cover.addEllipse(c - QPointF(0, 2 * r * (1 - k)), r, r);
            steel.steel(canvas, cover);
            canvas.restore();
            // The middle pin appears only when the cover has come to rest, which relies on smooth
            // giving exactly 1 from coverSeconds on.
            if (k == 1) disc(canvas, c, 0.13 * r, 0xFF80878D);
        }
        steel.text(canvas, QString::number(i + 1), c + QPointF(0, 1.17 * r), std::max(0.34 * r, 9.0), darkSlate);
    }

    for (const QPointF corner : {board.topLeft(), board.topRight(), board.bottomLeft(), board.bottomRight()}) {
        // The signs point towards the board's middle, so each screw sits 0.3 · r inside its
        // corner.
        const QPointF screw = corner + QPointF(corner.x() < middle.x() ? 0.3 * r : -0.3 * r,
                                               corner.y() < middle.y() ? 0.3 * r : -0.3 * r);
        disc(canvas, screw, 0.075 * r, 0xFF8E949A);
        // disc has just removed the pen, so the slot's line needs its own on each pass.
        canvas.setPen(strokePen(0xFFE8EBED, 1));
        canvas.drawLine(screw - QPointF(0.05 * r, 0), screw + QPointF(0.05 * r, 0));
    }
}

}  // namespace tarvona
