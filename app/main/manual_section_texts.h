#pragma once

#include <vector>

#include "app/main/instruction_card.h"

namespace tarvona {

// The manual section's eight cards, in order; every title and paragraph is a
// Polish key of the string table.
const std::vector<InstructionCardText>& manualCards();

// The contact section's service card: what to tell the maker's support.
const InstructionCardText& serviceInformationCard();

}  // namespace tarvona
