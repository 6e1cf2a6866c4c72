// What a change of the home rebuilds on the projection stage: the run's 80 ms
// tick hands the chrome new inputs, and only a view whose input changed shows it.
#include <gtest/gtest.h>

#include <chrono>

#include "app/main/portable_scene_control_bar.h"
#include "app/main/projection_control_button.h"
#include "app/main/score_overlay.h"
#include "app/main/stage_top_bar.h"
#include "app/main/training_center_screen.h"
#include "tests/app_home/live_run_fixture.h"

namespace tarvona {
namespace {

using namespace std::chrono_literals;
using testing::LiveRunTest;

class HomeRebuildTest : public LiveRunTest {
protected:
    StageTopBar& topBar() const { return screen->topBar(); }
    ScoreOverlay& overlay() const { return screen->scoreOverlay(); }
};

TEST_F(HomeRebuildTest, ATickWithoutChangeRebuildsNoChromeAndAChangeStillDoes) {
    startLive();
    const int barBuilds = topBar().builds();
    const int overlayBuilds = overlay().builds();

    // The run time moves: the result overlay shows it, the top bar stays.
    scheduler.advance(80ms);
    EXPECT_EQ(overlay().builds(), overlayBuilds + 1);
    EXPECT_DOUBLE_EQ(overlay().input().elapsed, home._elapsed());
    EXPECT_EQ(topBar().builds(), barBuilds);

    // The repeat break holds the run time: its ticks change nothing and show nothing.
    home._shotLimit = 5;
    home._scheduleScenarioRepeat(1);
    const int heldBuilds = overlay().builds();
    scheduler.advance(80ms);
    scheduler.advance(80ms);
    EXPECT_EQ(overlay().builds(), heldBuilds);
    EXPECT_EQ(topBar().builds(), barBuilds);
    EXPECT_TRUE(screen->controlBar().control()->running());

    // A shot and a stage marked as a favourite are shown at the next change.
    takeShot();
    home._stages[1].favorite = !home._stages[1].favorite;
    Q_EMIT home.changed();
    EXPECT_EQ(overlay().builds(), heldBuilds + 1);
    EXPECT_EQ(overlay().input().shots.size(), 1u);
    EXPECT_EQ(topBar().builds(), barBuilds + 1);
    EXPECT_EQ(stagesOf(topBar().input().stages)[1].favorite, home._stages[1].favorite);
}

TEST_F(HomeRebuildTest, TheViewsShareOneStageListUntilTheStagesChange) {
    Q_EMIT home.changed();
    const SharedStageList shown = home._sharedStages();
    EXPECT_EQ(home._sharedStages(), shown);
    EXPECT_EQ(*shown, home._stages);
    EXPECT_EQ(topBar().input().stages, shown);  // no copy of its own

    home._stages.back().name = "Zmieniona";
    const SharedStageList changed = home._sharedStages();
    EXPECT_NE(changed, shown);
    EXPECT_EQ(changed->back().name, "Zmieniona");
    EXPECT_NE(shown->back().name, "Zmieniona");  // a list once handed out stays as it was

    // The training centre takes the same list object as the top bar.
    home._trainingCenterVisible = true;
    Q_EMIT home.changed();
    EXPECT_EQ(screen->centre().input().stages, changed);
}

TEST_F(HomeRebuildTest, TheOverlayReadsTheStageInForceAsTheRunDoes) {
    home._stages[std::size_t(home._selectedStageIndex)].maxErrors = 3;
    home._shotLimit = 7;
    Q_EMIT home.changed();
    const StageConfiguration active = home._activeScenario();
    EXPECT_EQ(overlay().input().maxErrors, active.maxErrors);
    EXPECT_EQ(overlay().input().shotLimit, active.shotLimit);
    EXPECT_EQ(overlay().input().stageName.toStdString(), active.name);
    EXPECT_EQ(topBar().input().scenarioName.toStdString(), active.name);
}

}  // namespace
}  // namespace tarvona
