#pragma once

#include <QPointF>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/scene/core/arena_session.h"

class QPainter;

namespace tarvona {

// The shot group of a session scored on rings: ten rings out to the target's
// edge, a crosshair through the centre, one dot per placed shot (amber on a
// target, pale grey off it) and the group's centre as a teal cross. Positions
// are in target radii from the centre, y downwards; the scale keeps the edge
// and the farthest shot inside with 15 % to spare.
class ShotGroupPlot {
public:
    struct Dot {
        QPointF centre;
        bool onTarget = false;
    };
    // Where everything lies on a canvas of a given size.
    struct Geometry {
        QPointF centre;
        double extent = 1.15;  // radii from the centre to the canvas's nearer edge
        double scale = 0;      // pixels per target radius
        std::vector<Dot> dots;
        std::optional<QPointF> groupCentre;
    };

    static constexpr double dotRadius = 3.5;
    static constexpr double crossArm = 8;

    explicit ShotGroupPlot(std::shared_ptr<const ArenaSession> session) : _session(std::move(session)) {}

    const ArenaSession& session() const { return *_session; }
    Geometry geometry(double width, double height) const;
    void paint(QPainter& painter, double width, double height) const;

private:
    std::shared_ptr<const ArenaSession> _session;
};

// The plot in a square of 220 × 220.
class ShotGroupView : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 220;

    explicit ShotGroupView(std::shared_ptr<const ArenaSession> session, QWidget* parent = nullptr);

    const ShotGroupPlot& plot() const { return _plot; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShotGroupPlot _plot;
};

}  // namespace tarvona
