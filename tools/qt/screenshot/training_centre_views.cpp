// The training centre with one of its filter chips chosen, as a click on the
// chip chooses it.
#include <string>

#include "app/main/trainer_home_screen.h"
#include "app/main/training_center_filter_chip.h"
#include "app/main/training_center_screen.h"
#include "app/main/training_scenario_card.h"
#include "app/training/covered_picture_view.h"
#include "app/ui/tarvona_system_app.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// Lets the pictures of the cards in view be decoded, as a shooter who looks a moment later sees them.
void waitForCardPictures(ScreenshotContext& context, const TrainingCenterScreen& centre) {
    context.pumpUntil([&] {
        for (const TrainingScenarioCard* card : centre.cards()) {
            const auto* picture = card ? qobject_cast<const CoveredPictureView*>(card->picture()) : nullptr;
            if (picture && !picture->isReady()) return false;
        }
        return true;
    });
}

void chooseCentreFilter(ScreenshotContext& context) {
    auto* screen = context.root.findChild<TrainerHomeScreen*>();
    if (!screen) throw ScreenshotFailure("the trainer home was not found");
    TrainingCenterScreen& centre = screen->centre();
    if (!centre.isVisible()) throw ScreenshotFailure("--filter: the training centre is not shown");
    const std::string word = *context.option("filter");
    std::string known;
    for (TrainingCenterFilterChip* chip : centre.filterChips()) {
        if (chip->label().toStdString() == word) {
            chip->click();
            waitForCardPictures(context, centre);
            return;
        }
        known += "\n  \"" + chip->label().toStdString() + "\"";
    }
    throw ScreenshotUnknownName("--filter: \"" + word + "\" is no filter chip of the centre; the chips:" + known);
}

const ScreenshotOptionRegistrar filterOption("filter", true,
                                             "the training centre with the filter chip of that word chosen "
                                             "(its Polish word: ULUBIONE, DO SPRAWDZENIA, STEEL, SPORT, …, WSZYSTKIE)",
                                             chooseCentreFilter);

}  // namespace
}  // namespace tarvona
