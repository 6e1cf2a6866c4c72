/*
 * Lays items out from left to right and starts a new line when the next one does not fit.
 * heightForWidth() and setGeometry() both go through arrange(), the first only measuring and the
 * second also placing, so the height announced for a width matches the lines really made. The
 * layout owns its items, while empty ones, such as hidden widgets, take no room or spacing.
 */
#include "app/ui/flow_layout.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace tarvona {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), _horizontalSpacing(horizontalSpacing), _verticalSpacing(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { _items.append(item); }

// value() gives null for an index out of range, which is how Qt's walks over a layout find the
// end.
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
        // The gap is added before each shown item but the first: widths 50, 30 and 20 with spacing
        // 10 give 50 + 40 + 30 = 120.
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

// Breaks the items into lines, places them when place is true, and returns the height used with
// both margins. The height of rect plays no part in the wrapping.
int FlowLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Placed {
        QLayoutItem* item;
        QSize size;
    };
    // The items broken into lines.
    std::vector<std::vector<Placed>> lines(1);
    int x = area.x();
    for (QLayoutItem* item : _items) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        // An item wider than the area is narrowed to it, so it fills a line instead of sticking
        // out.
        const int width = std::min(hint.width(), std::max(0, area.width()));
        // right() is the last pixel inside the area, hence the + 1. In an area 100 wide with
        // spacing 10, an item of 50 after one of 40 ends exactly at 100 and stays; one of 51
        // wraps. The first item of a line never wraps, which avoids an empty line.
        if (!lines.back().empty() && x + width > area.right() + 1) {
            lines.emplace_back();
            x = area.x();
        }
        lines.back().push_back({item, QSize(width, hint.height())});
        x += width + _horizontalSpacing;
    }
    int y = area.y();
    int used = 0;
    for (const auto& line : lines) {
        if (line.empty()) continue;
        int lineHeight = 0;
        int lineWidth = 0;
        for (const Placed& placed : line) {
            lineHeight = std::max(lineHeight, placed.size.height());
            lineWidth += placed.size.width();
        }
        if (place) {
            const int gaps = int(line.size()) - 1;
            // The width left over on this line, which only the spread mode hands out.
            const int free = std::max(0, area.width() - lineWidth - gaps * _horizontalSpacing);
            int left = area.x();
            for (int index = 0; index <= gaps; ++index) {
                const Placed& placed = line[std::size_t(index)];
                const bool spread = _lines == Lines::spread;
                const bool centred = _lines != Lines::packed;
                const int top = centred ? y + (lineHeight - placed.size.height()) / 2 : y;
                placed.item->setGeometry(QRect(QPoint(left, top), placed.size));
                left += placed.size.width() + _horizontalSpacing;
                // The pixels lost in the division go one each to the first gaps, so the line ends
                // flush: 11 free pixels over 3 gaps become 4, 4 and 3. A line with a single item
                // has no gap and stays at the left.
                if (spread && gaps > 0) left += free / gaps + (index < free % gaps ? 1 : 0);
            }
        }
        // The bottom of the last line without the spacing that follows it, so no gap is counted
        // below the content.
        used = y + lineHeight;
        y += lineHeight + _verticalSpacing;
    }
    const QMargins margins = contentsMargins();
    // With nothing shown the result is just the top and bottom margins.
    return (used == 0 ? area.y() : used) - rect.y() + margins.bottom();
}

}  // namespace tarvona
