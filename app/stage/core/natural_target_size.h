#pragma once

#include "app/stage/core/target_kind.h"
#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// The box, in logical pixels, in which a target of the kind is laid out, drawn
// and scored, and against which its picture mask is tested.
Size naturalTargetSize(TargetKind kind);

}  // namespace tarvona
