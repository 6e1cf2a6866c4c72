#pragma once

#include <QCoreApplication>
#include <QMouseEvent>

#include "app/ui/slider_look.h"
#include "app/ui/stepped_slider.h"

namespace tarvona::testing {

// Sends a left-button mouse event at a fraction (0..1) of the slider's track.
inline void sliderEvent(SteppedSlider* slider, QEvent::Type type, double fraction) {
    const double side = slider_look::sidePadding;
    const QPointF at(side + fraction * (slider->width() - 2 * side), slider_look::trackY);
    QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &event);
}

}  // namespace tarvona::testing
