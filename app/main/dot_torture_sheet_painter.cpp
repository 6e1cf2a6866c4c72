/*
 * Draws the sheet from proportions of its width and height, so the same code serves every size.
 * Painting goes through a cached image at device resolution: setSheet and language changes mark it
 * stale, and paintEvent redraws it then or when the size or pixel ratio differs. The ring on
 * screen and ringedDot() share one lookup, so they agree on the same focus.
 */
#include "app/main/dot_torture_sheet_painter.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/l10n/status_translators.h"
#include "app/ui/canvas_style.h"
#include "app/ui/canvas_text.h"

namespace tarvona {

namespace {

constexpr std::uint32_t paperColour = 0xFFF5F2E9;
constexpr std::uint32_t edgeColour = 0xFF33342E;
constexpr std::uint32_t inkColour = 0xFF222520;
constexpr std::uint32_t ringColour = 0xFFB4904B;

// The dots' centres on the sheet, numbered 1 to 10 in this order.
constexpr std::array<Point, 10> dots{{{0.262, 0.2625},
                                      {0.5, 0.2625},
                                      {0.738, 0.2625},
                                      {0.262, 0.4206},
                                      {0.5, 0.4206},
                                      {0.738, 0.4206},
                                      {0.262, 0.5781},
                                      {0.5, 0.5781},
                                      {0.738, 0.5781},
                                      {0.5, 0.7363}}};

// A focus this close to a dot (in sheet coordinates) rings it.
constexpr double ringDistance = 0.001;

// Returns a zero-based index, one less than the printed number: a focus at (0.5, 0.4206) gives 4,
// the dot labelled 5. The dots lie much farther apart than ringDistance, so at most one can match.
std::optional<int> dotUnder(std::optional<Point> focus) {
    if (!focus) return std::nullopt;
    for (std::size_t n = 0; n < dots.size(); ++n) {
        if (std::hypot(focus->x - dots[n].x, focus->y - dots[n].y) < ringDistance) return int(n);
    }
    return std::nullopt;
}

void label(QPainter& canvas, const QString& text, double w, double h, Point at, double sizeFactor,
           QFont::Weight weight = QFont::Bold) {
    TextStyle style;
    style.colour = inkColour;
    // The text size follows the sheet's width but stops at 6: the footer factor 0.045 gives 9 at a
    // width of 200, and 6 instead of 4.5 at 100.
    style.size = std::max(w * sizeFactor, 6.0);
    style.weight = weight;
    paintText(canvas, text, QPointF(w * at.x, h * at.y), TextAnchor::topCentre, style);
}

}  // namespace

DotTortureSheetPainter::DotTortureSheetPainter(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DotTortureSheetPainter::setSheet(int distanceMeters, std::optional<Point> focus) {
    // An unchanged sheet keeps its cached picture and causes no repaint.
    if (distanceMeters == _distanceMeters && focus == _focus) return;
    _distanceMeters = distanceMeters;
    _focus = focus;
    _pictureStale = true;
    update();
}

std::optional<int> DotTortureSheetPainter::ringedDot() const { return dotUnder(_focus); }

QString DotTortureSheetPainter::footer(int distanceMeters) {
    return QString::number(distanceMeters) + QStringLiteral(" m  ·  50 strzałów");
}

// Saves and restores the painter, so the caller's pen, brush and hints survive. The footer arrives
// already translated, as this static method has no widget to take a language from.
void DotTortureSheetPainter::paintSheet(QPainter& canvas, double w, double h, const QString& footerText,
                                        std::optional<Point> focus) {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.fillRect(QRectF(0, 0, w, h), argb(paperColour));
    canvas.setPen(QPen(argb(edgeColour), 1));
    canvas.setBrush(Qt::NoBrush);
    // The half-pixel inset places the 1 px outline fully inside the area instead of straddling its
    // edge.
    canvas.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    label(canvas, QStringLiteral("DOT TORTURE"), w, h, {0.5, 0.075}, 0.095, QFont::Black);

    // A 26 mm dot on a sheet 210 mm wide, halved to a radius: a width of 210 gives 13.
    const double radius = w * 0.026 / 0.21 / 2;
    const std::optional<int> ringed = dotUnder(focus);
    for (std::size_t n = 0; n < dots.size(); ++n) {
        const Point dot = dots[n];
        label(canvas, QString::number(n + 1), w, h, {dot.x, dot.y - 0.105}, 0.055);
        const QPointF centre(w * dot.x, h * dot.y);
        // Pen and brush are set anew for each dot, because drawing a ring changes both.
        canvas.setPen(QPen(argb(inkColour), std::max(0.0048 * w, 0.8)));
        canvas.setBrush(argb(paperColour));
        canvas.drawEllipse(centre, radius, radius);
        if (ringed == int(n)) {
            // The gap grows with the sheet but is at least 2: at a width of 210 it is 2.52, so the
            // ring's radius is 15.52.
            const double ring = radius + std::max(0.012 * w, 2.0);
            canvas.setPen(QPen(argb(ringColour), 1.5));
            canvas.setBrush(Qt::NoBrush);
            canvas.drawEllipse(centre, ring, ring);
        }
    }
    label(canvas, footerText, w, h, {0.5, 0.902}, 0.045);
    canvas.restore();
}

void DotTortureSheetPainter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The paint device can differ from the widget's screen, so the sharper of the two ratios is
    // used.
    const double ratio = std::max(painter.device()->devicePixelRatioF(), devicePixelRatioF());
    // Rounded up so that the image covers the last partial pixel: 101 at a ratio of 1.5 needs 152
    // pixels.
    const QSize deviceSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (_pictureStale || _picture.size() != deviceSize || _picture.devicePixelRatio() != ratio) {
        _picture = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
        // Must be set before the painter is created on the image, so that paintSheet can work in
        // the widget's logical units.
        _picture.setDevicePixelRatio(ratio);
        _picture.fill(Qt::transparent);
        QPainter sheet(&_picture);
        paintSheet(sheet, width(), height(), displayedTrainingStatus(this, footer(_distanceMeters)), _focus);
        _pictureStale = false;
    }
    painter.drawImage(QPointF(0, 0), _picture);
}

void DotTortureSheetPainter::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The footer's words are baked into the picture, so a plain repaint would show the old
        // language.
        _pictureStale = true;
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace tarvona
