/*
 * Builds the filter words of the saved-stages list, tests stages against them and picks the
 * quick-start stages. A category is matched in capitals, so the words and the test must convert it
 * in the same way.
 */
#include "app/stage/core/saved_stage_filter.h"

#include <algorithm>

#include "engine/core/letter_case.h"
#include "engine/core/text_units.h"

namespace tarvona {

namespace {

constexpr std::size_t quickStartCount = 4;

}  // namespace

std::vector<std::string> savedStageFilterWords(const std::vector<StageConfiguration>& stages) {
    std::vector<std::string> words{std::string(allStagesFilter), std::string(favouriteStagesFilter)};
    for (const StageConfiguration& stage : stages) {
        // Trimming only decides whether the category is blank. The word keeps its outer spaces,
        // because savedStagePasses compares the untrimmed text.
        if (trimmedText(stage.category).empty()) continue;
        std::string word = upperCaseText(stage.category);
        // The search starts after the two fixed words, so the vector must begin with exactly those
        // two.
        if (std::find(words.begin() + 2, words.end(), word) == words.end()) words.push_back(std::move(word));
    }
    return words;
}

bool savedStagePasses(const StageConfiguration& stage, std::string_view filter) {
    if (filter == allStagesFilter) return true;
    if (filter == favouriteStagesFilter) return stage.favorite;
    return upperCaseText(stage.category) == filter;
}

std::vector<std::size_t> quickStartStageIndexes(const std::vector<StageConfiguration>& stages) {
    std::vector<std::size_t> favourites;
    // One favourite is enough to suppress the fallback: the result then holds that single index
    // and is not filled up to four.
    for (std::size_t i = 0; i < stages.size() && favourites.size() < quickStartCount; ++i) {
        if (stages[i].favorite) favourites.push_back(i);
    }
    if (!favourites.empty()) return favourites;
    std::vector<std::size_t> first;
    for (std::size_t i = 0; i < stages.size() && i < quickStartCount; ++i) first.push_back(i);
    return first;
}

}  // namespace tarvona
