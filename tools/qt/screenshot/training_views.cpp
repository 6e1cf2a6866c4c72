// The result panel, the scene briefing and the timer, distance and target-size
// dialogs, set up over a plain shooting range with one paper target.

#include <QLinearGradient>
#include <QLineEdit>
#include <QAbstractButton>
#include <QPainter>
#include <memory>

#include "app/ui/dialog_overlay.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "app/training/distance_calibration.h"
#include "app/training/painted_target_view.h"
#include "app/training/scene_briefing.h"
#include "app/training/target_zoom.h"
#include "app/training/target_zoom_dialog.h"
#include "app/training/timer_settings.h"
#include "app/training/timer_settings_view.h"
#include "app/training/timer_start.h"
#include "app/ui/training_hud.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// A dim range: a dark wall, a floor line and one IPSC target in the middle.
class RangeBackdrop : public QWidget {
public:
    // The target is a child of the backdrop, so Qt deletes it together with its parent and the raw
    // pointer needs no cleanup.
    RangeBackdrop() : _target(new IpscTarget(this)) {}

protected:
    void resizeEvent(QResizeEvent*) override {
        // The target is sized from the height alone and then centred across the width. In a range
        // of 1280 × 800 it is 360 high and 240 wide, with its top left corner at (520, 176).
        // Multiplying before dividing keeps the integer arithmetic from cutting the fraction to
        // zero.
        const int targetHeight = height() * 45 / 100;
        const int targetWidth = targetHeight * 2 / 3;
        _target->setGeometry((width() - targetWidth) / 2, height() * 22 / 100, targetWidth, targetHeight);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient wall(0, 0, 0, height());
        wall.setColorAt(0, QColor(0x24, 0x2B, 0x2E));
        wall.setColorAt(0.72, QColor(0x15, 0x1A, 0x1C));
        // This stop lies just 0.001 below the previous one, so the colour changes almost at once
        // and shows as an edge between wall and floor. Over a height of 1000 pixels the change
        // takes one pixel.
        wall.setColorAt(0.721, QColor(0x2E, 0x29, 0x22));
        wall.setColorAt(1, QColor(0x1A, 0x17, 0x13));
        painter.fillRect(rect(), wall);
    }

private:
    IpscTarget* _target;
};

// The callers use the returned backdrop as the parent or host of what they show, so it is pushed
// first.
RangeBackdrop* pushBackdrop(ScreenshotContext& context) {
    auto* backdrop = new RangeBackdrop();
    context.root.routes()->push(backdrop);
    return backdrop;
}

// Twelve shots of a run, newest first: a hit pattern with two misses.
std::vector<TrainingHudShot> twelveShots() {
    std::vector<TrainingHudShot> shots;
    double time = 1.84;
    for (int number = 1; number <= 12; ++number) {
        // The remainder runs through 2, 4, 1, 3, 0 and repeats every five shots, which gives
        // uneven splits from 0.21 to 0.358 seconds that are the same on each run. Shot 2 has
        // remainder 4: a split of 0.358 and a time of 1.84 + 0.358 = 2.198.
        const double split = 0.21 + 0.037 * ((number * 7) % 5);
        // Shots 5 and 9 are the misses. The first shot keeps the start time and has no split, as
        // no shot precedes it.
        TrainingHudShot shot{number != 5 && number != 9, number, std::nullopt, time};
        if (number > 1) {
            time += split;
            shot.time = time;
            shot.split = split;
        }
        // Inserting at the front turns the counting order round, so shot 12 ends up first.
        shots.insert(shots.begin(), shot);
    }
    return shots;
}

TrainingHudFields twelveShotFields(bool compact) {
    TrainingHudFields fields;
    // These totals are typed in, not computed from the rows. A change to twelveShots() has to be
    // carried over by hand: 12 shots, the first at 1.84, and 10 hits of 12 for the accuracy of
    // 83.3.
    fields.elapsed = 6.47;
    fields.firstShot = 1.84;
    fields.lastSplit = 0.32;
    fields.shotCount = 12;
    fields.countValue = QStringLiteral("96 pkt");
    fields.countLabel = QStringLiteral("Strzały / punkty");
    fields.accuracy = 83.3;
    fields.compact = compact;
    fields.shotRows = twelveShots();
    return fields;
}

const ScreenshotRegistrar trainingHud(
    ScreenshotKind::view, "training-hud", "the result panel over a range: full at the right, compact at the left",
    [](ScreenshotContext& context) {
        RangeBackdrop* backdrop = pushBackdrop(context);
        auto* full = new TrainingHud(twelveShotFields(false), backdrop);
        // The panel's left edge is counted back from the right side of the view, which leaves a
        // margin of 16 pixels there.
        full->move(context.size.width() - TrainingHud::fullWidth - 16, 16);
        full->show();
        auto* compact = new TrainingHud(twelveShotFields(true), backdrop);
        compact->move(16, 16);
        compact->show();
    });

