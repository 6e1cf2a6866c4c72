#pragma once

#include <string>

#include "app/main/training_center_filter_chip.h"
#include "app/main/training_center_screen.h"
#include "app/main/training_scenario_card.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {

// The centre's chip of the filter word, or nullptr.
inline TrainingCenterFilterChip* centreChip(const TrainingCenterScreen& centre, const std::string& word) {
    for (TrainingCenterFilterChip* chip : centre.filterChips()) {
        if (chip->label().toStdString() == word) return chip;
    }
    return nullptr;
}

// The card of the entry named name as a shooter reaches it: listed under the
// chosen filter, or else after a click on "WSZYSTKIE", then scrolled into view.
// nullptr when no entry has that name.
inline TrainingScenarioCard* centreCardNamed(TrainingCenterScreen& centre, const std::string& name) {
    auto find = [&]() -> TrainingScenarioCard* {
        const auto& entries = centre.shownEntries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].record.name == name) return centre.revealCard(i);
        }
        return nullptr;
    };
    if (TrainingScenarioCard* card = find()) return card;
    if (TrainingCenterFilterChip* all = centreChip(centre, "WSZYSTKIE")) all->click();
    drainEvents();
    return find();
}

}  // namespace tarvona::testing
