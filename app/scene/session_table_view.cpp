/*
 * Paints a session's table straight onto one widget, without child widgets for rows or cells. The
 * row count fixes the height through sizeHint, and paintEvent turns the exposed rectangle into a
 * range of row indices. Header and rows go through the same paintCells, so their columns line up
 * at any width.
 */
#include "app/scene/session_table_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <numeric>

#include "app/ui/app_theme.h"
#include "app/scene/statistics_colours.h"

namespace tarvona {

namespace {

constexpr int cellPadding = 10;

}  // namespace

SessionTableView::SessionTableView(std::vector<QString> header, std::vector<int> columnWeights,
                                   int minimumColumnWidth, QWidget* parent)
    : QWidget(parent),
      _header(std::move(header)),
      _weights(std::move(columnWeights)),
      _minimumColumnWidth(minimumColumnWidth) {
    // The height stays that of sizeHint, while the width may grow with the place.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SessionTableView::setHeader(std::vector<QString> header) {
    _header = std::move(header);
    // A new header does not alter the size, so a repaint is enough.
    update();
}

void SessionTableView::setRows(std::vector<Row> rows) {
    _rows = std::move(rows);
    // The height depends on the number of rows, so the layout has to ask sizeHint again.
    updateGeometry();
    update();
}

// Weights 1, 2, 1 at 60 px a unit and 10 rows give 240 × (30 + 1 + 340) = 240 × 371. The 1 is the
// divider.
QSize SessionTableView::sizeHint() const {
    const int weights = std::accumulate(_weights.begin(), _weights.end(), 0);
    return {weights * _minimumColumnWidth, headerHeight + 1 + int(_rows.size()) * rowHeight};
}

// Being its own minimum keeps a layout from squeezing the table, so a scroll area around it
// scrolls instead.
QSize SessionTableView::minimumSizeHint() const { return sizeHint(); }

void SessionTableView::paintCells(QPainter& painter, const std::vector<QString>& cells, int top, int height,
                                  const QFont& font, const QColor& text, std::optional<QColor> lastCell) const {
    // At least 1, so weights that are all zero do not divide by zero.
    const int weights = std::max(1, std::accumulate(_weights.begin(), _weights.end(), 0));
    painter.setFont(font);
    int left = 0;
    for (std::size_t column = 0; column < _weights.size(); ++column) {
        // Each edge comes from the running sum of weights, not from rounded widths, so rounding
        // errors do not add up and the last edge meets the widget's: width 100 with weights 1, 1,
        // 1 gives 33, 67, 100.
        const int right = int(std::lround(double(width()) * std::accumulate(_weights.begin(),
                                                                             _weights.begin() + long(column) + 1, 0) /
                                          weights));
        const bool last = column + 1 == _weights.size();
        painter.setPen(last && lastCell ? *lastCell : text);
        const QRect box(left + cellPadding, top, right - left - 2 * cellPadding, height);
        // A row may have fewer cells than there are columns; the rest stay blank.
        const QString cell = column < cells.size() ? cells[column] : QString();
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(cell, Qt::ElideRight, box.width()));
        left = right;
    }
}

void SessionTableView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    const QFont headerFont = app_theme::pixelFont(font(), 11, QFont::Bold);
    const QFont rowFont = app_theme::pixelFont(font(), 15, QFont::DemiBold);
    if (exposed.top() < headerHeight + 1) {
        paintCells(painter, _header, 0, headerHeight, headerFont, QColor::fromRgba(app_theme::onSurfaceMuted),
                   std::nullopt);
        painter.fillRect(QRect(0, headerHeight, width(), 1), QColor::fromRgba(app_theme::surfaceHigh));
    }
    // Rows start at 31, below header and divider. An exposed strip from 100 to 200 gives first =
    // 69 / 34 = 2 and end = 169 / 34 + 1 = 5, so rows 2 to 4 are painted.
    const int first = std::max(0, (exposed.top() - headerHeight - 1) / rowHeight);
    const int end = std::min(int(_rows.size()), (exposed.bottom() - headerHeight - 1) / rowHeight + 1);
    for (int index = first; index < end; ++index) {
        const Row& row = _rows[std::size_t(index)];
        const int top = headerHeight + 1 + index * rowHeight;
        // Shading goes by the row's index, not its place in view, so it stays with the row while
        // scrolling.
        if (index % 2 == 0) painter.fillRect(QRect(0, top, width(), rowHeight), QColor::fromRgba(statistics::shade));
        std::optional<QColor> last;
        if (row.onTarget) last = QColor::fromRgba(*row.onTarget ? statistics::teal : statistics::amber);
        paintCells(painter, row.cells, top, rowHeight, rowFont, QColor::fromRgba(app_theme::onSurface), last);
    }
    // Half-open range: end is not painted, and equal numbers mean that no row was.
    _lastPainted = {first, std::max(first, end)};
}

}  // namespace tarvona
