#pragma once

#include <QFrame>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <vector>

#include "app/calibration/core/screen_mapping.h"
#include "engine/channel_value.h"

class QLabel;
class QPushButton;

namespace tarvona {

// The camera snapshot on which the user clicks the markers: drawn at the
// snapshot's size, scaled as a whole to fit, with a green cross on every
// picked point. Main thread only.
class ManualPointsPicture : public QWidget {
    Q_OBJECT
public:
    ManualPointsPicture(QImage snapshot, QSize snapshotSize, QWidget* parent = nullptr);

    void setPoints(const std::vector<NormalisedPoint>* points) { _points = points; }
    // Where the snapshot is drawn in this widget; empty when its size has a side of 0.
    QRectF pictureRect() const;
    // The snapshot point (0..1 of its width and height) under position, or nothing
    // when position lies off the drawn snapshot or the snapshot has no size.
    std::optional<NormalisedPoint> pointAt(QPointF position) const;

Q_SIGNALS:
    void pressed(NormalisedPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage _snapshot;
    QSize _snapshotSize;
    const std::vector<NormalisedPoint>* _points = nullptr;
};

// The dialog in which the user clicks the centre of each of n markers on a
// camera snapshot, in the order of the markers' numbers. "Zatwierdź" finishes it
// with the n points, "Anuluj" dismisses it; a snapshot without a size takes no
// presses. It is 1000 wide and as high as the window minus 60, at most 760.
// Main thread only.
class ManualPointsDialog : public QFrame {
    Q_OBJECT
public:
    ManualPointsDialog(const ChannelValue::Bytes& snapshotPng, int markerCount, QSize snapshotSize,
                       QWidget* parent = nullptr);

    const std::vector<NormalisedPoint>& points() const { return _points; }
    QLabel* instruction() const { return _instruction; }
    ManualPointsPicture* picture() const { return _picture; }
    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* undoButton() const { return _undo; }
    QPushButton* confirmButton() const { return _confirm; }

    QSize sizeHint() const override;
    // Its height follows the window, not its width.
    bool hasHeightForWidth() const override { return false; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void add(NormalisedPoint point);
    void refresh();

    int _markerCount;
    std::vector<NormalisedPoint> _points;
    QLabel* _instruction;
    ManualPointsPicture* _picture;
    QPushButton* _cancel;
    QPushButton* _undo;
    QPushButton* _confirm;
};

}  // namespace tarvona
