/*
 * Paints a square check button whose state is set at construction and which does not flip itself.
 * A click runs the given action, and a changed mark is shown by a toggle built anew with the other
 * value. The tooltip follows the parent, show and language events, because its translation depends
 * on the widget's place.
 */
#include "app/main/scenario_mark_toggle.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/l10n/translated_literals.h"

namespace tarvona {

namespace {

constexpr QRgb unmarkedFill = 0xCC0E1417;
constexpr QRgb unmarkedBorder = 0xE6ECE4D8;
constexpr QRgb checkColour = 0xFF06210F;

}  // namespace

ScenarioMarkToggle::ScenarioMarkToggle(bool marked, std::function<void()> mark, QWidget* parent)
    : QAbstractButton(parent), _marked(marked) {
    setObjectName("scenario-mark");
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    // Read before the connect below moves mark into the lambda; afterwards the function could be
    // empty and the toggle would be disabled by mistake.
    setEnabled(bool(mark));
    connect(this, &QAbstractButton::clicked, this, [mark = std::move(mark)] {
        // Marking rebuilds the catalogue, which may delete this toggle: run a copy.
        const std::function<void()> action = mark;
        if (action) action();
    });
    showToolTip();
}

QString ScenarioMarkToggle::polishToolTip() const {
    return _marked ? QString::fromUtf8("Sprawdzone — kliknij, aby odznaczyć")
                   : QStringLiteral("Oznacz scenę jako sprawdzoną");
}

void ScenarioMarkToggle::showToolTip() { setToolTip(localizedLiteral(this, polishToolTip())); }

bool ScenarioMarkToggle::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showToolTip();
    return QAbstractButton::event(event);
}

void ScenarioMarkToggle::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showToolTip();
    QAbstractButton::changeEvent(event);
}

void ScenarioMarkToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before any drawing, so the border, the fill and the check mark all fade alike.
    if (!isEnabled()) painter.setOpacity(0.55);
    const QColor border = QColor::fromRgba(_marked ? green : unmarkedBorder);
    painter.setPen(QPen(border, 2));
    painter.setBrush(QColor::fromRgba(_marked ? green : unmarkedFill));
    // The inset of 1 is half the pen's width: the outline runs from 1 to 31 and its stroke fills 0
    // to 32 without being cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    if (!_marked) return;
    QPainterPath check;
    // The points are pixels of the fixed 32-pixel square and do not scale with side.
    check.moveTo(9.5, 16.5);
    check.lineTo(14, 21);
    check.lineTo(22.5, 11.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(checkColour), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(check);
}

}  // namespace tarvona
