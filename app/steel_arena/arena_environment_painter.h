#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace tarvona {

// The steel arena's backdrop: an indoor range with a boarded back wall, a dark
// panel behind the six plate places (each with its soft teal glow and number),
// a tiled floor in perspective, side walls with teal light strips, three amber
// ceiling lamps, the beam on its two legs with its shadow (no lettering under it,
// where the scene's status lines stand), a
// fixed pattern of dust in the air and a vignette. Nothing in it moves: the
// picture is drawn once per size and device scale and kept, so a repaint at the
// same size only copies it. Main thread only.
class ArenaEnvironmentPainter {
public:
    // Number of dust specks and the seed of their fixed pattern.
    static constexpr int dustSpecks = 1700;
    static constexpr unsigned dustSeed = 71;

    // One speck of the dust in the air.
    struct Speck {
        QPointF centre;
        double radius = 0;   // 0.2..1 px
        double opacity = 0;  // of white, below 0.035
    };
    // The dust of an area of the size: the same pattern on every call, at the
    // same fractions of any size.
    static std::vector<Speck> dust(QSizeF size);

    // The kept picture of the backdrop at the canvas's device scale.
    void paint(QPainter& canvas, QSizeF size) const;
    // Draws the backdrop in full, without keeping it.
    static void paintBackdrop(QPainter& canvas, QSizeF size);

    // The arena's text routine: the text in "Arial", weight 600, in the arena's
    // grey-blue, horizontally centred on position with its top edge at it.
    static void label(QPainter& canvas, const QString& text, QPointF position, double fontSize);

private:
    mutable QImage _kept;
    mutable QSizeF _keptSize;
};

}  // namespace tarvona
