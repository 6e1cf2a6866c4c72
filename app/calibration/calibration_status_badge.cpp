/*
 * Turns the calibration engine's state into a small painted badge. An engine signal, a new parent,
 * being shown and a language change all lead to rebuild(), which picks the state first and derives
 * the text, tooltip and width from it. Painting reads these stored results, so a change in the
 * engine becomes visible only through a rebuild. A click is a left press followed by a release
 * inside the badge, and it runs the stored callback.
 */
#include "app/calibration/calibration_status_badge.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/calibration/camera_calibration.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/painted_icons.h"

namespace tarvona {

namespace {

constexpr int badgeHeight = 42;
constexpr int sidePadding = 14;
constexpr int iconSize = 18;
constexpr int iconGap = 8;
constexpr QRgb badgeFill = 0xB3070B0D;
constexpr const char* mappedTooltip = "Odczyt ograniczony do obrysu ekranu. Aktywny filtr czerwonego impulsu.";

struct StateLook {
    const char* polish;
    QRgb color;
    PaintedIcon icon;
};

StateLook lookOf(CalibrationStatusBadge::State state) {
    switch (state) {
        case CalibrationStatusBadge::State::running:
            return {"KALIBRACJA TRWA", 0xFFE8BB69, PaintedIcon::focus};
        case CalibrationStatusBadge::State::ready:
            return {"KALIBRACJA OK", 0xFF4CCB82, PaintedIcon::check};
        case CalibrationStatusBadge::State::missing:
            // Leaves the switch for the final return, which thereby also covers a value outside
            // the enumerators.
            break;
    }
    return {"BRAK KALIBRACJI", 0xFFE16A63, PaintedIcon::focus};
}

}  // namespace

CalibrationStatusBadge::CalibrationStatusBadge(QWidget* parent)
    : QWidget(parent), _engine(CameraCalibration::instance()) {
    setFont(app_theme::pixelFont(font(), 13, QFont::Black));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(badgeHeight);
    connect(&_engine, &CameraCalibration::changed, this, &CalibrationStatusBadge::rebuild);
    connect(&_engine, &CameraCalibration::stationStatusChanged, this, &CalibrationStatusBadge::rebuild);
    rebuild();
}

QColor CalibrationStatusBadge::color() const { return QColor::fromRgba(lookOf(_state).color); }

void CalibrationStatusBadge::rebuild() {
    // The mapping is tested first: a run that has no mapping yet shows as missing, not as running.
    _state = !_engine.mapping()   ? State::missing
             : _engine.calibrating() ? State::running
                                     : State::ready;
    _text = localizedLiteral(this, QString::fromUtf8(lookOf(_state).polish));
    setToolTip(_state == State::missing ? displayedNativeStatus(this, _engine.statusText())
                                        : localizedLiteral(this, QString::fromUtf8(mappedTooltip)));
    // Has to follow the new _text, because sizeHint() measures it.
    setFixedWidth(sizeHint().width());
    update();
}

void CalibrationStatusBadge::setOnPressed(std::function<void()> onPressed) {
    _onPressed = std::move(onPressed);
    setCursor(_onPressed ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CalibrationStatusBadge::mousePressEvent(QMouseEvent* event) {
    // Without a callback the press goes to the base class, which ignores it, so the parent can
    // receive it.
    _pressed = _onPressed && event->button() == Qt::LeftButton;
    if (_pressed) {
        event->accept();
    } else {
        QWidget::mousePressEvent(event);
    }
}

void CalibrationStatusBadge::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the action runs, as the action may destroy the badge; nothing after that call
    // touches a member.
    _pressed = false;
    if (!click) return QWidget::mouseReleaseEvent(event);
    event->accept();
    // The action may rebuild what holds the badge: run a copy.
    if (const auto action = _onPressed) action();
}

QSize CalibrationStatusBadge::sizeHint() const {
    // The fixed parts add up to 28 + 18 + 8 = 54 px, so a 120 px text gives a 174 px badge.
    return {2 * sidePadding + iconSize + iconGap + fontMetrics().horizontalAdvance(_text), badgeHeight};
}

bool CalibrationStatusBadge::event(QEvent* event) {
    // The text is looked up for the place where the widget sits, so a new parent or a showing
    // needs a fresh lookup.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) rebuild();
    return QWidget::event(event);
}

void CalibrationStatusBadge::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) rebuild();
    QWidget::changeEvent(event);
}

void CalibrationStatusBadge::paintEvent(QPaintEvent*) {
    const QColor stateColor = color();
    QColor border = stateColor;
    border.setAlphaF(0.55);
    app_theme::paintCard(this, QColor::fromRgba(badgeFill), 8, border);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred vertically: (42 - 18) / 2 puts the icon's top at 12 px.
    drawPaintedIcon(painter, lookOf(_state).icon, sidePadding, (height() - iconSize) / 2.0, iconSize, stateColor);
    painter.setPen(stateColor);
    const int textLeft = sidePadding + iconSize + iconGap;
    painter.drawText(QRect(textLeft, 0, width() - textLeft - sidePadding, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _text);
}

}  // namespace tarvona
