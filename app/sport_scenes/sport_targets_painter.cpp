/*
 * Paints the targets of the texas, pendulum, mechanical and duel scenes from the model's present
 * state, keeping no animation state of its own. paint draws the kind's fixed frame first, then the
 * player's targets over it, then what must cover them, and last the dust. Positions, radii and
 * outlines come from the model in canvas pixels, while motion after a hit is worked out afresh
 * from the clock and the stored hit time. The private parts rely on paint for their order and for
 * restoring the canvas.
 */
#include "app/sport_scenes/sport_targets_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/l10n/app_language.h"
#include "app/sport_scenes/sport_model.h"
#include "app/ui/canvas_blur.h"
#include "app/ui/canvas_style.h"

namespace tarvona {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double ground = 0.79;       // of the height
constexpr double restingLine = 0.78;  // where falling plates come to rest, of the height
constexpr double popperTipSeconds = 0.45;
constexpr double rivalFoldSeconds = 0.6;
constexpr double fallSeconds = 1.5;
// Sideways drift ends after this long, while the drop goes on.
constexpr double sideFlightSeconds = 0.6;
// Small painted labels never shrink below this many pixels, so that they stay readable on small screens.
constexpr double smallestLabel = 10;

// The shorter side rules: 1600 by 900 gives 1, 800 by 600 gives about 0.67.
double unitOf(QSizeF size) { return std::min(size.width(), size.height()) / 900; }
QPointF at(Point p) { return {p.x, p.y}; }
Size sceneOf(QSizeF size) { return {size.width(), size.height()}; }

void dot(QPainter& canvas, QPointF centre, double radius, std::uint32_t colour) {
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(argb(colour));
    canvas.drawEllipse(centre, radius, radius);
}

// Scales what is drawn next vertically about the horizontal line through y.
void squashAbout(QPainter& canvas, double y, double factor) {
    // Qt applies the last call to the points first, so y maps to itself: with y = 100 and factor
    // 0.5, a point at 80 lands on 90. The caller must save and restore the canvas around it.
    canvas.translate(0, y);
    canvas.scale(1, factor);
    canvas.translate(0, -y);
}

}  // namespace

// The language is read once here, so a later switch needs a new painter to show.
SportTargetsPainter::SportTargetsPainter(const SportModel& model)
    : SportTargetsPainter(model, AppLanguage::selected().languageCode() == QLatin1String("en")) {}

void SportTargetsPainter::paint(QPainter& canvas, QSizeF size) const {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    switch (_model.kind) {
        case SportKind::texas: texasStar(canvas, size); break;
        case SportKind::pendulum: pendulumFrames(canvas, size); break;
        case SportKind::mechanical: mechanicalRange(canvas, size); break;
        case SportKind::duel: duelLanes(canvas, size); break;
        case SportKind::sporting: break;
    }
    playerTargets(canvas, size);
    // A lowered lift's shutter would hide its number.
    if (_model.kind == SportKind::mechanical) mechanicalNumbers(canvas, size);
    // The covers come after the targets so that they hide whatever swings behind them.
    if (_model.kind == SportKind::pendulum) covers(canvas, size);
    landingDust(canvas, size);
    canvas.restore();
}

void SportTargetsPainter::texasStar(QPainter& canvas, QSizeF size) const {
    const double u = unitOf(size);
    const QPointF hub = at(_model.hub(sceneOf(size)));
    const double groundY = ground * size.height();
    foot(canvas, {hub.x(), groundY}, 55 * u);
    beam(canvas, {hub.x() - 40 * u, groundY}, hub, 11 * u);
    beam(canvas, {hub.x() + 40 * u, groundY}, hub, 11 * u);
    // The arms run to all five centres whether or not a plate is still there, and the hub disc
    // drawn next hides their inner ends.
    for (int i = 0; i < 5; ++i) beam(canvas, hub, at(_model.center(i, sceneOf(size))), 13 * u);
    QPainterPath disc;
    disc.addEllipse(hub, 22 * u, 22 * u);
    steel(canvas, disc, {.dark = true});
    // The bolts stay put while the star turns.
    for (int k = 0; k < 5; ++k) {
        const double angle = 2 * pi * k / 5;
        dot(canvas, hub + 14 * u * QPointF(std::cos(angle), std::sin(angle)), 2 * u, 0xFFC4C8CC);
    }
}

