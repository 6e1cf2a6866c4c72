/*
 * Joins a caption, a number and a stepped slider into one control for a detector value. A move by
 * the user updates the number first and then calls onChanged, while setValue updates number and
 * slider from outside. The caller can therefore feed a changed setting back through setValue
 * without starting a loop.
 */
#include "app/calibration/laser_slider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/calibration/core/laser_detection_settings.h"
#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/stepped_slider.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

constexpr int labelPixels = 12;

}  // namespace

// The step count is the rounded width of the range, which makes each step one unit: 60 to 450
// gives 390 steps. onChanged is called without a test, so it must not be empty.
LaserSlider::LaserSlider(const QString& polishLabel, double value, double min, double max,
                         std::function<void(double)> onChanged, QWidget* parent)
    : QWidget(parent),
      _label(new TrText(polishLabel, this)),
      _value(new QLabel(this)),
      _slider(new SteppedSlider(SliderScale{min, max, clampRound<int>(max - min)}, this)) {
    _label->setMaxLines(3);
    _label->setOverflow(TextOverflow::Ellipsis);
    _label->setFont(app_theme::pixelFont(_label->font(), labelPixels));
    _value->setTextFormat(Qt::PlainText);
    _value->setFont(app_theme::pixelFont(_value->font(), labelPixels, QFont::Bold));
    _value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* line = new QHBoxLayout();
    line->setSpacing(10);
    line->addWidget(_label, 1);
    line->addWidget(_value, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(line);
    column->addWidget(_slider);
    connect(_slider, &SteppedSlider::moved, this, [this, onChanged = std::move(onChanged)](double moved) {
        // The shown number is rounded, but onChanged gets the value as the slider reported it.
        _value->setText(QString::number(roundedWhole(moved)));
        onChanged(moved);
    });
    setValue(value);
}

void LaserSlider::setValue(double value) {
    _value->setText(QString::number(roundedWhole(value)));
    _slider->setRealValue(value);
}

}  // namespace tarvona
