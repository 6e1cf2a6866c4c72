// One tick of a running stage on the projection stage: the home hands the stage
// the values of the next 80 ms, the stage updates its layers in place and the
// whole 1920 × 1080 stage is painted. Reported beside a plain copy of a
// 1920 × 1080 picture measured in the same run ("copy_ratio" = time / copy time):
// - "El Presidente": three paper targets on stands, the briefing gone, holes;
// - "NATURA": targets crossing the scene on the nature schedule, the moving object.
#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>

#include "app/stage/core/built_in_stages.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/run_target_sets.h"
#include "app/stage/core/stage_background.h"
#include "app/stage/core/stage_distances.h"
#include "app/stage/core/target_scale.h"
#include "app/main/projection_stage.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

constexpr std::size_t stageBytes = std::size_t(1920) * 1080 * 4;
constexpr double tickSeconds = 0.08;

const StageConfiguration& builtInStage(const std::string& name) {
    const auto& stages = builtInStages();
    return *std::find_if(stages.begin(), stages.end(), [&](const StageConfiguration& s) { return s.name == name; });
}

// The stage's input at run time t of a live run with one hit on each target.
ProjectionStageInput inputAt(const StageConfiguration& stage, double t) {
    ProjectionStageInput input;
    ProjectionStageValues& values = input.values;
    values.elapsed = t;
    values.running = true;
    values.scenario = stage;
    values.stageTargets = stage.targets;
    values.targetTypes.assign(builtInTargetTypes().begin(), builtInTargetTypes().end());
    values.distances.assign(distanceCatalogue().begin(), distanceCatalogue().end());
    values.movingObjectIndex = stage.movingObjectIndex;
    values.motionPathIndex = stage.motionPathIndex;
    values.motionSpeedIndex = stage.motionSpeedIndex;
    values.motionDelaySeconds = int(stage.motionDelaySeconds);
    values.motionRepeatCount = int(stage.motionRepeatCount);
    RunTargetState run;
    run.reactionMode = stage.reactionMode;
    run.timedTargets = stage.timedTargets;
    run.running = true;
    run.live = true;
    run.hasShots = true;
    values.visibleTargets = visibleTargetIndexesForElapsed(run, stage.targets, t);
    for (std::size_t i = 0; i < stage.targets.size(); ++i) {
        ShotRow hit;
        hit.number = int(i) + 1;
        hit.time = 0.5 * double(i);
        hit.isHit = true;
        hit.stageTargetIndex = std::int64_t(i);
        hit.localX = 0.45;
        hit.localY = 0.4;
        values.shots.insert(values.shots.begin(), hit);
    }
    values.targetScaleForDistance = [](Size constraints, double distance) {
        return targetScaleForDistance(TargetScaleInputs{}, constraints.height, distance);
    };
    input.background = catalogueEntry(builtInBackgrounds(), stage.backgroundIndex);
    input.hitMarkerDiameter = stage.hitMarkerDiameter;
    return input;
}

void tick(benchmark::State& state, const std::string& name) {
    const StageConfiguration& stage = builtInStage(name);
    ProjectionStage view;
    view.resize(1920, 1080);
    view.show();
    QImage picture(view.size(), QImage::Format_ARGB32_Premultiplied);
    double t = 1.0;
    view.setInput(inputAt(stage, t));
    view.render(&picture);  // the background and the faces are painted once
    bench::measureAgainstCopy(state, stageBytes, "ms_per_tick", [&] {
        t += tickSeconds;
        view.setInput(inputAt(stage, t));
        view.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    });
}

void BM_ElPresidenteTick(benchmark::State& state) { tick(state, "El Presidente"); }
void BM_NaturaTick(benchmark::State& state) { tick(state, "NATURA"); }

BENCHMARK(BM_ElPresidenteTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaturaTick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
