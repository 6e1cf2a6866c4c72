#pragma once

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace tarvona {

class PrecisionModel;

// The precision lab's targets layer: the ring target on its stand, a dark board
// whose paper fades with the exposure, the holes and the centre of the group,
// and the word for the break while the target is hidden. Reads the model as it
// is at each paint.
class PrecisionTargetPainter {
public:
    // english: the break is called "BREAK" rather than "PRZERWA".
    PrecisionTargetPainter(const PrecisionModel& model, bool english) : _model(model), _english(english) {}
    // Takes the language from the application's selected language, now.
    explicit PrecisionTargetPainter(const PrecisionModel& model);

    void paint(QPainter& canvas, QSizeF size) const;

    // The square board behind the paper, 2.3 target radii wide.
    QRectF boardRect(QSizeF size) const;

private:
    void paintPaper(QPainter& canvas, QSizeF size) const;
    void paintFadedPaper(QPainter& canvas, QSizeF size, double opacity) const;
    void paintHoles(QPainter& canvas, QSizeF size) const;

    const PrecisionModel& _model;
    bool _english;
};

}  // namespace tarvona
