/*
 * Applies the theme's colours and default font to a root widget and to the application, and
 * supplies helpers for fonts, text widgets, scroll bars and cards. The text helpers start from the
 * font or palette a widget already has and change only size, weight or text colour, so whatever it
 * inherits otherwise stays in place.
 */
#include "app/ui/app_theme.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "app/l10n/tr_text.h"

namespace tarvona::app_theme {

QFont pixelFont(int pixels, QFont::Weight weight) { return pixelFont(QFont(fontFamily), pixels, weight); }

// The handle's radius of 3px is half the 6px width, which rounds its ends fully, and zero-height
// line buttons remove the arrows. HexArgb keeps the handle's alpha: 0x80FFFFFF becomes
// "#80ffffff".
QString thinScrollBarStyle(QRgb handle) {
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
               "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
        .arg(QColor::fromRgba(handle).name(QColor::HexArgb));
}

void apply(QWidget* root) {
    QPalette palette;
    const QColor window = QColor::fromRgba(background);
    const QColor text = QColor::fromRgba(onSurface);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor::fromRgba(surface));
    palette.setColor(QPalette::AlternateBase, QColor::fromRgba(surfaceHigh));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor::fromRgba(surfaceHigh));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor::fromRgba(seed));
    palette.setColor(QPalette::HighlightedText, QColor::fromRgba(onPrimary));
    palette.setColor(QPalette::ToolTipBase, QColor::fromRgba(surfaceHigh));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(onSurfaceMuted));
    palette.setColor(QPalette::Link, QColor::fromRgba(seed));
    // setColor without a group writes the active, inactive and disabled colours together, so the
    // disabled ones must come after the general ones or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgba(onSurfaceMuted));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor::fromRgba(onSurfaceMuted));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor::fromRgba(onSurfaceMuted));
    root->setPalette(palette);
    // A child widget does not paint its Window colour by itself; this makes root do so wherever it
    // is placed.
    root->setAutoFillBackground(true);

    QFont font(fontFamily);
    font.setPixelSize(14);
    root->setFont(font);
    // Widgets are often built before they are placed under the root, and a style
    // sheet (the buttons' looks) fixes a widget's font from the font it has when
    // it is polished: the application's own default gives every widget the
    // theme's family, wherever it is built.
    QApplication::setFont(font);
}

// Works on a copy, so base keeps its values and the result keeps base's family and style.
QFont pixelFont(const QFont& base, int pixels, int weight) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QLabel* plainTextLine(int pixels, QWidget* parent, QFont::Weight weight) {
    auto* label = new QLabel(parent);
    // Without this the label would guess the format, and text that looks like markup would be
    // rendered instead of shown.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // The label's font at this point already reflects its parent or the application default, so
    // only size and weight change.
    label->setFont(pixelFont(label->font(), pixels, weight));
    return label;
}

TrText* translatedText(const QString& polish, int pixels, QRgb colour, QWidget* parent, QFont::Weight weight) {
    auto* text = new TrText(polish, parent);
    text->setFont(pixelFont(text->font(), pixels, weight));
    text->setTextColor(QColor::fromRgba(colour));
    return text;
}

// Sets both roles because labels draw with WindowText and input fields with Text. The colour goes
// to every palette group, so a disabled widget shows it too.
void setTextColour(QWidget* widget, QRgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    palette.setColor(QPalette::Text, QColor::fromRgba(colour));
    widget->setPalette(palette);
}

void paintCard(QWidget* widget, QColor fill, double radius, QColor border) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool outlined = border.alpha() > 0;
    painter.setPen(outlined ? QPen(border, 1) : Qt::NoPen);
    painter.setBrush(fill);
    // The outline's centre lies half a pixel inside, so that all of it is drawn.
    const double inset = outlined ? 0.5 : 0;
    // With an outline, a 100 x 40 widget gets a rectangle from 0.5 to 99.5 and from 0.5 to 39.5,
    // and the 1-wide pen then covers exactly 0 to 100 and 0 to 40.
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}

}  // namespace tarvona::app_theme
