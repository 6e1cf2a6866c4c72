/*
 * Places a session's shots on a canvas and draws them. geometry does all the arithmetic and paint
 * only draws its result, so positions can be had without a painter; ShotGroupView is the widget
 * that calls paint with its own size. Nothing is cached, so each paint reads the session afresh.
 */
#include "app/scene/shot_group_plot.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/ui/canvas_style.h"

namespace tarvona {

namespace {

constexpr std::uint32_t ringColour = 0x66A8B4B8;
constexpr std::uint32_t crosshairColour = 0x4DA8B4B8;
constexpr std::uint32_t offTargetColour = 0xFFD9DEE0;
constexpr std::uint32_t groupCentreColour = 0xFF4FF2D2;

}  // namespace

// Relies on group() giving shots that have both x and y, as they are dereferenced without a test.
ShotGroupPlot::Geometry ShotGroupPlot::geometry(double width, double height) const {
    Geometry geometry;
    geometry.centre = QPointF(width / 2, height / 2);
    const std::vector<ArenaShot> group = _session->group();
    for (const ArenaShot& shot : group) {
        // Grows from its default of 1.15: a farthest coordinate of 1.4 makes it 1.61. It never
        // falls below the default, so the division below cannot meet zero.
        geometry.extent = std::max(geometry.extent, 1.15 * std::max(std::fabs(*shot.x), std::fabs(*shot.y)));
    }
    // Half the shorter side spans the extent. On 220 × 220 an extent of 1.61 gives about 68.3 px
    // per radius, which puts the shot at 1.4 about 95.7 px out.
    geometry.scale = std::min(width, height) / 2 / geometry.extent;
    for (const ArenaShot& shot : group) {
        geometry.dots.push_back({geometry.centre + QPointF(*shot.x, *shot.y) * geometry.scale, bool(shot.target)});
    }
    const auto x = _session->groupX();
    const auto y = _session->groupY();
    // The cross needs shots as well as both mean coordinates; otherwise it is left out.
    if (!group.empty() && x && y) geometry.groupCentre = geometry.centre + QPointF(*x, *y) * geometry.scale;
    return geometry;
}

void ShotGroupPlot::paint(QPainter& painter, double width, double height) const {
    const Geometry g = geometry(width, height);
    // Paired with restore at the end, so the caller's pen, brush and hints come back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(strokePen(ringColour, 1));
    for (int ring = 1; ring <= 10; ++ring) {
        // Ring 10 lies on the target's edge, one full radius out.
        const double radius = ring * g.scale / 10;
        painter.drawEllipse(g.centre, radius, radius);
    }
    painter.setPen(strokePen(crosshairColour, 1));
    painter.drawLine(QPointF(0, g.centre.y()), QPointF(width, g.centre.y()));
    painter.drawLine(QPointF(g.centre.x(), 0), QPointF(g.centre.x(), height));
    painter.setPen(Qt::NoPen);
    for (const Dot& dot : g.dots) {
        painter.setBrush(argb(dot.onTarget ? accentAmber : offTargetColour));
        painter.drawEllipse(dot.centre, dotRadius, dotRadius);
    }
    // Drawn last, so the dots do not cover the cross.
    if (g.groupCentre) {
        painter.setPen(strokePen(groupCentreColour, 2));
        painter.drawLine(*g.groupCentre - QPointF(crossArm, 0), *g.groupCentre + QPointF(crossArm, 0));
        painter.drawLine(*g.groupCentre - QPointF(0, crossArm), *g.groupCentre + QPointF(0, crossArm));
    }
    painter.restore();
}

ShotGroupView::ShotGroupView(std::shared_ptr<const ArenaSession> session, QWidget* parent)
    : QWidget(parent), _plot(std::move(session)) {
    setObjectName("shot-group");
    setFixedSize(side, side);
}

void ShotGroupView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    _plot.paint(painter, width(), height());
}

}  // namespace tarvona
