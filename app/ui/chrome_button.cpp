/*
 * Sizes, labels and paints a flat button with a painted icon in one of three looks. The Polish
 * texts are kept as the source, and showTexts turns them into the shown label and tooltip on
 * construction, on a change of parent, on showing and on a change of language. sizeHint and
 * paintEvent lay out the same paddings, gap and icon side, so they have to change together.
 */
#include "app/ui/chrome_button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_label.h"
#include "app/ui/button_looks.h"

namespace tarvona {

namespace {

// HudButton::buttonHeight in the header repeats this value for other code; keep the two equal.
constexpr int hudHeight = 42;
constexpr int toolSize = 40;
constexpr int labelPixels = 14;
constexpr int iconGap = 8;
constexpr int hudPadding = 14;
constexpr int textPadding = 10;

}  // namespace

ChromeButton::ChromeButton(Look look, PaintedIcon icon, QString polishLabel, QWidget* parent)
    : QAbstractButton(parent),
      _look(look),
      _icon(icon),
      _polishLabel(std::move(polishLabel)),
      _glyph(look == Look::icon ? 20 : 18) {
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setFont(app_theme::pixelFont(font(), labelPixels, QFont::Black));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    showTexts();
}

void ChromeButton::setPolishToolTip(const QString& polish) {
    _polishToolTip = polish;
    showTexts();
}

void ChromeButton::setColour(const QColor& colour) {
    _colour = colour;
    update();
}

void ChromeButton::setGlyphSize(int pixels) {
    _glyph = pixels;
    // The size hint depends on the icon's side, so the layout has to ask again, not just repaint.
    updateGeometry();
    update();
}

// A hud button with an 18 px icon and a label 60.3 px wide gets 2 * 14 + 18 + 8 + 61 = 115 by 42.
// Without a label the gap is dropped as well.
QSize ChromeButton::sizeHint() const {
    if (_look == Look::icon) return {toolSize, toolSize};
    const int padding = _look == Look::hud ? hudPadding : textPadding;
    int width = 2 * padding + _glyph;
    if (!text().isEmpty()) width += iconGap + int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    return {width, _look == Look::hud ? hudHeight : toolSize};
}

void ChromeButton::showTexts() {
    const QString label = buttonLabel(this, _polishLabel);
    // Layouts are disturbed only when the label really changes, since this runs at every show.
    if (label != text()) {
        setText(label);
        updateGeometry();
    }
    setToolTip(_polishToolTip.isEmpty() ? QString() : localizedLiteral(this, _polishToolTip));
}

bool ChromeButton::event(QEvent* event) {
    // The language depends on the button's place, so the texts are looked up again before the base
    // class handles the event.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return QAbstractButton::event(event);
}

void ChromeButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QAbstractButton::changeEvent(event);
}

void ChromeButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, the 1 px frame covers whole pixels and is not cut at the widget's
    // edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool lit = isDown() || underMouse();
    switch (_look) {
        case Look::hud: {
            QPainterPath outline;
            outline.addRoundedRect(box, 6, 6);
            painter.fillPath(outline, QColor(8, 12, 14, lit ? 235 : 200));
            painter.setPen(QPen(QColor(0x9E, 0x9E, 0x9E, 150), 1));
            painter.drawPath(outline);
            break;
        }
        case Look::icon:
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(8, 12, 14, lit ? 200 : 130));
            painter.drawEllipse(box);
            break;
        case Look::text:
            if (lit) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(255, 255, 255, 24));
                painter.drawRoundedRect(box, 8, 8);
            }
            break;
    }
    // A copy is faded, so the set colour returns when the button is enabled again.
    QColor shown = _colour;
    if (!isEnabled()) shown.setAlphaF(0.38);
    const int icon = _glyph;
    // The icon look ignores a label even if there is one, matching its fixed square size hint.
    if (_look == Look::icon || text().isEmpty()) {
        drawPaintedIcon(painter, _icon, (width() - icon) / 2.0, (height() - icon) / 2.0, icon, shown);
        return;
    }
    const int padding = _look == Look::hud ? hudPadding : textPadding;
    drawPaintedIcon(painter, _icon, padding, (height() - icon) / 2.0, icon, shown);
    painter.setPen(shown);
    // The label may run 2 px into the right padding. This slack keeps rounding differences between
    // the size hint's fractional metrics and the whole-pixel ones below from cutting a label that
    // fits.
    const QRect label = rect().adjusted(padding + icon + iconGap, 0, -padding + 2, 0);
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(font()).elidedText(text(), Qt::ElideRight, label.width()));
}

}  // namespace tarvona
