#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/stage_configuration.h"

namespace tarvona {

// One entry of the training centre's catalogue. A key below 0 names a built-in
// scenario (-1 … -26), which has an identity key ("steel-arena-card",
// "sport-texas-card" …) by which its card and its open routine are found; a key
// of 0 or more is the index of a stage in the listed stage source, and such an
// entry has no identity key. The record gives the card's texts and figures.
struct TrainingCenterEntry {
    std::int64_t key = 0;
    std::string identityKey;
    StageConfiguration record;
};

// The 26 built-in entries in catalogue order (the drills last, after the
// journeys), each record marked builtIn so that its texts follow the language.
// Made once per process; they never change.
const std::vector<TrainingCenterEntry>& builtInCenterEntries();

// The identity key of a built-in entry's key, tested in the catalogue's order:
// -21 and below a journey ("journey-" + kind + "-card", the kind at position
// -21 - key), -20 the forest patrol, then the drills from -17, the challenges
// from -14 and the sport scenes from -9 likewise, then the eight single
// scenarios -8 … -1 ("clay-range-card" … "steel-arena-card"). Empty for a key
// that names no built-in entry (0 or more, below -26).
std::string centerIdentityKey(std::int64_t key);

// The filters every catalogue offers and their words as the chips show them.
inline constexpr std::string_view favouritesFilter = "ULUBIONE";
inline constexpr std::string_view toReviewFilter = "DO SPRAWDZENIA";
inline constexpr std::string_view everythingFilter = "WSZYSTKIE";

// The filter words in chip order: "ULUBIONE", "DO SPRAWDZENIA", then "STEEL",
// "SPORT" and the category of every stage, in capitals as stored (blanks kept),
// each word once at its first place, stages with a blank category adding
// nothing; last "WSZYSTKIE".
std::vector<std::string> centerFilterWords(const std::vector<StageConfiguration>& stages);

// The review key of an entry: "builtin:" and the key for a built-in entry,
// "saved:" and the stage's name as stored for a stage entry, so stages named
// alike share one.
std::string centerReviewKey(const TrainingCenterEntry& entry);

// Whether the entry is listed under the filter word: every entry under
// "WSZYSTKIE", the marked ones under "ULUBIONE", the others under "DO
// SPRAWDZENIA", and under any other word those whose category in capitals is
// exactly that word.
bool centerEntryMatches(const TrainingCenterEntry& entry, std::string_view filter,
                        const std::set<std::string>& reviewKeys);

}  // namespace tarvona
