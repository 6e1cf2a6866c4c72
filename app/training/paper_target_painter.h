#pragma once

#include <QPointF>
#include <QString>
#include <cstdint>

#include "app/stage/core/paper_target_style.h"
#include "app/training/target_painter.h"

namespace tarvona {

// The face of a paper or steel target of any style: cardboard IPSC and IDPA with
// their zone lines, paper ring faces, the steel plate and the gong on their post.
// The face is drawn in the style's target units scaled to the size, so that every
// line width and small offset follows the style's scale.
class PaperTargetPainter : public TargetPainter {
public:
    explicit PaperTargetPainter(PaperTargetStyle style, double gongInches = 8)
        : _style(style), _gongInches(gongInches) {}

    PaperTargetStyle style() const { return _style; }
    double gongInches() const { return _gongInches; }

    void paint(QPainter& canvas, QSizeF size) const override;
    // Repaints when the style or the gong's diameter differs; a diameter that is
    // not a number never compares equal, so such a face repaints every time.
    bool shouldRepaint(const TargetPainter& previous) const override;

    // The style's size in target units.
    static QSizeF gSize(PaperTargetStyle style);
    // The ring face of a precision target whose outer ring has the radius.
    static void drawRings(QPainter& canvas, QPointF centre, double radius);
    // Text in "Arial" of weight 500 whose box is centred on the point.
    static void label(QPainter& canvas, const QString& text, QPointF centre, std::uint32_t colour, double fontSize);

private:
    PaperTargetStyle _style;
    double _gongInches;
};

// PaperTargetPainter fixed to one style, with a gong of 8 inches.
template <PaperTargetStyle fixedStyle>
class FixedStylePainter : public PaperTargetPainter {
public:
    FixedStylePainter() : PaperTargetPainter(fixedStyle) {}
};

using IpscTargetPainter = FixedStylePainter<PaperTargetStyle::ipsc>;
using IdpaTargetPainter = FixedStylePainter<PaperTargetStyle::idpa>;
using PrecisionRingTargetPainter = FixedStylePainter<PaperTargetStyle::precision>;
using Ts2TargetPainter = FixedStylePainter<PaperTargetStyle::ts2>;
using SteelPlateTargetPainter = FixedStylePainter<PaperTargetStyle::plate>;

}  // namespace tarvona
