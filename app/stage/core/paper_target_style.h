#pragma once

namespace tarvona {

// The drawn faces of paper and steel targets.
enum class PaperTargetStyle { ipsc, idpa, precision, ts2, ts9, gong, plate };

}  // namespace tarvona
