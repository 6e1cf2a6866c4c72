#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/ui/painted_icons.h"

class QHBoxLayout;
class QPushButton;

namespace tarvona {

class TrText;

// A rounded box 42 high, as wide as its texts want and at most 360: an icon in
// its colour, then a label word (small, grey) over a status value, each one
// line, cut with an ellipsis only when the bar has no room for the whole. The
// label passes through the string table, the value through the status
// translator, so that values with numbers read in English too.
// Main thread only.
class TrainingStatusPill : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 42;
    static constexpr int widest = 360;

    TrainingStatusPill(PaintedIcon icon, const QString& label, QColor iconColour, QWidget* parent = nullptr);

    // As wide as its texts want, up to widest; the bar narrows it when room is short.
    QSize sizeHint() const override;

    void setValue(const QString& polish);
    void setIcon(PaintedIcon icon, QColor colour);
    TrText* label() const { return _label; }
    TrText* value() const { return _value; }
    PaintedIcon icon() const { return _icon; }
    QColor iconColour() const { return _iconColour; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PaintedIcon _icon;
    QColor _iconColour;
    TrText* _label;
    TrText* _value;
};

// The training centre's top bar on a dark strip with a thin gold line under it.
// From a width of 1040 px one band 78 high: the camera, display and calibration
// pills, then the action buttons. Narrower, 116 high: the calibration pill
// alone on the first row and the buttons, aligned left, under it. The buttons
// "PANEL", "BUDOWANIE", "KALIBRACJA" and "HISTORIA" are always enabled and call
// the given actions in that order. Main thread only.
class TrainingCenterTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int wideFrom = 1040;
    static constexpr int wideHeight = 78;
    static constexpr int compactHeight = 116;
    static constexpr QRgb gold = 0xFFD4A23E;
    static constexpr QRgb green = 0xFF4CCB82;

    struct Actions {
        std::function<void()> openPanel;
        std::function<void()> openBuilder;
        std::function<void()> openSettings;
        std::function<void()> openHistory;
    };

    explicit TrainingCenterTopBar(QWidget* parent = nullptr);

    void setStatuses(const QString& cameraStatus, const QString& displayStatus, bool calibrationReady);
    void setActions(Actions actions);

    bool isWide() const { return _wide; }
    TrainingStatusPill* cameraPill() const { return _camera; }
    TrainingStatusPill* displayPill() const { return _display; }
    TrainingStatusPill* calibrationPill() const { return _calibration; }
    // "PANEL", "BUDOWANIE", "KALIBRACJA", "HISTORIA".
    QPushButton* button(int index) const { return _buttons[index]; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void translateButtons();

    Actions _actions;
    TrainingStatusPill* _camera;
    TrainingStatusPill* _display;
    TrainingStatusPill* _calibration;
    QPushButton* _buttons[4];
    QWidget* _buttonRow;
    QHBoxLayout* _firstRow;
    QHBoxLayout* _secondRow;
    bool _wide = true;
};

}  // namespace tarvona
