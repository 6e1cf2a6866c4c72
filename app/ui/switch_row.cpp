/*
 * Lays out a title, an optional subtitle and a ToggleSwitch, and keeps no checked state of its
 * own: the switch holds it, and isChecked and setChecked pass through to it. A left press and
 * release on the texts ends in the switch's click(), while a direct click is handled by the switch
 * itself. Both leave through the single connection to the row's clicked signal.
 */
#include "app/ui/switch_row.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/toggle_switch.h"

namespace tarvona {

namespace {

constexpr int titlePixels = 15;
constexpr int subtitlePixels = 12;

}  // namespace

SwitchRow::SwitchRow(const QString& polishTitle, const QString& polishSubtitle, QWidget* parent)
    : QWidget(parent), _title(new TrText(polishTitle, this)), _switch(new ToggleSwitch(this)) {
    setCursor(Qt::PointingHandCursor);
    auto* texts = new QVBoxLayout();
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    QFont titleFont = font();
    titleFont.setPixelSize(titlePixels);
    _title->setFont(titleFont);
    texts->addWidget(_title);
    if (!polishSubtitle.isEmpty()) {
        _subtitle = new TrText(polishSubtitle, this);
        QFont subtitleFont = font();
        subtitleFont.setPixelSize(subtitlePixels);
        _subtitle->setFont(subtitleFont);
        _subtitle->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
        texts->addWidget(_subtitle);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    row->addLayout(texts, 1);
    row->addWidget(_switch, 0, Qt::AlignVCenter);
    connect(_switch, &ToggleSwitch::clicked, this, &SwitchRow::clicked);
}

bool SwitchRow::isChecked() const { return _switch->isChecked(); }

void SwitchRow::setChecked(bool checked) { _switch->setChecked(checked); }

// A press with another button is ignored here and so travels on to the parent widget.
void SwitchRow::mousePressEvent(QMouseEvent* event) {
    // Taking the press makes the release come here.
    event->setAccepted(event->button() == Qt::LeftButton && isEnabled());
}

void SwitchRow::mouseReleaseEvent(QMouseEvent* event) {
    // A release on the texts flips the switch as a click on it would.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint())) {
        // click() toggles and emits clicked, where setChecked would change the switch without
        // telling the row's listeners. A release outside the row does not get here, so dragging
        // off the row cancels the click.
        _switch->click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SwitchRow::changeEvent(QEvent* event) {
    // EnabledChange also arrives when a parent is enabled or disabled, so the cursor follows that
    // too.
    if (event->type() == QEvent::EnabledChange) setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::changeEvent(event);
}

}  // namespace tarvona
