#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "app/animated_drills/core/drill_settings.h"

class QPainter;

namespace tarvona {

class DrillModel;
class SportTargetsPainter;

// The "assets/…" backdrop picture of a drill kind.
std::string drillBackdropPicture(DrillKind kind);

// Panel colours by colour index, in the order of the command table: red, blue,
// green, yellow, orange, purple.
inline constexpr std::array<std::uint32_t, 6> drillPanelColours{0xFFC13B38, 0xFF397EC0, 0xFF478D55,
                                                                0xFFE6CA51, 0xFFD77F32, 0xFF8B61AD};
// The symbols' cream on the panels.
inline constexpr std::uint32_t drillSymbolColour = 0xFFF3F1DC;

// The backdrop of a drill: its picture covering the scene, a shading darker at
// the top, and what moves in the air: the biathlon's two flags (and its snow
// when the settings ask for it), the command range's drifting leaves. Every
// movement follows the model's clock, so a pause freezes it. Without a picture
// everything but the picture is drawn.
class DrillEnvironmentPainter {
public:
    DrillEnvironmentPainter(const DrillModel& model, QImage backdrop) : _model(model), _backdrop(std::move(backdrop)) {}
    void paint(QPainter& canvas, QSizeF size) const;
    const QImage& image() const { return _backdrop; }

private:
    void flags(QPainter& canvas, QSizeF size) const;
    void snow(QPainter& canvas, QSizeF size) const;
    void leaves(QPainter& canvas, QSizeF size) const;

    const DrillModel& _model;
    QImage _backdrop;
};

// The drill's targets and shot marks: the six command panels on their stands
// (turning edge-on while the mechanism resets), the tunnel's IPSC paper under
// its trolley with the round's hole, or the biathlon board whose fields close
// with a sliding steel cover. A shot mark shows for 0.45 s. Reads the model as
// it is at each paint.
class DrillTargetsPainter {
public:
    explicit DrillTargetsPainter(const DrillModel& model) : _model(model) {}
    void paint(QPainter& canvas, QSizeF size) const;

    // The steel pieces the drills are built from: the process-wide sport painter's.
    static const SportTargetsPainter& material();
    // The closed path of symbol index (circle, triangle, square, star, diamond,
    // cross) of size s around centre.
    static QPainterPath symbol(int index, QPointF centre, double s);

private:
    void commands(QPainter& canvas, QSizeF size) const;
    void tunnel(QPainter& canvas, QSizeF size) const;
    void biathlon(QPainter& canvas, QSizeF size) const;
    void shotMarks(QPainter& canvas) const;

    const DrillModel& _model;
};

// The still picture of a drill on its catalogue card: the first round of a run
// of fixed settings one second after the start signal (the panels in their
// plain order, the tunnel target on its way in, the biathlon fields open).
class DrillPreview {
public:
    explicit DrillPreview(DrillKind kind) : _kind(kind) {}
    void paint(QPainter& canvas, QSizeF size) const;

private:
    DrillKind _kind;
};

}  // namespace tarvona
