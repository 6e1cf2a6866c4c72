/*
 * Lays items out from left to right and wraps them onto new lines when the width runs out. One
 * routine, arrange, serves both measuring and placing, so the height reported for a width matches
 * the geometry applied later. Empty items, such as those of hidden widgets, take no space or gap.
 */
#include "app/main/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace tarvona {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), _horizontalSpacing(horizontalSpacing), _verticalSpacing(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves its items to the subclass. Deleting a widget's item does not delete the widget,
// which belongs to its parent.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { _items.append(item); }

// An index out of range gives null, which QLayout's callers use to end their iteration.
QLayoutItem* FlowLayout::itemAt(int index) const { return _items.value(index); }

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= _items.size()) return nullptr;
    return _items.takeAt(index);
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
    // As narrow as the widest item: everything else wraps.
    QSize size;
    for (const QLayoutItem* item : _items) {
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
    // Everything on one line.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : _items) {
        if (item->isEmpty()) continue;
        // The gap is added before every shown item but the first: widths 40, 30 and 20 with a
        // spacing of 8 give 106.
        width += item->sizeHint().width() + (shown++ > 0 ? _horizontalSpacing : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Returns the height used, margins included; items move only when place is true. At a width of 100
// with spacings 8 and 6, three 40 × 20 items put two on the first line and one at y = 26, giving
// 46.
int FlowLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    bool lineEmpty = true;
    for (QLayoutItem* item : _items) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        // An item wider than the area is narrowed to it, not left to overflow.
        const int width = std::min(hint.width(), std::max(0, area.width()));
        // The first item never wraps, so no blank line can appear at the top. QRect::right() is
        // the last column inside, hence the + 1.
        if (!lineEmpty && x + width > area.right() + 1) {
            x = area.x();
            y += lineHeight + _verticalSpacing;
            lineHeight = 0;
        }
        if (place) item->setGeometry(QRect(QPoint(x, y), QSize(width, hint.height())));
        x += width + _horizontalSpacing;
        lineHeight = std::max(lineHeight, hint.height());
        lineEmpty = false;
    }
    const QMargins margins = contentsMargins();
    return y + lineHeight - rect.y() + margins.bottom();
}

}  // namespace tarvona
