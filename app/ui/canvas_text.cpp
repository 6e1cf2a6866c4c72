/*
 * Paints one line of text by taking its glyph outlines at a fixed reference size, measuring them
 * there and scaling both to the wanted size. The font sizes thus stay whole pixels while the text
 * may have any fractional size.
 */
#include "app/ui/canvas_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/canvas_style.h"

namespace tarvona {

namespace {

// Glyph outlines are taken at this size and scaled to the size asked for.
constexpr double referenceSize = 100;

QFont referenceFont(const TextStyle& style) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(int(referenceSize));
    font.setWeight(style.weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (style.letterSpacing != 0 && style.size > 0) {
        // The later scaling shrinks the spacing too, so it is enlarged first: spacing 1 at size 14
        // becomes about 7.14 here, and 7.14 * 0.14 is 1 again.
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing * referenceSize / style.size);
    }
    return font;
}

}  // namespace

void paintText(QPainter& canvas, const QString& text, QPointF at, TextAnchor anchor, const TextStyle& style) {
    const QFont font = referenceFont(style);
    const QFontMetricsF metrics(font);
    const double k = style.size / referenceSize;
    // The spacing after the last letter belongs to no gap.
    const double trailing = text.isEmpty() ? 0 : style.letterSpacing;
    const double width = metrics.horizontalAdvance(text) * k - trailing;
    const double height = metrics.height() * k;
    QPointF topLeft = at;
    switch (anchor) {
        case TextAnchor::centre: topLeft -= QPointF(width / 2, height / 2); break;
        case TextAnchor::topCentre: topLeft -= QPointF(width / 2, 0); break;
        case TextAnchor::topLeft: break;
    }
    QPainterPath glyphs;
    // addText places the baseline, so moving down by the ascent puts the top of the line at 0.
    glyphs.addText(QPointF(0, metrics.ascent()), font, text);
    canvas.save();
    // Translating before scaling keeps topLeft in canvas units.
    canvas.translate(topLeft);
    canvas.scale(k, k);
    canvas.fillPath(glyphs, argb(style.colour));
    canvas.restore();
}

}  // namespace tarvona
