#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace tarvona {

class SteppedSlider;
class TrText;

// One detector number of the laser tuning panel: its label (translated, at most
// three lines) with the value as a whole number at the right end of the line,
// and below them a slider from min to max in whole steps that reports every
// move. Main thread only.
class LaserSlider : public QWidget {
    Q_OBJECT
public:
    LaserSlider(const QString& polishLabel, double value, double min, double max,
                std::function<void(double)> onChanged, QWidget* parent = nullptr);

    // Shows a value without reporting it.
    void setValue(double value);
    TrText* label() const { return _label; }
    QLabel* valueText() const { return _value; }
    SteppedSlider* slider() const { return _slider; }

private:
    TrText* _label;
    QLabel* _value;
    SteppedSlider* _slider;
};

}  // namespace tarvona
