// The qualification report over whatever is shown, of a run the tool shoots
// through the course model itself: a complete full course of 92 points (the
// procedures not yet confirmed, the box changeable as after a run), or with
// --qualification-run an interrupted course or the practice of one stage.

#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <string>

#include "app/qualification/core/qualification_model.h"
#include "app/qualification/qualification_report.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/tarvona_system_app.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// 14 December 2026, 18:30:05 local time.
std::chrono::system_clock::time_point runStart() {
    return instantOf({.dateTime = {2026, 12, 14, 18, 30, 5, 0}, .zoneOffsetMinutes = std::nullopt});
}

// Where shot i of a stage lands: a group about the body's centre, or, for a
// miss, out on the paper beside the zone.
Point landing(int stage, int i, bool hit) {
    if (!hit) return {0.86 - 0.03 * (i % 2), 0.34 + 0.11 * ((stage + i) % 3)};
    const double angle = 2.4 * i + stage;
    const double radius = 0.03 + 0.025 * ((i + stage) % 4);
    return {0.5 + radius * std::cos(angle), 0.52 + 1.3 * radius * std::sin(angle)};
}

// Shoots the stage under way: `hits` in the zone, then the misses, spread over
// its time; `stopAfter` ends the run that many shots in, half a second later.
void shootStage(QualificationModel& model, int hits, int misses, int stopAfter = -1) {
    const int stage = model.currentIndex();
    const double limit = model.stage().limit;
    const int shots = hits + misses;
    model.beginOnSignal();
    for (int i = 0; i < shots; ++i) {
        if (i == stopAfter) break;
        model.advanceTo(limit * (0.22 + 0.7 * i / shots));
        model.shoot(landing(stage, i, i < hits), "laser");
    }
    if (stopAfter >= 0) {
        model.advanceTo(model.clock() + 0.5);
        model.interrupt();
        return;
    }
    model.advanceTo(limit);
}

ArenaSession shotRun(const std::string& kind) {
    if (kind == "practice") {
        QualificationModel model(TrainingTimerSettings{}, 1, 5, runStart());
        shootStage(model, 7, 1);
        return model.snapshot();
    }
    QualificationModel model(TrainingTimerSettings{}, 1, std::nullopt, runStart());
    if (kind == "interrupted") {
        shootStage(model, 5, 1);
        model.nextStage();
        shootStage(model, 2, 1, 2);
        return model.snapshot();
    }
    // 46 of the 50 rounds in the zone: four misses spread over the course.
    for (int stage = 0; stage < 10; ++stage) {
        const int rounds = model.stage().rounds;
        const int misses = stage == 0 || stage == 5 || stage == 7 || stage == 9 ? 1 : 0;
        shootStage(model, rounds - misses, misses);
        model.nextStage();
    }
    return model.snapshot();
}

const ScreenshotOptionRegistrar runOption("qualification-run", true,
                                          "the run shown by --dialog qualification-report: interrupted or "
                                          "practice (default: a complete course of 92 points)");

const ScreenshotRegistrar report(
    ScreenshotKind::dialog, "qualification-report",
    "the qualification report with its first two stage rows open (--qualification-run)",
    [](ScreenshotContext& context) {
        const std::string kind = context.option("qualification-run").value_or("complete");
        if (kind != "complete" && kind != "interrupted" && kind != "practice") {
            throw ScreenshotFailure("unknown qualification run \"" + kind + "\": complete, interrupted or practice");
        }
        QualificationReport* shown = showQualificationReport(&context.root, shotRun(kind), [](bool) {});
        if (!shown) throw ScreenshotFailure("the root has no dialog layer");
        for (std::size_t i = 0; i < shown->stageRows().size() && i < 2; ++i) shown->stageRows()[i]->setExpanded(true);
        QCoreApplication::processEvents();
    });

}  // namespace
}  // namespace tarvona
