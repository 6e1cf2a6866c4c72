#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <cstdint>

class QPainter;

namespace tarvona {

// Which point of the text's box (its advance width by its line height) is given.
enum class TextAnchor { centre, topCentre, topLeft };

struct TextStyle {
    std::uint32_t colour = 0xFF000000;
    double size = 14;  // em size in the canvas's units, fractions allowed
    QFont::Weight weight = QFont::Normal;
    double letterSpacing = 0;  // extra advance after each letter, in the canvas's units
};

// One line of text in "Arial", left to right and without a width limit. The glyphs
// are filled as outlines, so any size in any canvas scale draws alike.
void paintText(QPainter& canvas, const QString& text, QPointF at, TextAnchor anchor, const TextStyle& style);

}  // namespace tarvona
