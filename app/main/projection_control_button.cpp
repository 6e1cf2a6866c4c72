/*
 * Draws a two-state button and runs one of two stored operations when it is clicked. The owner
 * calls setState with the state and the operations; the click handler and the painting both read
 * what was stored last.
 */
#include "app/main/projection_control_button.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/widget_key.h"

namespace tarvona {

namespace {

// The first byte is the alpha: 0xCC is 204 of 255, so the stage shows through at 20 percent.
// QColor::fromRgba keeps it, whereas building a QColor straight from the number would make it
// opaque.
const QColor startColour = QColor::fromRgba(0xCC0A7A3D);
const QColor stopColour = QColor::fromRgba(0xCC8D1215);

}  // namespace

ProjectionControlButton::ProjectionControlButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("ProjectionControlButton");
    setFixedSize(controlWidth, controlHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setText(QStringLiteral("START"));
    // Connected once: the choice between the two operations falls at the click, so setState need
    // not reconnect anything.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The operation rebuilds the home, which sets a new state: run a copy.
        const auto press = _running ? _onStop : _onStart;
        if (press) press();
    });
}

void ProjectionControlButton::setState(bool running, std::function<void()> onStart, std::function<void()> onStop,
                                       WidgetKey* key) {
    // Stored before the early return below, since a new input may bring new operations while the
    // running state stays the same.
    _onStart = std::move(onStart);
    _onStop = std::move(onStop);
    if (key) key->attach(this);
    if (running == _running) return;
    _running = running;
    setText(running ? QStringLiteral("STOP") : QStringLiteral("START"));
    update();
}

void ProjectionControlButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The half-pixel inset centres the 1-px pen inside the widget, from 0.5 to 179.5 across a
    // width of 180, so the border is not cut off at the edges.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(outline, _running ? stopColour : startColour);
    painter.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 1));
    painter.drawPath(outline);

    QFont font = this->font();
    font.setPixelSize(18);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, _running ? QStringLiteral("STOP") : QStringLiteral("START"));
}

}  // namespace tarvona
