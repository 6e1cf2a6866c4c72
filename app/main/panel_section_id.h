#pragma once

namespace tarvona {

// The sections of the home's projection panel, in menu order.
enum class PanelSectionId { settings, builder, savedStages, manual, contact, history };

}  // namespace tarvona
