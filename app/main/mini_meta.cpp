/*
 * Paints an icon and one line of text in a small box, and tells the layout how wide it would like
 * to be. The size hint is measured from the full text, while painting uses the text shortened to
 * the current width. textRect() is the common basis for shortening and drawing, so the two agree.
 */
#include "app/main/mini_meta.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/main/training_scenario_card.h"
#include "app/ui/app_theme.h"

namespace tarvona {

namespace {

constexpr int padding = 9;
constexpr int iconGap = 6;
constexpr QRgb fill = 0xB3141B1F;
constexpr QRgb border = 0x26FFFFFF;

}  // namespace

MiniMeta::MiniMeta(PaintedIcon icon, QString text, QWidget* parent)
    : QWidget(parent), _icon(icon), _text(std::move(text)) {
    setFont(app_theme::pixelFont(font(), 12, QFont::DemiBold));
    // Maximum lets a layout squeeze the box below its size hint but not stretch it beyond; the
    // height stays fixed.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MiniMeta::setText(const QString& text) {
    if (text == _text) return;
    _text = text;
    // The size hint depends on the text, so the layout has to ask again; update() alone would
    // repaint at the old width.
    updateGeometry();
    update();
}

QRect MiniMeta::textRect() const {
    // The text starts at 9 + 14 + 6 = 29, so a box 100 wide leaves 100 − 29 − 9 = 62 for it. The
    // width stops at 0 when the box is narrower than 38.
    const int left = padding + iconSize + iconGap;
    return QRect(left, 0, std::max(0, width() - left - padding), boxHeight);
}

QString MiniMeta::shownText() const { return fontMetrics().elidedText(_text, Qt::ElideRight, textRect().width()); }

QSize MiniMeta::sizeHint() const {
    // Rounded up so that a fractional width still fits: 40.2 becomes 41, and the box asks for 79.
    const int text = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(_text)));
    return {padding + iconSize + iconGap + text + padding, boxHeight};
}

// Room for the icon and its padding, 9 + 14 + 9 = 32, without any text.
QSize MiniMeta::minimumSizeHint() const { return {padding + iconSize + padding, boxHeight}; }

void MiniMeta::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor::fromRgba(fill), 8, QColor::fromRgba(border));
    QPainter painter(this);
    // The top offset (28 − 14) / 2 = 7 centres the icon vertically.
    drawPaintedIcon(painter, _icon, padding, (boxHeight - iconSize) / 2.0, iconSize,
                    QColor::fromRgba(TrainingScenarioCard::gold));
    painter.setPen(QColor::fromRgba(app_theme::onSurface));
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

}  // namespace tarvona
