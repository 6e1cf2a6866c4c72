/*
 * Draws the times between shots as a strip of bars, with the time above each bar and the pair of
 * shots below it, and answers tool tips for them. The constructor takes the bars and fixes the
 * widget's size from their number. Drawing and tool tip lookup both step by barWidth + barGap, so
 * a change of spacing in one must be made in the other or tips will name the wrong bar.
 */
#include "app/scene/split_strip_view.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/scene/statistics_colours.h"

namespace tarvona {

namespace {

QString shotPair(const SplitBar& bar) {
    return QString::number(bar.fromShot) + QStringLiteral(" → ") + QString::number(bar.toShot);
}

}  // namespace

SplitStripView::SplitStripView(std::vector<SplitBar> bars, QWidget* parent) : QWidget(parent), _bars(std::move(bars)) {
    setObjectName("split-strip");
    setFixedSize(sizeHint());
    setMouseTracking(true);
}

QSize SplitStripView::sizeHint() const {
    const int count = int(_bars.size());
    // Three bars take three widths and two gaps. With no bars the sum is −barGap, which max turns
    // into 0.
    return {std::max(0, count * barWidth + (count - 1) * barGap), stripHeight};
}

// index must be a valid bar, as it is not checked here. bar.height is taken as pixels, and bars
// stand on the label band, so they share one foot line.
QRect SplitStripView::barRect(int index) const {
    const SplitBar& bar = _bars[std::size_t(index)];
    const int height = int(std::lround(bar.height));
    return {index * (barWidth + barGap), stripHeight - labelHeight - height, barWidth, height};
}

// The y position is ignored, so the whole column above and below a bar answers. The gap to the
// right of a bar gives an empty text.
QString SplitStripView::toolTipAt(QPoint point) const {
    const int index = point.x() / (barWidth + barGap);
    // The test for a negative x is needed because integer division rounds towards zero: a point
    // just left of the strip would otherwise count as bar 0.
    if (point.x() < 0 || index >= int(_bars.size()) || point.x() - index * (barWidth + barGap) >= barWidth) return {};
    const SplitBar& bar = _bars[std::size_t(index)];
    return localizedLiteral(this, QStringLiteral("Strzał")) + QStringLiteral(" ") + shotPair(bar) +
           QStringLiteral(": ") + QString::fromStdString(seconds(bar.split));
}

bool SplitStripView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        // Over a gap a tip still showing from a neighbouring bar is taken down.
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        // The event is handled here, so QWidget's own tool tip handling does not run.
        return true;
    }
    return QWidget::event(event);
}

void SplitStripView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont valueFont = app_theme::pixelFont(font(), 11, QFont::DemiBold);
    const QFont pairFont = app_theme::pixelFont(font(), 10);
    for (int index = 0; index < int(_bars.size()); ++index) {
        const SplitBar& bar = _bars[std::size_t(index)];
        const QRect rect = barRect(index);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(bar.onTarget ? statistics::teal : statistics::amber));
        painter.drawRoundedRect(rect, 4, 4);
        painter.setPen(QColor::fromRgba(app_theme::onSurface));
        painter.setFont(valueFont);
        // The text box reaches half a gap past the bar on both sides, giving the time more room
        // without overlapping its neighbour's box. It is 14 px high and starts 16 above the bar,
        // which leaves 2 px between them.
        painter.drawText(QRect(rect.left() - barGap / 2, rect.top() - 16, barWidth + barGap, 14), Qt::AlignCenter,
                         QString::fromStdString(seconds(bar.split)));
        painter.setPen(QColor::fromRgba(app_theme::onSurfaceMuted));
        painter.setFont(pairFont);
        // Placed from the strip's bottom, not from the bar, 2 px below the common foot line, so
        // the pairs line up whatever the bar heights.
        painter.drawText(QRect(rect.left() - barGap / 2, stripHeight - labelHeight + 2, barWidth + barGap,
                               labelHeight - 2),
                         Qt::AlignCenter, shotPair(bar));
    }
}

}  // namespace tarvona
