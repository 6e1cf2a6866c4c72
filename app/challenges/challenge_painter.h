#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>

#include "app/challenges/core/challenge_settings.h"

class QPainter;

namespace tarvona {

class ChallengeModel;

// The window of the field course's panorama (picture pixels) that a scene of
// the aspect (width / height) shows at the camera station (0 the left end, 1 the
// middle, 2 the right end, fractions between while travelling).
QRectF fieldPanoramaWindow(QSizeF picture, double aspect, double cameraStation);

// The backdrop of a challenge: its picture, of which the field course shows a
// window that pans from the left end (first station) to the right end (third) of
// the panorama as the view travels; the other kinds cover the scene with it.
// A gradient darkens the top and, less, the bottom. Draws nothing without a
// picture. Reads the model as it is at each paint. Main thread only.
class ChallengeEnvironmentPainter {
public:
    ChallengeEnvironmentPainter(QImage image, const ChallengeModel& model) : _image(std::move(image)), _model(model) {}
    // The kind's picture once it has been loaded; none before.
    explicit ChallengeEnvironmentPainter(const ChallengeModel& model);

    void paint(QPainter& canvas, QSizeF size) const;
    const QImage& image() const { return _image; }

private:
    QImage _image;
    const ChallengeModel& _model;
};

// The targets layer of the challenges: the field course's stations (sliding and
// fading from one to the next while the view travels), the cascade's rail,
// hinged plates, lamps and release cables, and the memory board's panels with
// their lights. Sizes follow the unit a = min(W, H) / 900 of the scene area.
// Reads the model as it is at each paint. Main thread only.
class ChallengeTargetsPainter {
public:
    explicit ChallengeTargetsPainter(const ChallengeModel& model) : _model(model) {}

    void paint(QPainter& canvas, QSizeF size) const;

    // Bold text centred on point, its top there, in the shared steel painter's letters.
    void label(QPainter& canvas, const QString& text, QPointF point, double size,
               std::uint32_t colour = paleSand) const;
    // A steel strut between two points.
    void beam(QPainter& canvas, QPointF from, QPointF to, double width) const;
    // One field station s, shifted right by dx and drawn at the opacity; nothing
    // when the opacity is not above 0.
    void field(QPainter& canvas, QSizeF size, int s, double dx = 0, double opacity = 1) const;

    static constexpr std::uint32_t paleSand = 0xFFEFE2C4;

private:
    void fieldCourse(QPainter& canvas, QSizeF size) const;
    void fieldTargets(QPainter& canvas, QSizeF size, int s) const;
    void cascade(QPainter& canvas, QSizeF size) const;
    void memory(QPainter& canvas, QSizeF size) const;

    const ChallengeModel& _model;
};

// The still over a challenge's catalogue card: a fresh model of the kind with
// fixed settings and no shuffling, one second after its start signal, painted
// anew at each paint.
class ChallengeCatalogTargets {
public:
    explicit ChallengeCatalogTargets(ChallengeKind kind) : _kind(kind) {}
    void paint(QPainter& canvas, QSizeF size) const;

private:
    ChallengeKind _kind;
};

}  // namespace tarvona