void SportTargetsPainter::pendulumFrames(QPainter& canvas, QSizeF size) const {
    const double u = unitOf(size), w = size.width(), h = size.height();
    const double r = _model.radius(sceneOf(size));
    const double span = 0.085 * w;
    for (int pair = 0; pair < SportModel::pendulumPairs; ++pair) {
        const QPointF pivot((0.28 + 0.22 * pair) * w, 0.35 * h);
        for (const double side : {-span, span}) beam(canvas, {pivot.x() + side, 0.75 * h}, {pivot.x() + side, 0.33 * h}, 8 * u);
        beam(canvas, {pivot.x() - span, 0.33 * h}, {pivot.x() + span, 0.33 * h}, 9 * u);
        // Targets come in pairs: index 2 * pair is the popper and 2 * pair + 1 the pendulum's
        // plate.
        beam(canvas, pivot, at(_model.center(2 * pair + 1, sceneOf(size))), 5 * u);
        dot(canvas, pivot, 7 * u, 0xFFC9A45A);
        const QPointF popper = at(_model.center(2 * pair, sceneOf(size)));
        foot(canvas, popper + QPointF(0, 1.35 * r), r);
        // The cable from the popper's foot to the pendulum's catch.
        QPainterPath cable(popper + QPointF(0, r));
        cable.quadTo({pivot.x() - 0.045 * w, 0.76 * h}, {pivot.x(), 0.73 * h});
        cable.lineTo(pivot);
        // dot has left its brush set, and drawPath would fill the cable's bend with it.
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(strokePen(0xCC2A2D30, 1.2 * u));
        canvas.drawPath(cable);
    }
}

void SportTargetsPainter::mechanicalRange(QPainter& canvas, QSizeF size) const {
    const double u = unitOf(size), w = size.width(), h = size.height();
    const double r = _model.radius(sceneOf(size));
    for (int i = 0; i < 6; ++i) {
        // Index 4, for instance, is column 1 of row 1: base 0.49 W and rail 0.67 H + 1.8 r.
        // mechanicalNumbers repeats both formulas, so change them together.
        const int column = i % 3, row = i / 3;
        const double base = (0.24 + 0.25 * column) * w;
        const double rail = (0.46 + 0.21 * row) * h + 1.8 * r;
        const QPointF target = at(_model.center(i, sceneOf(size)));
        beam(canvas, {base - 0.095 * w, rail}, {base + 0.095 * w, rail}, 9 * u);
        // The rail is fixed but the rod stands at the target's present x, so it travels along with
        // it.
        beam(canvas, {target.x(), rail}, target, 6 * u);
        for (const double x : {base - 0.085 * w, base + 0.085 * w}) {
            beam(canvas, {x, rail + 25 * u}, {x, rail}, 6 * u);
            foot(canvas, {x, rail + 25 * u}, 15 * u);
        }
        const QRectF box(base - 0.09 * w - 12.5 * u, rail - 11.5 * u, 25 * u, 23 * u);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(argb(0xFF23272B));
        canvas.drawRoundedRect(box, 3 * u, 3 * u);
        dot(canvas, box.center(), 3 * u, _model.available(i) ? lampOn : lampOff);
    }
}

void SportTargetsPainter::mechanicalNumbers(QPainter& canvas, QSizeF size) const {
    const double u = unitOf(size);
    const double r = _model.radius(sceneOf(size));
    for (int i = 0; i < 6; ++i) {
        const double base = (0.24 + 0.25 * (i % 3)) * size.width();
        const double rail = (0.46 + 0.21 * (i / 3)) * size.height() + 1.8 * r;
        text(canvas, QString::number(i + 1), {base, rail + 8 * u}, std::max(10 * u, smallestLabel));
    }
}

