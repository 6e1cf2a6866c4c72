/*
 * Draws a rounded button for one filter word and runs the given action when it is clicked. The
 * word is kept untranslated and translated each time it is measured or painted, so a change of
 * language needs only a new layout and a repaint.
 */
#include "app/main/training_center_filter_chip.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/l10n/translated_literals.h"
#include "app/main/training_scenario_card.h"
#include "app/ui/app_theme.h"

namespace tarvona {

namespace {

constexpr int padding = 16;
constexpr QRgb quietFill = 0xCC0E1417;
constexpr QRgb quietBorder = 0x66A89F92;

}  // namespace

TrainingCenterFilterChip::TrainingCenterFilterChip(QString label, bool selected, std::function<void()> tap,
                                                   QWidget* parent)
    : QAbstractButton(parent), _label(std::move(label)), _selected(selected) {
    setObjectName("training-center-filter");
    setFont(app_theme::pixelFont(font(), 13, QFont::Bold));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [tap = std::move(tap)] {
        // Choosing a filter rebuilds the centre, which may delete this chip: run a copy.
        const std::function<void()> action = tap;
        if (action) action();
    });
}

QString TrainingCenterFilterChip::shownLabel() const { return localizedLiteral(this, _label); }

QSize TrainingCenterFilterChip::sizeHint() const {
    // Rounding up keeps a fractional text width from being cut: 61.2 becomes 62, and with 16 on
    // both sides the chip is 94 wide.
    return {static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(shownLabel()))) + 2 * padding, chipHeight};
}

void TrainingCenterFilterChip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The translated word may have another width, so the layout has to ask sizeHint() again;
        // the separate update() repaints even if the size stays the same.
        updateGeometry();
        update();
    }
    QAbstractButton::changeEvent(event);
}

void TrainingCenterFilterChip::paintEvent(QPaintEvent*) {
    const QColor gold = QColor::fromRgba(TrainingScenarioCard::gold);
    app_theme::paintCard(this, _selected ? gold : QColor::fromRgba(quietFill), chipHeight / 2.0,
                         _selected ? gold : QColor::fromRgba(quietBorder));
    QPainter painter(this);
    painter.setPen(QColor::fromRgba(_selected ? app_theme::onPrimary : 0xFFFFFFFF));
    // A chip squeezed below its hint shortens the word with an ellipsis. Below a width of 32 the
    // room would be negative, so it is held at 0.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(shownLabel(), Qt::ElideRight, std::max(0, width() - 2 * padding)));
}

}  // namespace tarvona
