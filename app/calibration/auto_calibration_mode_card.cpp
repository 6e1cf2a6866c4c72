/*
 * Puts the card together and passes a chosen segment to the owner as a bool. The segment's key is
 * compared with the "on" key and the result goes to the callback; the owner answers through
 * setReminderEnabled, which sets the segment and both rows in one step. The constructor takes its
 * first state through that same method, so the texts for on and off are kept in one place.
 */
#include "app/calibration/auto_calibration_mode_card.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/painted_icons.h"
#include "app/ui/panel_menu_card.h"
#include "app/ui/segmented_buttons.h"
#include "app/ui/window_width.h"

namespace tarvona {

namespace {

constexpr int widthMargin = 144;
constexpr int widestCard = 520;
constexpr int contentMargin = 16;
const QString offKey = QStringLiteral("off");
const QString onKey = QStringLiteral("on");

}  // namespace

AutoCalibrationModeCard::AutoCalibrationModeCard(bool enabled, std::function<void(bool)> onChanged, QWidget* parent)
    : QFrame(parent),
      _segments(new SegmentedButtons(this)),
      _reminderRow(new MenuCardInfoRow(QStringLiteral("Przypomnienie"), {}, this)),
      _startRow(new MenuCardInfoRow(QStringLiteral("Start programu"), {}, this)) {
    // The style sheet selects by this name, which keeps the background and the rounded corners off
    // the child widgets.
    setObjectName("AutoCalibrationModeCard");
    setStyleSheet(QStringLiteral("#AutoCalibrationModeCard { background: %1; border-radius: 12px; }")
                      .arg(QColor::fromRgba(app_theme::surface).name()));
    auto* heading = new TrText(QStringLiteral("Przypomnienie o kalibracji"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setTextColor(QColor::fromRgba(app_theme::onSurface));

    const QColor iconColor = QColor::fromRgba(app_theme::onSurface);
    _segments->addSegment(offKey, QStringLiteral("Wyłączone"))->setIcon(paintedIcon(PaintedIcon::tune, iconColor, 16));
    _segments->addSegment(onKey, QStringLiteral("Włączone"))->setIcon(paintedIcon(PaintedIcon::focus, iconColor, 16));
    // An empty callback is allowed: a choice then calls nothing. The handler leaves the two rows
    // as they are until setReminderEnabled is called.
    connect(_segments, &SegmentedButtons::chosen, this, [onChanged = std::move(onChanged)](const QString& key) {
        if (onChanged) onChanged(key == onKey);
    });

    auto* column = new QVBoxLayout(this);
    // The bottom margin is 7 smaller than the others: 16 - 7 = 9.
    column->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin - 7);
    column->setSpacing(12);
    column->addWidget(heading);
    column->addWidget(_segments, 0, Qt::AlignLeft);
    auto* rows = new QVBoxLayout();
    rows->setSpacing(0);
    rows->addWidget(_reminderRow);
    rows->addWidget(_startRow);
    column->addLayout(rows);
    // The rows were created with an empty value and get their first text here.
    setReminderEnabled(enabled);
    followWindowWidth(this, widthMargin, widestCard);
}

void AutoCalibrationModeCard::setReminderEnabled(bool enabled) {
    _segments->setSelected(enabled ? onKey : offKey);
    _reminderRow->setValue(enabled ? QStringLiteral("włączone") : QStringLiteral("wyłączone"));
    _startRow->setValue(enabled ? QStringLiteral("przypomni, gdy brak kalibracji") : QStringLiteral("bez przypomnienia"));
}

}  // namespace tarvona
