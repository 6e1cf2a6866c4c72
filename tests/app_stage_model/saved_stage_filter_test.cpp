/*
 * Checks the three functions behind the list of saved stages: which stages are offered as quick
 * starts, which filter words are shown, and which stages pass a chosen word. The words and the
 * pass test belong together, because a category word is made in capitals and then compared with
 * the stage's category in capitals.
 */
#include <gtest/gtest.h>

#include "app/stage/core/saved_stage_filter.h"

namespace tarvona {
namespace {

// Gives every stage a distinct name. Each number in favourites must be below count, since it
// indexes the list unchecked.
std::vector<StageConfiguration> stagesWithFavourites(std::size_t count, std::vector<std::size_t> favourites) {
    std::vector<StageConfiguration> stages(count);
    for (std::size_t i = 0; i < count; ++i) stages[i].name = "Stage " + std::to_string(i);
    for (std::size_t i : favourites) stages[i].favorite = true;
    return stages;
}

// Favourites are not topped up: two favourites among seven stages give two quick starts, not four.
// With six favourites the first four in list order are taken, and with none the first four stages,
// or fewer if the list is shorter.
TEST(SavedStageFilterTest, QuickStartsAreTheFirstFourFavouritesElseTheFirstFourStages) {
    const struct {
        std::size_t stages;
        std::vector<std::size_t> favourites;
        std::vector<std::size_t> expected;
    } cases[] = {
        {7, {}, {0, 1, 2, 3}},
        {7, {2, 5}, {2, 5}},
        {8, {1, 2, 3, 5, 6, 7}, {1, 2, 3, 5}},
        {2, {}, {0, 1}},
        {0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.favourites.size());
        EXPECT_EQ(quickStartStageIndexes(stagesWithFavourites(c.stages, c.favourites)), c.expected);
    }
}

// Blank categories give no word, and SPORT is dropped as a repeat of Sport. Spaces are not
// trimmed, so "sport " keeps a word of its own. The two fixed words come first, even for an empty
// list.
TEST(SavedStageFilterTest, EachCategoryThatIsNotBlankGivesOneChipInCapitalsInOrderOfFirstAppearance) {
    std::vector<StageConfiguration> stages(6);
    const char* categories[] = {"", "Sport", "sport ", "  ", "SPORT", "steel"};
    for (std::size_t i = 0; i < stages.size(); ++i) stages[i].category = categories[i];
    EXPECT_EQ(savedStageFilterWords(stages),
              (std::vector<std::string>{"WSZYSTKIE", "ULUBIONE", "SPORT", "SPORT ", "STEEL"}));
    EXPECT_EQ(savedStageFilterWords({}), (std::vector<std::string>{"WSZYSTKIE", "ULUBIONE"}));
}

// The stage's category is put in capitals but the filter word is not. A filter of "Sport"
// therefore misses a stage whose category is exactly that, and a trailing space in the filter also
// prevents a match.
TEST(SavedStageFilterTest, AStagePassesEverythingItsFavouriteMarkAndItsCategoryWhateverItsCase) {
    StageConfiguration blankFavourite;
    blankFavourite.category = "";
    blankFavourite.favorite = true;
    StageConfiguration sport;
    sport.category = "Sport";
    const struct {
        const StageConfiguration* stage;
        std::string filter;
        bool passes;
    } cases[] = {
        {&blankFavourite, "WSZYSTKIE", true}, {&blankFavourite, "ULUBIONE", true}, {&blankFavourite, "SPORT", false},
        {&sport, "WSZYSTKIE", true},          {&sport, "ULUBIONE", false},        {&sport, "SPORT", true},
        {&sport, "Sport", false},             {&sport, "SPORT ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage->category + " / " + c.filter);
        EXPECT_EQ(savedStagePasses(*c.stage, c.filter), c.passes);
    }
}

}  // namespace
}  // namespace tarvona
