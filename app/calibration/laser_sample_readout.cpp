/*
 * Shows a colour sample as two labels side by side. The sample formats its own texts; setSample
 * just passes them on, and both labels stay empty until its first call.
 */
#include "app/calibration/laser_sample_readout.h"

#include <QHBoxLayout>

#include "app/ui/app_theme.h"
#include "app/ui/elided_label.h"

namespace tarvona {

namespace {

constexpr int readoutPixels = 13;

}  // namespace

LaserSampleReadout::LaserSampleReadout(QWidget* parent)
    : QWidget(parent), _rgb(new ElidedLabel(QString(), this)), _hsv(new ElidedLabel(QString(), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (ElidedLabel* label : {_rgb, _hsv}) {
        label->setFont(app_theme::pixelFont(label->font(), readoutPixels, QFont::DemiBold));
        label->setTextColor(QColor::fromRgba(app_theme::onSurface));
    }
    _hsv->setAlignment(Qt::AlignRight);
    // Equal stretch gives each label half of the row, so a long text is cut within its own half
    // instead of pushing the other aside.
    row->addWidget(_rgb, 1);
    row->addWidget(_hsv, 1);
}

void LaserSampleReadout::setSample(const LaserColorSample& sample) {
    _rgb->setText(QString::fromStdString(sample.rgbLabel()));
    _hsv->setText(QString::fromStdString(sample.hsvLabel()));
}

}  // namespace tarvona
