/*
 * Draws the challenges from the state of a ChallengeModel, which it only reads except for the
 * catalogue card, which builds a model of its own. The environment painter lays the backdrop and
 * its shading; the targets painter chooses the field, cascade or memory scene by kind. Positions
 * and radii come from the model, and falls, drops and the release bead are computed from its clock
 * and hit times, so no animation state is kept here. Several sizes repeat the model's and must
 * change together with them, or the picture would leave the hit shapes.
 */
#include "app/challenges/challenge_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/challenges/challenge_model.h"
#include "app/sport_scenes/sport_targets_painter.h"
#include "app/ui/canvas_blur.h"
#include "app/training/canvas_geometry.h"
#include "app/ui/canvas_style.h"
#include "app/training/paper_target_painter.h"
#include "app/training/target_picture.h"

namespace tarvona {

namespace {

constexpr double pi = std::numbers::pi;
// Numbers under the targets stay readable on a small projection.
constexpr double smallestLabel = 10;
constexpr double groundY = 0.76;  // field: the stands' feet
constexpr double railY = 0.74;    // field and cascade: the rails
constexpr double plateFallSeconds = 0.55;
constexpr double cascadeDropSeconds = 0.45;
// Equal to the model's height for a waiting plate, so that the drawn plate and its hit shape
// match.
constexpr double flatPlate = 0.08;

constexpr std::uint32_t carriageColour = 0xFF23282C;
constexpr std::uint32_t holeColour = 0xFF1B1D1F;
constexpr std::uint32_t tickColour = 0xFF46D36A;
constexpr std::uint32_t hingeColour = 0xFF8D959B;
constexpr std::uint32_t cableColour = 0xFF9AA2A8;
constexpr std::uint32_t beadColour = 0xFFFFF1BE;
constexpr std::uint32_t lampActive = 0xFFD6E898;
constexpr std::uint32_t lampHit = 0xFF658579;
constexpr std::uint32_t lampWaiting = 0xFF784C37;
constexpr std::uint32_t boltColour = 0xFF8C989D;
constexpr std::uint32_t glowColour = 0xAD64E6E0;
constexpr double glowSigma = 16;
constexpr std::uint32_t ringLit = 0xFF7CFFF0;
constexpr std::uint32_t ringHit = 0xFF589773;
constexpr std::uint32_t ringIdle = 0xFF486269;
constexpr std::uint32_t panelLight = 0x806DF3E0;
constexpr std::uint32_t numberHit = 0xFFACE4B7;
constexpr std::uint32_t numberIdle = 0xFF263B38;

// Line widths and small parts are multiples of this unit, which makes them grow with the scene: a
// 1920 × 1080 scene gives 1.2, so a beam of 7 units is 8.4 pixels wide.
double unitOf(QSizeF size) { return std::min(size.width(), size.height()) / 900; }

QPainterPath disc(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A circle of radius r around centre squashed vertically by factor towards its lowest point.
QPainterPath squashedPlate(QPointF centre, double r, double factor) {
    // The same ellipse as in ChallengeModel::path(): the lowest point stays, and the top sinks as
    // the factor falls.
    QPainterPath path;
    const double bottom = centre.y() + r;
    path.addEllipse(QRectF(centre.x() - r, bottom - 2 * r * factor, 2 * r, 2 * r * factor));
    return path;
}

void fillDisc(QPainter& canvas, QPointF centre, double radius, std::uint32_t colour) {
    canvas.fillPath(disc(centre, radius), argb(colour));
}

// A check mark drawn as strokes, of about size across, centred on centre.
void drawTick(QPainter& canvas, QPointF centre, double size) {
    QPainterPath tick;
    tick.moveTo(centre + QPointF(-0.38, 0.02) * size);
    tick.lineTo(centre + QPointF(-0.12, 0.3) * size);
    tick.lineTo(centre + QPointF(0.4, -0.3) * size);
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(argb(0xA0000000), 0.2 * size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The dark, wider stroke goes first and at least one pixel lower, so it shows as a shadow
    // under the coloured tick.
    canvas.drawPath(tick.translated(0, std::max(1.0, size / 14)));
    canvas.setPen(QPen(argb(tickColour), 0.15 * size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    canvas.drawPath(tick);
    canvas.restore();
}

}  // namespace

// Backdrop ------------------------------------------------------------------------

QRectF fieldPanoramaWindow(QSizeF picture, double aspect, double cameraStation) {
    // Gives the part of the picture seen from a station, in picture pixels and with the scene's
    // aspect. For a 3000 × 1000 picture and 16:9, the width is min(1800, 1600) = 1600 and the
    // height 900. The top would be 200 but is held at 100, so the window does not leave the
    // picture. Stations 0, 1 and 2 start at 0, 700 and 1400, the last reaching the right edge;
    // values between them pan the view.
    const double w = picture.width(), h = picture.height();
    const double width = std::min(0.6 * w, 0.9 * h * aspect);
    const double height = width / aspect;
    const double top = std::clamp(0.65 * h - height / 2, 0.0, std::max(0.0, h - height));
    return {(w - width) * cameraStation / 2, top, width, height};
}

ChallengeEnvironmentPainter::ChallengeEnvironmentPainter(const ChallengeModel& model)
    : _image(loadedAssetPicture(ChallengeInfo::of(model.kind).asset)), _model(model) {}

void ChallengeEnvironmentPainter::paint(QPainter& canvas, QSizeF size) const {
    // A null picture draws nothing, not even the shade; an empty size must stop here, because the
    // aspect below divides by the height.
    if (_image.isNull() || size.isEmpty()) return;
    const QRectF scene(QPointF(0, 0), size);
    if (_model.kind == ChallengeKind::field) {
        const QRectF window = fieldPanoramaWindow(_image.size(), size.width() / size.height(), _model.cameraStation());
        // The whole picture is enlarged until the window is as wide as the scene, then moved so
        // that the window's corner lies at the origin. The clip hides the rest.
        const double scale = size.width() / window.width();
        canvas.save();
        canvas.setClipRect(scene, Qt::IntersectClip);
        drawPictureSmooth(canvas, _image,
                          QRectF(-window.left() * scale, -window.top() * scale, _image.width() * scale, _image.height() * scale));
        canvas.restore();
    } else {
        drawPictureSmooth(canvas, _image, coveredPictureRect(_image.size(), scene));
    }
    QLinearGradient shade(scene.topLeft(), scene.bottomLeft());
    shade.setColorAt(0, argb(0x66050709));
    // The clear stops keep the colour of the dark ones and change only the alpha, so the shade
    // fades without a tint. The middle of the scene, from 0.38 to 0.7 of its height, stays
    // unshaded.
    shade.setColorAt(0.38, argb(0x00050709));
    shade.setColorAt(0.7, argb(0x00050709));
    shade.setColorAt(1, argb(0x40050709));
    canvas.fillRect(scene, shade);
}

// Targets -------------------------------------------------------------------------

void ChallengeTargetsPainter::label(QPainter& canvas, const QString& text, QPointF point, double size,
                                    std::uint32_t colour) const {
    SportTargetsPainter::shared().text(canvas, text, point, size, colour);
}

void ChallengeTargetsPainter::beam(QPainter& canvas, QPointF from, QPointF to, double width) const {
    SportTargetsPainter::shared().beam(canvas, from, to, width);
}

void ChallengeTargetsPainter::paint(QPainter& canvas, QSizeF size) const {
    if (size.isEmpty()) return;
    switch (_model.kind) {
        case ChallengeKind::field:
            fieldCourse(canvas, size);
            return;
        case ChallengeKind::cascade:
            cascade(canvas, size);
            return;
        case ChallengeKind::memory:
            memory(canvas, size);
            return;
    }
}

void ChallengeTargetsPainter::fieldCourse(QPainter& canvas, QSizeF size) const {
    if (!_model.travelling()) {
        field(canvas, size, _model.station);
        return;
    }
    // The old station slides left and fades out in the first half of the travel,
    // the new one slides in from the right and fades in during the second.
    const double b = smooth(_model.travelProgress());
    // At b = 0.25 the old station is an eighth of the width to the left at half opacity and the
    // new one is not drawn; at 0.75 it is the reverse, from the right. At 0.5 both are gone, so
    // the two never show together. station + 1 exists, because the third station ends the run
    // instead of travelling.
    field(canvas, size, _model.station, -0.5 * b * size.width(), std::clamp(1 - 2 * b, 0.0, 1.0));
    field(canvas, size, _model.station + 1, 0.5 * (1 - b) * size.width(), std::clamp(2 * (b - 0.5), 0.0, 1.0));
}

void ChallengeTargetsPainter::field(QPainter& canvas, QSizeF size, int s, double dx, double opacity) const {
    if (!(opacity > 0)) return;
    // Full opacity needs no layer, so outside a travel the station is painted straight onto the
    // canvas.
    if (opacity >= 1) {
        canvas.save();
        canvas.translate(dx, 0);
        fieldTargets(canvas, size, s);
        canvas.restore();
        return;
    }
    // The canvas has no opacity for a group of shapes: the station is painted into
    // a layer of its own, which is drawn at the opacity.
    const double ratio = canvas.device() ? canvas.device()->devicePixelRatioF() : 1.0;
    // The layer has the device's own pixel density, rounded up, so that the fading station is as
    // sharp as the one painted directly.
    QImage layer(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) return;
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is drawn below. Render hints belong
        // to a painter, so they are copied over, or the edges would change as the fade begins.
        QPainter painter(&layer);
        painter.setRenderHints(canvas.renderHints());
        painter.translate(dx, 0);
        fieldTargets(painter, size, s);
    }
    canvas.save();
    // Multiplied, so that an opacity already set on the canvas still counts.
    canvas.setOpacity(canvas.opacity() * opacity);
    canvas.drawImage(QPointF(0, 0), layer);
    canvas.restore();
}

void ChallengeTargetsPainter::fieldTargets(QPainter& canvas, QSizeF size, int s) const {
    const SportTargetsPainter& pieces = SportTargetsPainter::shared();
    const double w = size.width(), h = size.height();
    const double a = unitOf(size);
    const Size scene = toSize(size);
    const double r = _model.radius(scene);
    for (int i = 0; i < ChallengeModel::targetsPerStation; ++i) {
        const int t = s * ChallengeModel::targetsPerStation + i;
        // The station in use sways with the model; the others stand where the model will start them.
        QPointF q;
        if (s == _model.station) {
            q = toQPoint(_model.center(t, scene));
        } else {
            // Repeats the field positions of ChallengeModel::center(). sin(i) is the sway at
            // station time zero, so the moving plates do not jump when the travel ends and the
            // model takes over.
            q = {(0.27 + 0.23 * i) * w + (s == 2 ? 0.06 * w * std::sin(i) : 0.0), (i == 1 ? 0.485 : 0.555) * h};
        }
        const QPointF foot(q.x(), groundY * h);
        if (s == 2) {
            // The rail reaches 0.08 of the width to either side of the plate's middle place, and
            // the sway is 0.06, so the carriage stays on it.
            beam(canvas, {(0.19 + 0.23 * i) * w, railY * h}, {(0.35 + 0.23 * i) * w, railY * h}, 9 * a);
            fillDisc(canvas, {q.x(), railY * h}, 7 * a, carriageColour);
        }
        beam(canvas, foot, q, (s == 1 ? 5 : 7) * a);
        pieces.foot(canvas, foot, 28 * a);

        const std::optional<double> hitAt = t >= 0 && t < ChallengeModel::slotCount ? _model.targetHitTimes[t] : std::nullopt;
        if (s == 1) {
            // The size used by ChallengeModel::paperRect(); the scoring zones fit the drawn paper
            // only while both agree.
            const double paperWidth = 2.2 * r, paperHeight = paperWidth * 570 / 450;
            canvas.save();
            canvas.translate(q.x() - paperWidth / 2, q.y() - paperHeight / 2);
            PaperTargetPainter(PaperTargetStyle::ipsc, 8).paint(canvas, QSizeF(paperWidth, paperHeight));
            canvas.restore();
            if (hitAt) {
                fillDisc(canvas, q, 4 * a, holeColour);
                // The paper ends about 1.39 r below its centre, so the tick at 1.9 r lies under
                // it.
                drawTick(canvas, {q.x(), q.y() + 1.9 * r}, 18 * a);
            }
        } else {
            // A hit plate tips back about its lowest point.
            double standing = 1;
            if (hitAt) {
                // Half of the 0.55 s into the fall, the cosine of 45° leaves 0.71 of the height;
                // at the end it would reach 0, and 0.1 is kept so that the plate stays visible.
                // The time is taken from the scene clock, so a fall goes on after the run has
                // ended.
                const double fallen = std::clamp((_model.clock - *hitAt) / plateFallSeconds, 0.0, 1.0);
                standing = std::max(0.1, std::cos(fallen * pi / 2));
            }
            pieces.steel(canvas, squashedPlate(q, r, standing));
        }
        label(canvas, QString::number(i + 1), {q.x(), groundY * h + 10 * a}, std::max(11 * a, smallestLabel));
    }
}

void ChallengeTargetsPainter::cascade(QPainter& canvas, QSizeF size) const {
    const SportTargetsPainter& pieces = SportTargetsPainter::shared();
    const double w = size.width(), h = size.height();
    const double a = unitOf(size);
    const Size scene = toSize(size);
    const double r = _model.radius(scene);
    const double rail = railY * h;
    // The hinge is the plate's lowest point, the one that stays in place at any height.
    const auto hinge = [&](int i) { return toQPoint(_model.center(i, scene)) + QPointF(0, r); };
    // During the release delay no plate counts as active, so none is gold and the next plate's
    // lamp still shows waiting.
    const std::optional<int> active =
        _model.elapsed() >= _model.releaseAt ? _model.nextInOrder() : std::nullopt;

    beam(canvas, {0.105 * w, rail}, {0.9 * w, rail}, 12 * a);
    for (int i = 0; i < ArenaModel::plateCount; ++i) {
        const QPointF p = toQPoint(_model.center(i, scene));
        const QPointF onRail(p.x(), rail);
        const QPointF footPoint = onRail + QPointF(0, 20 * a);
        beam(canvas, onRail, hinge(i), 7 * a);
        pieces.foot(canvas, footPoint, 25 * a);
        beam(canvas, onRail, footPoint, 6 * a);
        fillDisc(canvas, hinge(i), 7 * a, hingeColour);

        const std::optional<double> hitAt = _model.targetHitTimes[i];
        double raised = flatPlate;
        if (hitAt) {
            // The plate drops evenly: 0.225 s after the hit it is at half height, and it stops at
            // the flat height.
            raised = std::max(flatPlate, 1 - (_model.clock - *hitAt) / cascadeDropSeconds);
        } else if (active == i) {
            raised = std::max(flatPlate, _model.opening());
        }
        pieces.steel(canvas, squashedPlate(p, r, raised), {.gold = !hitAt && active == i});
        const std::uint32_t lamp = hitAt ? lampHit : active == i ? lampActive : lampWaiting;
        fillDisc(canvas, {p.x(), rail - 12 * a}, 4 * a, lamp);
        label(canvas, QString::number(i + 1), onRail + QPointF(0, 27 * a), std::max(13 * a, smallestLabel));
    }

    // The release cables run from each plate's hinge to the next plate's, and the
    // release travels along the cable of the last plate hit while the next one waits.
    const std::vector<int>& order = _model.order;
    const int down = _model.cleared();
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(argb(cableColour), 1.5 * a, Qt::SolidLine, Qt::RoundCap));
    for (std::size_t j = 0; j + 1 < order.size(); ++j) {
        const QPointF from = hinge(order[j]), to = hinge(order[j + 1]);
        QPainterPath cable(from);
        // Both control points lie at 0.79 of the height, below the rail, which makes the cable
        // hang between the hinges.
        cable.cubicTo({from.x(), 0.79 * h}, {to.x(), 0.79 * h}, to);
        canvas.drawPath(cable);
        const std::optional<double> hitAt = _model.targetHitTimes[static_cast<std::size_t>(order[j])];
        // Hits follow the order, so the last plate hit stands at place down - 1, and only the
        // cable leaving it carries the bead. The last plate of the order has no cable.
        if (hitAt && down == static_cast<int>(j) + 1) {
            // Hit times are scene clock values while elapsed() is run time; taking off the run's
            // start and the ready delay makes them comparable.
            const double hitRunTime = *hitAt - _model.runStart - _model.readyDelay;
            // The 0.45 s here equals the model's latch after a hit, so the bead arrives as the
            // next plate begins to rise. For a hit at 5.0 s and a release of 1 s it is halfway at
            // 5.725 and arrives at 6.45.
            const double along = std::clamp((_model.elapsed() - hitRunTime) / (_model.settings.release + cascadeDropSeconds), 0.0, 1.0);
            fillDisc(canvas, cable.pointAtPercent(along), 3 * a, beadColour);
        }
    }
    canvas.restore();
}

void ChallengeTargetsPainter::memory(QPainter& canvas, QSizeF size) const {
    const SportTargetsPainter& pieces = SportTargetsPainter::shared();
    const double w = size.width(), h = size.height();
    const double a = unitOf(size);
    const Size scene = toSize(size);
    const double r = _model.radius(scene);

    for (const double x : {0.19 * w, 0.81 * w}) {
        beam(canvas, {x, 0.79 * h}, {x, 0.365 * h}, 9 * a);
        pieces.foot(canvas, {x, 0.79 * h}, 36 * a);
        beam(canvas, {x - 22 * a, 0.79 * h}, {x, 0.79 * h - 54 * a}, 5 * a);
    }
    // The bars run through the two rows of panels that ChallengeModel::center() places at 0.46 and
    // 0.46 + 0.21 of the height.
    for (const double y : {0.46 * h, 0.67 * h}) beam(canvas, {0.19 * w, y}, {0.81 * w, y}, 12 * a);

    const std::optional<int> lit = _model.highlighted();
    for (int i = 0; i < ArenaModel::plateCount; ++i) {
        const QPointF p = toQPoint(_model.center(i, scene));
        const bool hit = _model.targetHitTimes[i].has_value();
        // An empty optional equals no index, so with no light on this is false for all panels.
        const bool on = lit == i;

        const double half = 1.35 * r;
        const QRectF back(p.x() - half, p.y() - half, 2 * half, 2 * half);
        QLinearGradient slate(back.topLeft(), back.bottomRight());
        slate.setColorAt(0, argb(0xFF34454B));
        slate.setColorAt(1, argb(0xFF111A1E));
        QPainterPath backPlate;
        backPlate.addRoundedRect(back, 8 * a, 8 * a);
        canvas.fillPath(backPlate, slate);
        for (const double sx : {-1.0, 1.0}) {
            for (const double sy : {-1.0, 1.0}) fillDisc(canvas, p + QPointF(sx, sy) * 1.15 * r, 2 * a, boltColour);
        }

        // The glow goes down before the ring and the plate, which cover its middle and leave only
        // the halo around them.
        if (on) drawBlurredPath(canvas, disc(p, 1.17 * r), argb(glowColour), glowSigma);
        canvas.save();
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(QPen(argb(on ? ringLit : hit ? ringHit : ringIdle), 4 * a));
        canvas.drawEllipse(p, 1.12 * r, 1.12 * r);
        canvas.restore();
        pieces.steel(canvas, disc(p, r), {.dark = hit});
        // The tint is half transparent and laid over the steel, so the plate still shows through;
        // the number follows last and stays readable.
        if (on) fillDisc(canvas, p, r, panelLight);
        label(canvas, QString::number(i + 1), p - QPointF(0, 8 * a), 17 * a, hit ? numberHit : numberIdle);
    }
}

// Catalogue card ------------------------------------------------------------------

void ChallengeCatalogTargets::paint(QPainter& canvas, QSizeF size) const {
    // Without shuffling the order is 0 to 5, so the card looks the same each time it is painted.
    ChallengeModel model(_kind, ChallengeSettings{.random = false});
    model.reset({.awaitSignal = true, .demonstration = false});
    model.beginOnSignal();
    // One step of 1 s, longer than the 0.4 s a cascade plate needs to rise. With the demonstration
    // off the step fires no shot, so the card shows no target as hit.
    model.advance(toSize(size), 1.0);
    ChallengeTargetsPainter(model).paint(canvas, size);
    model.dispose();
}

}  // namespace tarvona
