#pragma once

#include <QString>

#include "engine/channel_value.h"

class QWidget;

namespace tarvona {

// The five lines of the host's comparison figures (pulse counts, the last
// candidate, both detectors' last decisions, analysis times, exposure lock),
// in English when english is true, else in Polish. Missing or unusable values
// take their defaults: counts 0, age −1.0 s, times 0.0 ms, reasons "—", the
// exposure lock unsupported. English reasons pass through the status
// translators at context.
QString experimentFiguresText(const ChannelValue& experiment, bool english, const QWidget* context);

}  // namespace tarvona
