#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <utility>

class QPainter;

namespace tarvona {

class RotorModel;

inline constexpr const char* rotorBackdropPicture = "assets/images/rotor-outdoor-range-v1.png";

// The rotor's backdrop: the range picture covering the scene with its upper
// left and upper right swaying like tree tops, three birds crossing the sky and
// a shading that darkens the sky and the foreground. Everything moves with the
// model's clock in motion and stands still in static mode. Without a picture
// only the birds and the shading are drawn.
class RotorEnvironmentPainter {
public:
    RotorEnvironmentPainter(const RotorModel& model, QImage backdrop) : _model(model), _backdrop(std::move(backdrop)) {}
    void paint(QPainter& canvas, QSizeF size) const;
    const QImage& image() const { return _backdrop; }

private:
    const RotorModel& _model;
    QImage _backdrop;
};

// The rotor itself: ground shadows, legs and post, the six arms with their
// standing plates, hub and bolts, the falling plates and the shot marks. Reads
// the model as it is at each paint.
class RotorTargetsPainter {
public:
    explicit RotorTargetsPainter(const RotorModel& model) : _model(model) {}
    void paint(QPainter& canvas, QSizeF size) const;

    // One steel plate of the radius about centre, squeezed vertically by tilt (a
    // plate turning about its horizontal axis as it falls), all at opacity. Each
    // plate index has its own fixed pattern of scratches.
    static void plate(QPainter& canvas, QPointF centre, int index, double radius, double opacity = 1,
                      double tilt = 1);

private:
    void groundShadows(QPainter& canvas, QSizeF size) const;
    void stand(QPainter& canvas, QSizeF size) const;
    void arms(QPainter& canvas, QSizeF size) const;
    void hub(QPainter& canvas, QSizeF size) const;
    void fallingPlates(QPainter& canvas, QSizeF size) const;
    void shotMarks(QPainter& canvas) const;

    const RotorModel& _model;
};

// The rotor's catalogue picture: a new frame in motion, nothing hit, clock 0.
struct RotorPreviewPainter {
    static void paint(QPainter& canvas, QSizeF size);
};

}  // namespace tarvona
