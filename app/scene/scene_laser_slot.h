#pragma once

#include <functional>
#include <optional>

#include "app/calibration/core/screen_mapping.h"

namespace tarvona {

// The one place where an open scene screen receives laser hits: the laser road
// calls the handler with the hit's point in the shown picture (0..1) instead of
// scoring it on the home stage. A scene claims it when it opens and gives it up
// when it closes; empty when no scene holds it. Main thread only.
using SceneLaserHandler = std::function<void(NormalisedPoint)>;
SceneLaserHandler& activeSceneLaserHandler();

// The host's capture time (seconds) of the hit being handed to the scene, while
// its handler runs, for an automatic hit with a finite time only; empty
// otherwise.
std::optional<double>& activeSceneLaserTimestamp();

}  // namespace tarvona
