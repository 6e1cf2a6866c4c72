#pragma once

#include <QPainterPath>

#include "app/stage/core/target_path.h"

namespace tarvona {

// The painter's path of a target path, in the same units, with the non-zero
// fill rule that scoring uses.
QPainterPath targetPainterPath(const TargetPath& path);

}  // namespace tarvona
