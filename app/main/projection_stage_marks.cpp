/*
 * Draws three overlays of the projection stage: a dimming layer, a named board and a miss cross.
 * The setters of the first two keep a value and ask for a repaint only when it changed, and
 * paintEvent later draws from that value. The cross has no state beyond its position, which
 * centreOn sets.
 */
#include "app/main/projection_stage_marks.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/ui/app_theme.h"
#include "app/ui/painted_icons.h"
#include "app/ui/canvas_style.h"

namespace tarvona {

namespace {

constexpr std::uint32_t veilColour = 0xFF000608;
constexpr std::uint32_t boardFill = 0xFF9FC7CF;
constexpr std::uint32_t boardBorder = 0xFFE7F5F2;
constexpr std::uint32_t boardNameColour = 0xFF102229;
constexpr std::uint32_t missColour = 0xFFE8BB69;

}  // namespace

StageDimVeil::StageDimVeil(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void StageDimVeil::setOpacity(double opacity) {
    // NaN or an infinite value gives 0, the invisible veil, and 1.7 is held to 1. NaN has to be
    // caught first: it would pass through clamp and never equal the kept value.
    const double kept = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 0.0;
    if (kept == _opacity) return;
    _opacity = kept;
    update();
}

void StageDimVeil::paintEvent(QPaintEvent* event) {
    if (_opacity <= 0) return;
    QPainter painter(this);
    QColor colour = argb(veilColour);
    colour.setAlphaF(float(_opacity));
    painter.fillRect(event->rect(), colour);
}

TargetBoardView::TargetBoardView(QWidget* parent) : QWidget(parent) {
    setObjectName("physical-target-board");
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TargetBoardView::setName(const QString& name) {
    if (name == _name) return;
    _name = name;
    update();
}

void TargetBoardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath board;
    // The pen is 2 px wide and centred on the path, so the 1 px inset keeps the whole border
    // inside the widget.
    board.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    painter.fillPath(board, argb(boardFill));
    painter.strokePath(board, QPen(argb(boardBorder), 2));
    painter.setFont(app_theme::pixelFont(11, QFont::Black));
    painter.setPen(argb(boardNameColour));
    painter.drawText(QRect(0, 8, width(), 16), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, _name);
}

MissMarker::MissMarker(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(side, side);
}

void MissMarker::centreOn(QPointF point) {
    // A point that is not finite, or beyond a million either way, leaves the marker where it was,
    // so toPoint only gets values that fit an int.
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()) || std::abs(point.x()) > 1e6 ||
        std::abs(point.y()) > 1e6) {
        return;
    }
    // With side 14, a centre of (100, 50) puts the top left corner at (93, 43).
    move(QPointF(point.x() - side / 2.0, point.y() - side / 2.0).toPoint());
}

void MissMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPaintedIcon(painter, PaintedIcon::miss, 0, 0, side, argb(missColour));
}

}  // namespace tarvona