void SportTargetsPainter::duelLanes(QPainter& canvas, QSizeF size) const {
    const double u = unitOf(size), w = size.width(), h = size.height();
    const Size scene = sceneOf(size);
    const double r = _model.radius(scene);
    text(canvas, _english ? QStringLiteral("YOUR LANE") : QStringLiteral("TWÓJ TOR"), {0.245 * w, 0.33 * h}, 14 * u,
         0xFFB8E6B0);
    text(canvas, _english ? QStringLiteral("OPPONENT") : QStringLiteral("RYWAL"), {0.725 * w, 0.33 * h}, 14 * u,
         0xFFF2AE9C);
    // Read once, so the folded plates and the score below agree.
    const int rivalDown = _model.rivalHits();
    for (const bool rival : {false, true}) {
        for (int j = 0; j < 6; ++j) {
            const QPointF plate = at(_model.duelCenter(j, scene, rival));
            const QPointF post(plate.x(), plate.y() + 2.2 * r);
            beam(canvas, post, plate, 5 * u);
            foot(canvas, post, 0.8 * r);
            // The player's lane gets just its posts here; playerTargets draws those plates,
            // standing or falling.
            if (!rival) continue;
            // A knocked-down rival plate folds backwards to a sliver.
            canvas.save();
            // The second test keeps the index inside rivalTimes should the hit count run ahead of
            // the recorded times.
            if (j < rivalDown && static_cast<std::size_t>(j) < _model.rivalTimes.size()) {
                // 0.3 s after the hit gives a height factor of 0.5; from about 0.55 s the floor of
                // 0.08 holds and the sliver stays. The fold is about the plate's lower edge.
                const double since = std::clamp(_model.elapsed() - _model.rivalTimes[static_cast<std::size_t>(j)], 0.0,
                                                 rivalFoldSeconds);
                squashAbout(canvas, plate.y() + r, std::max(0.08, 1 - since / rivalFoldSeconds));
            }
            steel(canvas, _model.targetPath(j, scene, true), {.gold = j == 5});
            canvas.restore();
        }
    }
    text(canvas, QString::number(_model.cleared()) + QStringLiteral("  :  ") + QString::number(rivalDown),
         {0.49 * w, 0.4 * h}, 24 * u);
}

