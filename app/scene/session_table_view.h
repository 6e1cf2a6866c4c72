#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace tarvona {

// A table of a session drawn row by row: a header of small grey titles, a
// divider and rows of larger semibold cells, every other row shaded starting
// with the first. Only the rows in view are painted, so a session of hundreds
// of shots opens at once. Columns share the width by their weights and never
// shrink below minimumColumnWidth × weight, so a narrow place scrolls the table
// sideways. Texts are shown as given. Main thread only.
class SessionTableView : public QWidget {
    Q_OBJECT
public:
    struct Row {
        std::vector<QString> cells;
        // Colours the last cell: teal for a shot on a target, amber off it.
        std::optional<bool> onTarget{};
    };

    static constexpr int headerHeight = 30;
    static constexpr int rowHeight = 34;

    SessionTableView(std::vector<QString> header, std::vector<int> columnWeights, int minimumColumnWidth,
                     QWidget* parent = nullptr);

    void setHeader(std::vector<QString> header);
    void setRows(std::vector<Row> rows);
    const std::vector<QString>& header() const { return _header; }
    const std::vector<Row>& rows() const { return _rows; }
    // The rows painted by the last paint, by index.
    std::pair<int, int> lastPaintedRows() const { return _lastPainted; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCells(class QPainter& painter, const std::vector<QString>& cells, int top, int height,
                    const QFont& font, const QColor& text, std::optional<QColor> lastCell) const;

    std::vector<QString> _header;
    std::vector<int> _weights;
    int _minimumColumnWidth;
    std::vector<Row> _rows;
    std::pair<int, int> _lastPainted{0, 0};
};

}  // namespace tarvona
