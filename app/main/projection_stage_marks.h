#pragma once

#include <QString>
#include <QWidget>

namespace tarvona {

// The plain pieces of the projection stage's layers. Each lets every mouse
// event through. Main thread only.

// The veil that dims the stage's background: 0xFF000608 at an opacity of 0..1.
class StageDimVeil : public QWidget {
    Q_OBJECT
public:
    explicit StageDimVeil(QWidget* parent = nullptr);
    void setOpacity(double opacity);
    double opacity() const { return _opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _opacity = 0;
};

// The pale board behind a group of physical targets, with the stage's name in
// capitals at its top.
class TargetBoardView : public QWidget {
    Q_OBJECT
public:
    explicit TargetBoardView(QWidget* parent = nullptr);
    void setName(const QString& name);
    const QString& name() const { return _name; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _name;
};

// The cross that marks a shot that missed, 14 px, centred on its place.
class MissMarker : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 14;
    explicit MissMarker(QWidget* parent = nullptr);
    // Centres the cross on a point of the parent.
    void centreOn(QPointF point);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvona
