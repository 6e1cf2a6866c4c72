/*
 * Checks the counter line of a duel while it runs, after a loss and after a win. Each state comes
 * from a fresh model driven by shots alone or by time alone.
 */
#include <gtest/gtest.h>

#include "app/sport_scenes/sport_model.h"
#include "app/sport_scenes/sport_scene.h"

namespace tarvona {
namespace {

const Size scene{1000, 800};

// A duel begun on the signal, so that shots count and the rival runs at once.
struct Duel {
    Duel() {
        model.reset({.awaitSignal = true, .demonstration = false, .motion = true});
        model.beginOnSignal();
    }
    QString panel() const { return sportCounterText(SportKind::duel, model); }
    SportModel model{SportKind::duel, {.seed = 5}};
};

TEST(SportCounterText, TheDuelsPanelTellsWhoFinishedFirst) {
    Duel running;
    running.model.shoot(running.model.center(0, scene), scene);
    EXPECT_EQ(running.panel(), QStringLiteral("TY 1 : 0 RYWAL  •  ZŁOTY CEL NA KOŃCU"));

    // No shot is fired, so the rival's sixth plate is what ends this loop.
    Duel lost;
    while (!lost.model.finishedAt) lost.model.advance(scene, 1.0 / 60);
    EXPECT_EQ(lost.panel(), QStringLiteral("TY 0 : 6 RYWAL  •  RYWAL PIERWSZY"));

    Duel won;
    // Index order matters, since plate 5 counts last. No time passes, so the rival stays at 0.
    for (int plate = 0; plate < 6; ++plate) won.model.shoot(won.model.center(plate, scene), scene);
    EXPECT_EQ(won.panel(), QStringLiteral("TY 6 : 0 RYWAL  •  WYGRANA"));
}

}  // namespace
}  // namespace tarvona
