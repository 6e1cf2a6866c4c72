#pragma once

#include <QImage>
#include <functional>

#include "app/animated_drills/core/drill_settings.h"

class QObject;

namespace tarvona {

// The backdrop pictures of the drills (DrillInfo::asset), each decoded once for
// the process and shared by every screen of its kind; a failure keeps nothing
// and the next load reads the file again. Main thread only.
class DrillAssets {
public:
    // done gets the kind's backdrop, or a null picture when it cannot be read;
    // at once when it is kept already; never once context has been destroyed.
    static void load(DrillKind kind, std::function<void(const QImage&)> done, QObject* context = nullptr);
};

}  // namespace tarvona
