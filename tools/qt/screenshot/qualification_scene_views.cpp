// The qualification course on its own screen, opened by its storage key: the
// timer settings of the picture (voice off, no start delay, the distance
// measured), START, --shots mouse shots in a tight group about the board's
// centre spread evenly over the stage, and --seconds of the stage clock before the
// picture is taken. The course's history dialog over whatever is shown, with
// the runs stored under the picture's HOME (the course's own run among them).

#include <QApplication>
#include <QMouseEvent>
#include <QObject>
#include <chrono>
#include <cmath>
#include <memory>

#include "app/qualification/fbi_qualification_screen.h"
#include "app/qualification/qualification_history_dialog.h"
#include "app/qualification/qualification_screen_panels.h"
#include "app/scene/arena_history.h"
#include "app/training/timer_settings.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/core/scheduler.h"
#include "tests/support/instant_timer_audio.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// Everything the course screen of the picture runs on, owned by the root,
// which deletes it after the screens.
struct QualificationRun : QObject {
    using QObject::QObject;
    testing::InstantTimerAudio audio;
    ManualScheduler clock;
    std::unique_ptr<TimerSettingsStore> store = TimerSettingsStore::local();
};

void press(QWidget* layer, QPointF point) {
    QMouseEvent down(QEvent::MouseButtonPress, point, layer->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(layer, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, point, layer->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(layer, &up);
}

// Shot i of the picture: a few centimetres about the board's centre, so that each hole shows.
QPointF groupShot(const QRectF& board, int i) {
    if (i == 0) return board.center();
    const double angle = 2.1 * i;
    const double radius = 0.05 + 0.01 * (i % 3);
    return board.center() + QPointF(radius * board.width() * std::cos(angle),
                                    0.7 * radius * board.height() * std::sin(angle));
}

void openCourse(ScreenshotContext& context) {
    auto& run = *new QualificationRun(&context.root);
    run.audio.soundWorks = !context.option("no-sound");
    TrainingTimerSettings settings;
    settings.voice = false;
    settings.randomDelay = false;
    settings.fixedDelay = 0;
    settings.distanceCalibrated = true;
    bool saved = false;
    run.store->save(settings, [&saved](WriteOutcome) { saved = true; });
    if (!context.pumpUntil([&saved] { return saved; })) throw ScreenshotFailure("the timer settings were not written");

    const double shots = context.numberOption("shots", 0);
    const double seconds = context.numberOption("seconds", 0);
    if (!(shots >= 0 && shots <= 100) || !(seconds >= 0 && seconds <= 600)) {
        throw ScreenshotFailure("--shots takes 0..100 and --seconds 0..600 for the qualification course");
    }
    auto* screen = new FbiQualificationScreen(
        QualificationScreenInputs{.calibrationReady = true, .audio = &run.audio, .timerStore = run.store.get(),
                                  .scheduler = &run.clock});
    context.root.routes()->push(screen);
    if (!context.pumpUntil([screen] { return !screen->loading() && screen->history().loaded(); })) {
        throw ScreenshotFailure("the course's settings did not load");
    }
    screen->_start();
    run.clock.advance(std::chrono::milliseconds(1));
    if (!screen->model() || screen->model()->phase() != QualificationPhase::running) {
        throw ScreenshotFailure("the course's start signal did not come");
    }
    // Frames every 16 ms of the stage clock, the shots spread evenly over them.
    const int frames = int(std::lround(seconds * 1000 / 16));
    const int shotCount = int(shots);
    int fired = 0;
    for (int frame = 0; frame <= frames; ++frame) {
        // Shot i at (i + 1) / (shots + 1) of the time: none at the signal itself.
        while (fired < shotCount && (frames == 0 || (fired + 1) * frames <= frame * (shotCount + 1))) {
            press(screen->boardLayer(), groupShot(screen->boardRect(), fired));
            ++fired;
        }
        if (frame < frames) run.clock.advance(std::chrono::milliseconds(16));
    }
    QCoreApplication::processEvents();
}

const ScreenshotRegistrar course(ScreenshotKind::scene, FbiQualificationScreen::storageKey,
                                 "the qualification course: the QIT-99 board on a range, the first stage under way",
                                 openCourse);

const ScreenshotRegistrar historyDialog(
    ScreenshotKind::dialog, "qualification-history", "the qualification course's history of stored runs",
    [](ScreenshotContext& context) {
        std::shared_ptr<ArenaHistory> history = ArenaHistory::local(FbiQualificationScreen::storageKey);
        bool loaded = false;
        history->load([&loaded] { loaded = true; });
        if (!context.pumpUntil([&loaded] { return loaded; })) throw ScreenshotFailure("the history was not read");
        if (!showQualificationHistory(&context.root, history, [history] {})) {
            throw ScreenshotFailure("the root has no dialog layer");
        }
        QCoreApplication::processEvents();
    });

}  // namespace
}  // namespace tarvona
