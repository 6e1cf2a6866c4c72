#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace tarvona {
class TrText;
}

namespace tarvona::app_theme {

inline constexpr QRgb seed = 0xFFD5A241;
inline constexpr QRgb background = 0xFF070B0D;
inline constexpr QRgb surface = 0xFF12191C;
inline constexpr QRgb surfaceHigh = 0xFF1C2529;
inline constexpr QRgb onSurface = 0xFFECE4D8;
inline constexpr QRgb onSurfaceMuted = 0xFFA89F92;
inline constexpr QRgb onPrimary = 0xFF2A1C00;
inline constexpr QRgb error = 0xFFFFB4AB;
inline constexpr const char* fontFamily = "Arial";

// The theme's font ("Arial") at a size in logical pixels and a weight.
QFont pixelFont(int pixels, QFont::Weight weight = QFont::Normal);

// The style sheet of a thin vertical scroll bar with a handle of that colour,
// set on the scroll bar itself.
QString thinScrollBarStyle(QRgb handle);

// The dark theme seeded from the gold accent: palette, font and base style.
void apply(QWidget* root);

// base at a size in logical pixels and a weight.
QFont pixelFont(const QFont& base, int pixels, int weight = QFont::Normal);

// Gives widget's texts a colour through its palette. Unlike a style sheet, this
// keeps the font and palette that the widget inherits from the root.
void setTextColour(QWidget* widget, QRgb colour);

// A text shown as given (plain, wrapping) at a size in logical pixels.
QLabel* plainTextLine(int pixels, QWidget* parent, QFont::Weight weight = QFont::Normal);
// A Polish text shown through the string table at a size in logical pixels and a colour.
TrText* translatedText(const QString& polish, int pixels, QRgb colour, QWidget* parent,
                       QFont::Weight weight = QFont::Normal);

// Paints widget's whole area as a card: a rounded rectangle filled with fill and,
// when border is not transparent, outlined by it. For the cards' paintEvent.
void paintCard(QWidget* widget, QColor fill, double radius, QColor border = Qt::transparent);

}  // namespace tarvona::app_theme
