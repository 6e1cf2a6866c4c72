/*
 * Assembles the widgets of a settings column from a few shared helpers: textBlock makes the
 * translated texts and roundButton the counter's buttons. ValueLine and CounterRow only lay out
 * their parts; their owner fills in the values and connects the buttons through the accessors.
 * ActionRow also handles input and paints itself: a left click released inside it or a confirming
 * key runs its callback.
 */
#include "app/ui/settings_rows.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/painted_icons.h"

namespace tarvona {

namespace {

constexpr int iconPixels = 20;

// The radius of 18 in the style sheet is half the fixed side of 36, which makes the button a
// circle; change both together.
QToolButton* roundButton(PaintedIcon icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(paintedIcon(icon, QColor::fromRgba(app_theme::seed), iconPixels));
    button->setIconSize(QSize(iconPixels, iconPixels));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(36, 36);
    button->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 18px; background: transparent; }"
                                         "QToolButton:disabled { border-color: %2; }")
                              .arg(QColor::fromRgba(app_theme::onSurfaceMuted).name(),
                                   QColor::fromRgba(app_theme::surfaceHigh).name()));
    return button;
}

// The text is created without a parent, so whoever calls this must give it one or put it in a
// layout that does.
TrText* textBlock(const QString& polish, int pixels, QFont::Weight weight, QRgb colour) {
    auto* text = new TrText(polish);
    text->setFont(app_theme::pixelFont(pixels, weight));
    text->setTextColor(QColor::fromRgba(colour));
    return text;
}

}  // namespace

TrText* settingsHeading(const QString& polish) {
    auto* heading = textBlock(polish, 12, QFont::Bold, app_theme::seed);
    // The font is changed in a copy and set again, since font() gives no way to alter the label's
    // font in place.
    QFont font = heading->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    heading->setFont(font);
    heading->setContentsMargins(0, 8, 0, 0);
    return heading;
}

TrText* settingsNote(const QString& polish) { return textBlock(polish, 12, QFont::Normal, app_theme::onSurfaceMuted); }

ValueLine::ValueLine(const QString& polishLabel, QWidget* parent)
    : QWidget(parent), _label(textBlock(polishLabel, 14, QFont::Normal, app_theme::onSurface)), _value(new QLabel(this)) {
    _label->setParent(this);
    // Plain text keeps a value that contains markup characters from being read as rich text.
    _value->setTextFormat(Qt::PlainText);
    _value->setFont(app_theme::pixelFont(14, QFont::Bold));
    _value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The label takes all the spare width, which keeps the value at the right edge at its own
    // size.
    row->addWidget(_label, 1);
    row->addWidget(_value, 0);
}

ActionRow::ActionRow(const QString& polishTitle, std::function<void()> onClick, QWidget* parent)
    : QFrame(parent),
      _title(textBlock(polishTitle, 15, QFont::Bold, app_theme::onSurface)),
      _subtitle(new QLabel(this)),
      _onClick(std::move(onClick)) {
    _title->setParent(this);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    _subtitle->setTextFormat(Qt::PlainText);
    _subtitle->setWordWrap(true);
    _subtitle->setFont(app_theme::pixelFont(13));
    _subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(app_theme::onSurfaceMuted).name()));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(3);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    auto* row = new QHBoxLayout(this);
    // The wide right margin keeps the texts clear of the chevron, which paintEvent draws between
    // 21 and 16 pixels from the right edge.
    row->setContentsMargins(14, 10, 34, 10);
    row->addLayout(texts, 1);
}

// Accepting the left press makes the row receive the matching release. Other buttons are ignored
// and pass on to the parent.
void ActionRow::mousePressEvent(QMouseEvent* event) { event->setAccepted(event->button() == Qt::LeftButton); }

void ActionRow::mouseReleaseEvent(QMouseEvent* event) {
    // The release counts only inside the row, so a press can be called off by dragging away before
    // letting go. An empty callback is skipped, as calling it would throw.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onClick) _onClick();
}

void ActionRow::keyPressEvent(QKeyEvent* event) {
    // The row takes keyboard focus, so these keys do what a click does. Other keys, and these too
    // when there is no callback, go on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && _onClick) {
        _onClick();
        return;
    }
    QFrame::keyPressEvent(event);
}

void ActionRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border colour shows keyboard focus; QWidget repaints a focusable widget when it gains or
    // loses focus, so no handler is needed here.
    painter.setPen(QPen(QColor::fromRgba(hasFocus() ? app_theme::seed : app_theme::surfaceHigh), 1));
    painter.setBrush(QColor::fromRgba(app_theme::background));
    // The half pixel inset centres the 1 pixel pen on whole pixels and keeps the outline inside
    // the widget: a row 200 wide is outlined from 0.5 to 199.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    // A chevron pointing right.
    const QPointF tip(width() - 16, height() / 2.0);
    painter.setPen(QPen(QColor::fromRgba(app_theme::onSurfaceMuted), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // In a row of 300 by 60 the tip is at (284, 30) and the arms start at (279, 24) and (279, 36).
    painter.drawPolyline(QPolygonF({tip + QPointF(-5, -6), tip, tip + QPointF(-5, 6)}));
}

CounterRow::CounterRow(const QString& polishTitle, const QString& polishSubtitle, QWidget* parent)
    : QWidget(parent),
      _decrease(roundButton(PaintedIcon::remove, this)),
      _count(new QLabel(this)),
      _increase(roundButton(PaintedIcon::add, this)) {
    auto* texts = new QVBoxLayout();
    texts->setSpacing(3);
    auto* title = textBlock(polishTitle, 15, QFont::Bold, app_theme::onSurface);
    title->setParent(this);
    auto* subtitle = textBlock(polishSubtitle, 12, QFont::Normal, app_theme::onSurfaceMuted);
    subtitle->setParent(this);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    _count->setTextFormat(Qt::PlainText);
    _count->setFont(app_theme::pixelFont(20, QFont::Bold));
    _count->setAlignment(Qt::AlignCenter);
    // The minimum width keeps the minus button from shifting when a short count gains a digit.
    _count->setMinimumWidth(36);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addLayout(texts, 1);
    row->addWidget(_decrease, 0, Qt::AlignVCenter);
    row->addWidget(_count, 0, Qt::AlignVCenter);
    row->addWidget(_increase, 0, Qt::AlignVCenter);
}

}  // namespace tarvona
