#pragma once

#include <QPixmap>
#include <QWidget>

namespace tarvona {

// The picture of the detector comparison board: six coloured patches in a 3 × 2
// grid, each labelled (Polish or English) and crossed by a disc whose place
// follows progress (0 at the left end of its travel, 1 at the right). Between
// the patches it is transparent. The patches and labels, which do not move, are
// drawn once per size and language. Main thread only.
class ComparisonBoardCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ComparisonBoardCanvas(QWidget* parent = nullptr);

    double progress() const { return _progress; }
    void setProgress(double progress);
    bool english() const { return _english; }
    void setEnglish(bool english);

    // Paints the board on an area of the given size.
    void paint(QPainter& painter, QSizeF size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& still(QSizeF size, double ratio);

    double _progress = 0;
    bool _english = false;
    QPixmap _still;
    QString _stillKey;
};

}  // namespace tarvona
