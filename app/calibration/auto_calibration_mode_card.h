#pragma once

#include <QFrame>
#include <functional>

namespace tarvona {

class MenuCardInfoRow;
class SegmentedButtons;

// The settings card that switches the calibration reminder off and on: a
// heading, the two segments "Wyłączone" and "Włączone" with the one of enabled
// selected, and two lines saying what the reminder does. Choosing the other
// segment calls onChanged with its value; the owner shows the new state with
// setReminderEnabled. Its width is the window's less 144, at most 520.
// Main thread only.
class AutoCalibrationModeCard : public QFrame {
    Q_OBJECT
public:
    AutoCalibrationModeCard(bool enabled, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    void setReminderEnabled(bool enabled);
    SegmentedButtons* segments() const { return _segments; }
    MenuCardInfoRow* reminderRow() const { return _reminderRow; }
    MenuCardInfoRow* startRow() const { return _startRow; }

private:
    SegmentedButtons* _segments;
    MenuCardInfoRow* _reminderRow;
    MenuCardInfoRow* _startRow;
};

}  // namespace tarvona
