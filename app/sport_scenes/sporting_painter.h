#pragma once

#include <QSizeF>

class QPainter;

namespace tarvona {

class SportingModel;

// The sporting clays' targets layer: three machines across the foot of the lake
// (the right one mirrored), the ground shadows of rolling rabbits, the clays,
// shards and grass of the clay range without its own machine, and faint ripples
// on the water that sway with the scene clock.
class SportingPainter {
public:
    explicit SportingPainter(const SportingModel& model) : _model(model) {}
    void paint(QPainter& canvas, QSizeF size) const;

private:
    void machines(QPainter& canvas, QSizeF size) const;
    void rabbitShadows(QPainter& canvas, QSizeF size) const;
    void ripples(QPainter& canvas, QSizeF size) const;

    const SportingModel& _model;
};

}  // namespace tarvona