void SportTargetsPainter::playerTargets(QPainter& canvas, QSizeF size) const {
    const double u = unitOf(size);
    const Size scene = sceneOf(size);
    const double r = _model.radius(scene);
    for (int i = 0; i < _model.goalCount(); ++i) {
        const bool gold = _model.kind == SportKind::duel && i == 5;
        const QPointF centre = at(_model.center(i, scene));
        // hitTimes must hold an entry for each goal; an empty one means the target has not been
        // hit.
        const auto& hitAt = _model.hitTimes[static_cast<std::size_t>(i)];
        if (!hitAt) {
            if (_model.kind == SportKind::mechanical && !_model.available(i)) {
                // A closed target: a dark shutter crossed by a bar.
                canvas.setPen(Qt::NoPen);
                canvas.setBrush(argb(0xFF2B2F33));
                canvas.drawRoundedRect(QRectF(centre - QPointF(1.25 * r, 1.25 * r), QSizeF(2.5 * r, 2.5 * r)), 3 * u,
                                       3 * u);
                beam(canvas, centre - QPointF(r, r), centre + QPointF(r, r), 2 * u);
            } else {
                steel(canvas, _model.targetPath(i, scene), {.gold = gold});
            }
            continue;
        }
        canvas.save();
        // Tested before the fall paths, so an even pendulum index always tips and never flies.
        if (_model.kind == SportKind::pendulum && i % 2 == 0) {
            // A popper tips over about its foot.
            const double tipped = std::clamp((_model.clock - *hitAt) / popperTipSeconds, 0.0, 1.0);
            squashAbout(canvas, centre.y() + 1.3 * r, std::max(0.08, std::cos(tipped * pi / 2)));
            steel(canvas, _model.targetPath(i, scene), {});
        } else if (const auto fall = _model.fallPaths.find(i); fall != _model.fallPaths.end()) {
            // Any other plate falls as a tumbling disc and comes to rest on the ground.
            const double l = std::clamp(_model.clock - *hitAt, 0.0, fallSeconds);
            // A hit target with no fall path draws nothing at all. Past the 1.5 s cap the pose
            // stops changing, so the plate lies still.
            const SportFallPath& path = fall->second;
            // Gravity adds 260 u px after one second and 585 u px after 1.5, until the resting
            // line stops the drop.
            const QPointF disc(path.start.x + path.velocity.x * std::min(l, sideFlightSeconds),
                               std::min(restingLine * size.height(), path.start.y + path.velocity.y * l + 260 * u * l * l));
            canvas.translate(disc);
            // Two radians a second, about 115 degrees; rotating before scaling makes the flattened
            // axis turn with the plate.
            canvas.rotate(2 * l * 180 / pi);
            // Full height at first, then flatter until 1.05 s, when the factor reaches its floor
            // of 0.16.
            canvas.scale(1, std::max(0.16, 1 - 0.8 * l));
            QPainterPath plate;
            plate.addEllipse(QPointF(0, 0), r, r);
            steel(canvas, plate, {.gold = gold});
        }
        canvas.restore();
    }
}

void SportTargetsPainter::covers(QPainter& canvas, QSizeF size) const {
    const double u = unitOf(size);
    for (int pair = 0; pair < SportModel::pendulumPairs; ++pair) {
        const Rect c = _model.cover(pair, sceneOf(size));
        const QRectF box(QPointF(c.left, c.top), QPointF(c.right, c.bottom));
        QLinearGradient wood(box.topLeft(), box.topRight());
        wood.setColorAt(0, argb(0xFF6B4424));
        wood.setColorAt(0.5, argb(0xFF8E6238));
        wood.setColorAt(1, argb(0xFF5E3B1F));
        canvas.fillRect(box, wood);
        // Nine seams start at the top edge and step by a ninth, so none falls on the bottom edge.
        for (int plank = 0; plank < 9; ++plank) {
            const double y = box.top() + plank * box.height() / 9;
            beam(canvas, {box.left(), y}, {box.right(), y}, 2 * u);
        }
        dot(canvas, {box.left() + 5 * u, box.top() + 6 * u}, 2 * u, 0xFFB8B2A4);
        dot(canvas, {box.right() - 5 * u, box.top() + 6 * u}, 2 * u, 0xFFB8B2A4);
        text(canvas, _english ? QStringLiteral("BARRIER") : QStringLiteral("PRZESŁONA"),
             {box.center().x(), box.bottom() + 7 * u}, std::max(8 * u, smallestLabel));
    }
}

void SportTargetsPainter::landingDust(QPainter& canvas, QSizeF size) const {
    const double u = unitOf(size);
    for (const auto& hitAt : _model.hitTimes) {
        if (!hitAt) continue;
        // Seconds since the dust appeared: it shows from 0.6 to 1.2 s after a hit. Half way, at a
        // = 0.3, the cloud is 61 u by 11 u with an alpha of 0.045.
        const double a = _model.clock - *hitAt - 0.6;
        if (!(a > 0 && a < 0.6)) continue;
        QPainterPath cloud;
        cloud.addEllipse(QPointF(0.5 * size.width(), ground * size.height()), (40 * u + 70 * u * a) / 2,
                         (8 * u + 10 * u * a) / 2);
        QColor dust = argb(0xFFC2A982);
        dust.setAlphaF(static_cast<float>(0.09 * (1 - a / 0.6)));
        drawBlurredPath(canvas, cloud, dust, 7);
    }
}

}  // namespace tarvona
