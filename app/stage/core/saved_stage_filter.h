#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/stage_configuration.h"

namespace tarvona {

// The filters of the saved-stages list: every stage, the favourites, or the
// stages of one category (its stored text in capitals, surrounding spaces kept).
inline constexpr std::string_view allStagesFilter = "WSZYSTKIE";
inline constexpr std::string_view favouriteStagesFilter = "ULUBIONE";

// "WSZYSTKIE", "ULUBIONE", then each category that is not blank once trimmed,
// in capitals, in the order it first appears in stages.
std::vector<std::string> savedStageFilterWords(const std::vector<StageConfiguration>& stages);

// Whether stage is listed under filter.
bool savedStagePasses(const StageConfiguration& stage, std::string_view filter);

// The stages offered for a quick start: the first four favourites in list order,
// or the first four stages when none is a favourite.
std::vector<std::size_t> quickStartStageIndexes(const std::vector<StageConfiguration>& stages);

}  // namespace tarvona