const ScreenshotRegistrar sceneBriefing(
    ScreenshotKind::view, "scene-briefing", "the instruction box of a scene that starts by hand",
    [](ScreenshotContext& context) {
        RangeBackdrop* backdrop = pushBackdrop(context);
        // The code "en" selects the English text; every other language gets the Polish one.
        const bool english = context.languageCode == QLatin1String("en");
        auto* briefing = new SceneBriefing(
            english ? QStringLiteral("Engage the three steel plates from left to right, one shot each, then the "
                                     "popper last. A miss costs two seconds.\nStand at the marked line and keep "
                                     "the muzzle down range.")
                    : QStringLiteral("Ostrzelaj trzy stalowe płytki od lewej do prawej, po jednym strzale, a na "
                                     "końcu popper. Pudło kosztuje dwie sekundy.\nStań na oznaczonej linii i "
                                     "trzymaj lufę w kierunku kulochwytu."),
            backdrop);
        const int width = 420;
        // The height follows from the text wrapped at 420 pixels, capped so that 24 pixels stay
        // free above and below. In a view 600 high the box is at most 552 high.
        briefing->setGeometry(24, 24, width, std::min(briefing->heightForWidth(width), context.size.height() - 48));
        briefing->show();
    });

const ScreenshotOptionRegistrar refusedOption("refused", false,
                                              "distance-dialog: apply an unreadable distance and a too-small width");

const ScreenshotRegistrar distanceDialog(
    ScreenshotKind::view, "distance-dialog", "the distance and picture-width dialog",
    [](ScreenshotContext& context) {
        RangeBackdrop* backdrop = pushBackdrop(context);
        TrainingTimerSettings settings;
        auto* dialog = DistanceCalibrationDialog::open(backdrop, settings, backdrop, {});
        if (!dialog) throw ScreenshotFailure("the dialog layer was not found");
        // This is a flag, so its presence is what counts. The fields are filled first and
        // validated() is called directly, without a click on a button, so the dialog judges these
        // two texts.
        if (context.option("refused")) {
            dialog->distanceField()->setText(QStringLiteral("abc"));
            dialog->widthField()->setText(QStringLiteral("0,29"));
            dialog->validated();
        }
    });

// The stores and the timer channel of the dialogs, owned by the root.
struct TimerServices : QObject {
    // The order of these members matters. They are initialised from top to bottom and zoomStore is
    // built from *timerStore, so timerStore must come first. Destruction runs in reverse, so
    // zoomStore goes before the store it was made from.
    std::unique_ptr<TimerSettingsStore> timerStore = TimerSettingsStore::local();
    std::unique_ptr<TargetZoomStore> zoomStore = TargetZoomStore::forTimer(*timerStore);
    NativeTimerAudio audio;
    explicit TimerServices(QObject* owner) : QObject(owner) {}
};

const ScreenshotOptionRegistrar qualificationOption("qualification", false,
                                                    "target-zoom-dialog: as the qualification course opens it");

const ScreenshotRegistrar targetZoomDialog(
    ScreenshotKind::view, "target-zoom-dialog", "the target-size dialog of one scene",
    [](ScreenshotContext& context) {
        RangeBackdrop* backdrop = pushBackdrop(context);
        // The services hang on the root, not on this function's stack, because the dialog is still
        // open when the function returns. The root deletes them as its children.
        auto* services = new TimerServices(&context.root);
        const bool qualification = context.option("qualification").has_value();
        // The scene is fixed here, and a false result is reported as a missing dialog layer.
        if (!showTargetZoom(backdrop, "steel_arena", *services->zoomStore, 1.15, {}, qualification)) {
            throw ScreenshotFailure("the dialog layer was not found");
        }
    });

const ScreenshotRegistrar timerSettings(
    ScreenshotKind::view, "timer-settings", "the timer and view settings dialog",
    [](ScreenshotContext& context) {
        RangeBackdrop* backdrop = pushBackdrop(context);
        // As for the target-size dialog, the stores and the audio channel must outlive this
        // function, so the root owns them.
        auto* services = new TimerServices(&context.root);
        TrainingTimerSettings settings;
        settings.distanceCalibrated = true;
        settings.shooterDistanceMeters = 5;
        settings.imageWidthMeters = 2.4;
        // withSceneRounds hands back the changed settings, so the result is assigned. The scene id
        // is the same as the one given to open() below; if one changes, the other must follow for
        // these 3 rounds to belong to the scene shown.
        settings = settings.withSceneRounds("steel_arena", 3);
        if (!TimerSettingsDialog::open(backdrop, settings, *services->timerStore, services->audio, "steel_arena",
                                       backdrop, {})) {
            throw ScreenshotFailure("the dialog layer was not found");
        }
    });

}  // namespace
}  // namespace tarvona
