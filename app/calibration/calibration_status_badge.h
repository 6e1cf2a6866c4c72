#pragma once

#include <QWidget>
#include <functional>

namespace tarvona {

class CameraCalibration;

// A badge telling at a glance whether a camera calibration is in force: no
// mapping (red), a mapping while the calibration still runs (amber) or a
// mapping in force (green), with an icon and a short text on one line. Its
// tooltip names the read-out limits with a mapping and the calibration's status
// without one. It follows the engine's changes and its station status by itself.
// Main thread only.
class CalibrationStatusBadge : public QWidget {
    Q_OBJECT
public:
    enum class State { missing, running, ready };

    explicit CalibrationStatusBadge(QWidget* parent = nullptr);

    State state() const { return _state; }
    // The text shown, in the place's language.
    const QString& text() const { return _text; }
    QColor color() const;
    // What a click does; none: the badge only tells.
    void setOnPressed(std::function<void()> onPressed);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();

    CameraCalibration& _engine;
    State _state = State::missing;
    QString _text;
    std::function<void()> _onPressed;
    bool _pressed = false;
};

}  // namespace tarvona
