/*
 * Paints a single line of text and shortens it anew for the current width at each paint. The full
 * text is kept, so a wider label shows more of it again, and the size hint asks for room for all
 * of it.
 */
#include "app/ui/elided_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tarvona {

ElidedLabel::ElidedLabel(QString text, QWidget* parent) : QWidget(parent), _text(std::move(text)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    if (text == _text) return;
    _text = text;
    // The width hint depends on the text, so the parent layout has to ask again.
    updateGeometry();
    update();
}

void ElidedLabel::setTextColor(const QColor& color) {
    // The palette holds the colour, and paintEvent() reads it from there.
    QPalette shown = palette();
    shown.setColor(QPalette::WindowText, color);
    setPalette(shown);
}

void ElidedLabel::setAlignment(Qt::Alignment horizontal) {
    _alignment = horizontal;
    update();
}

QString ElidedLabel::shownText() const { return fontMetrics().elidedText(_text, Qt::ElideRight, width()); }

QSize ElidedLabel::sizeHint() const {
    // Whole pixels rounded up: the eliding measures fractions, so a rounded-down width would cut the text.
    const int width = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(_text)));
    return {width, fontMetrics().height()};
}

// A minimum width of zero lets a layout squeeze the label as far as it must; the line's height
// stays.
QSize ElidedLabel::minimumSizeHint() const { return {0, fontMetrics().height()}; }

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), int(_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, shownText());
}

}  // namespace tarvona
