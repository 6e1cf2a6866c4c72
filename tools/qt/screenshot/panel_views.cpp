// The projection panel over a stage: the side menu, or one section's window
// (folded away with --hidden), with the settings filled from a club's station
// and the history from a few weeks of its runs.

#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <chrono>
#include <optional>
#include <vector>

#include "app/calibration/camera_config_card.h"
#include "app/calibration/camera_preview_pane.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/main/panel_section_id.h"
#include "app/main/projection_section_window.h"
#include "app/main/session_history_card.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/platform_view_registry.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// The display with index 0 is marked primary, so a list built with this helper should hold that
// index exactly once.
DisplayDeviceInfo display(int index, int width, int height, double scale) {
    DisplayDeviceInfo info;
    info.index = index;
    info.width = width;
    info.height = height;
    info.scale = scale;
    info.primary = index == 0;
    return info;
}

// What the host's preview shows: the camera's picture of a projected target on
// the wall of a dim room, fitted on black.
class CameraPictureStandIn : public QWidget {
protected:
    // The 16:9 picture is scaled to the largest size that fits and centred, and the black fill
    // shows through as bars. In a 640×480 widget the frame becomes 640×360 with its top at (480 -
    // 360) / 2 = 60.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::black);
        QSizeF frame(16, 9);
        frame.scale(size(), Qt::KeepAspectRatio);
        const QRectF picture(QPointF((width() - frame.width()) / 2, (height() - frame.height()) / 2), frame);
        QLinearGradient wall(picture.topLeft(), picture.bottomLeft());
        wall.setColorAt(0, QColor(0x3A, 0x3C, 0x40));
        // The stops at 0.78 and 0.8 lie close together on purpose: the colour drops within 2% of
        // the height, which reads as the edge where the wall ends.
        wall.setColorAt(0.78, QColor(0x2A, 0x2B, 0x2E));
        wall.setColorAt(0.8, QColor(0x1C, 0x1A, 0x18));
        wall.setColorAt(1, QColor(0x12, 0x11, 0x10));
        painter.fillRect(picture, wall);
        // The projected picture, seen a little from the side.
        const auto at = [&](double x, double y) {
            // Coordinates are fractions of the fitted picture, not of the widget, so the scene
            // keeps its shape at any widget size and stays off the black bars.
            return QPointF(picture.left() + x * picture.width(), picture.top() + y * picture.height());
        };
        // The left edge runs from 0.14 to 0.73 and the right one from 0.17 to 0.7; the shorter
        // right edge gives the sideways view.
        const QPolygonF screen({at(0.2, 0.14), at(0.79, 0.17), at(0.78, 0.7), at(0.21, 0.73)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xD8, 0xD4, 0xC8));
        painter.drawPolygon(screen);
        // This is the mean of the four corners above, x = 1.98 / 4 and y = 1.74 / 4, so it must be
        // worked out again when a corner moves.
        const QPointF centre = at(0.495, 0.435);
        // The discs go from largest to smallest because each one covers the middle of the one
        // before and leaves a ring; in the reverse order the largest would hide the rest. Both
        // radii derive from the picture's height, so the width does not stretch them.
        for (const auto& [radius, colour] : {std::pair{0.2, QColor(0xF2, 0xEE, 0xE2)}, std::pair{0.15, QColor(0x20, 0x20, 0x22)},
                                             std::pair{0.1, QColor(0xF2, 0xEE, 0xE2)}, std::pair{0.05, QColor(0x20, 0x20, 0x22)}}) {
            painter.setBrush(colour);
            painter.drawEllipse(centre, radius * picture.height(), radius * picture.height() * 0.97);
        }
    }
};

CameraFormatInfo format(int width, int height, int fps) {
    // The label is built from the same three numbers as the fields, so the two cannot disagree:
    // format(1280, 720, 60) reads "1280x720 @ 60 fps".
    return {width, height, fps, QStringLiteral("%1x%2 @ %3 fps").arg(width).arg(height).arg(fps).toStdString()};
}

// Two cameras as a Linux host lists them, the first one running.
CameraConfigValues twoCameras() {
    CameraDeviceInfo usb{"usb-0000:00:14.0-1", "USB 2.0 Camera: HD Webcam (Full HD 1080p, 60 fps)",
                         "Kamera USB / zewnetrzna", "unknown", "uvcvideo 046d:085b",
                         {format(1920, 1080, 30), format(1280, 720, 60), format(640, 480, 30)}};
    CameraDeviceInfo builtIn{"usb-0000:00:14.0-5", "Integrated Camera", "Wbudowana kamera", "unknown",
                             "uvcvideo 04f2:b6dd",
                             {format(1280, 720, 30)}};
    // Both indices are 0, which picks the USB camera and its 1920×1080 format at 30 fps. The
    // status text repeats those numbers by hand, so reordering the cameras or formats means
    // changing it too.
    return {{usb, builtIn}, 0, 0, QStringLiteral("authorized"),
            QStringLiteral("Kamera uruchomiona: 1920×1080 @ 30 kl./s")};
}

// With an empty device list the two zero indices refer to no entry. Permission stays "authorized",
// so the picture shows a missing camera and not a refused one.
CameraConfigValues noCamera() { return {{}, 0, 0, QStringLiteral("authorized"), QStringLiteral("brak wykrytej kamery")}; }

// A run of shots: splits drawn from a fixed pattern, a miss every missEvery shots.
SessionRecord clubRun(const std::string& shooter, const std::string& scenario, int shots, double firstShot,
                      double split, int missEvery, RecordTime finishedAt) {
    SessionRecord run;
    // The id comes from the finish time alone, so two runs given the same finishedAt would share
    // an id.
    run.id = recordTimeText(finishedAt - std::chrono::minutes(2));
    run.status = "complete";
    run.shooterName = shooter;
    run.scenarioName = scenario;
    run.finishedAt = finishedAt;
    double time = firstShot;
    for (int number = 1; number <= shots; ++number) {
        // The term (number * 5) % 4 cycles through 0 to 3, so a split moves by -0.09, -0.03, 0.03
        // or 0.09 s about the base. With a base of 0.58, shots 2 to 5 get 0.61, 0.67, 0.49 and
        // 0.55. A base of 0.09 or less would give splits that are zero or negative.
        const double thisSplit = number == 1 ? firstShot : split + 0.06 * ((number * 5) % 4) - 0.09;
        // The clock already starts at the first shot, so adding its split as well would count it
        // twice.
        if (number > 1) time += thisSplit;
        // Zero means no misses, and testing it first also keeps the remainder from dividing by
        // zero.
        const bool hit = missEvery == 0 || number % missEvery != 0;
        // Hits on multiples of three earn 3 points and the other hits 5. Ten shots with missEvery
        // 5 miss at 5 and 10, earn 3 at 3, 6 and 9 and 5 at the other five, 34 in all.
        const int points = hit ? (number % 3 == 0 ? 3 : 5) : 0;
        const char* zone = hit ? (points == 5 ? "A" : "C") : "MISS";
        // The remainders by 5 and by 4 repeat together after 20 shots, so the positions in a
        // shorter run all differ. They stay within 0.44 to 0.56 across and 0.55 to 0.625 down, for
        // misses as well.
        run.shots.push_back(ShotRow{.number = number,
                                    .time = time,
                                    .split = thisSplit,
                                    .points = points,
                                    .zone = zone,
                                    .isHit = hit,
                                    .localX = 0.44 + 0.03 * ((number * 3) % 5),
                                    .localY = 0.55 + 0.025 * ((number * 7) % 4),
                                    .stageTargetIndex = number % 3});
        run.score += points;
    }
    run.totalTime = time + 0.4;
    return run;
}

// Newest first: the last session is an IPSC Short run of the selected shooter.
std::vector<SessionRecord> clubHistory() {
    // The clock is read once, so the runs lie whole multiples of 24 hours apart and their dates
    // follow the day the picture is taken.
    const RecordTime now = recordTimeNow();
    const auto daysAgo = [now](int days) { return now - std::chrono::hours(24 * days); };
    // The order is kept by hand through the growing day counts. showClubRecords takes the front
    // run as the one in progress and copies seven of its shots, so that run must have at least
    // seven.
    return {clubRun("Strzelec", "IPSC Short", 10, 1.62, 0.58, 5, daysAgo(0)),
            clubRun("Anna Kowalska", "Plate Rack 6", 6, 1.31, 0.44, 0, daysAgo(1)),
            clubRun("Strzelec", "IPSC Short", 10, 1.94, 0.71, 4, daysAgo(2)),
            clubRun("Marek Nowak-Wiśniewski", "Bill Drill", 6, 1.18, 0.29, 6, daysAgo(3)),
            clubRun("Strzelec", "Transition Drill", 8, 2.31, 1.12, 3, daysAgo(5)),
            clubRun("Anna Kowalska", "IPSC Short", 10, 1.55, 0.52, 0, daysAgo(6)),
            clubRun("Strzelec", "IPSC Short", 10, 2.12, 0.83, 3, daysAgo(9)),
            clubRun("Ola", "Low Ready First Shot", 2, 1.04, 0.50, 0, daysAgo(12))};
}

std::vector<ShooterProfile> clubProfiles() {
    // The default profile has to come first, since showClubRecords selects index 0.
    std::vector<ShooterProfile> profiles{ShooterProfile::defaultProfile()};
    // These names are spelled exactly as in clubHistory, and each doubles as the profile's id, so
    // they must differ from one another.
    for (const char* name : {"Anna Kowalska", "Marek Nowak-Wiśniewski", "Ola"}) {
        ShooterProfile profile;
        profile.id = name;
        profile.name = name;
        profiles.push_back(profile);
    }
    return profiles;
}

// The club's runs and its four shooters, unless the home read runs of its own
// (from --home); without shots fired by --shots, a run in progress of seven shots.
void showClubRecords(TrainerHome& home) {
    // Leaving here keeps the profiles, the selection and the current shots as they were, so the
    // home's own runs are not mixed with the made-up club.
    if (!home._sessions.empty()) return;
    home._sessions = clubHistory();
    home._shooterProfiles = clubProfiles();
    home._selectedProfileIndex = 0;
    if (!home._shots.empty()) return;
    // Reverse iterators put the latest shot first: of the ten shots, numbers 10 down to 4 are
    // taken. They are copies, so the changes below do not touch the stored session.
    home._shots.assign(home._sessions.front().shots.rbegin(), home._sessions.front().shots.rbegin() + 7);
    home._shots.front().attachment = ShotAttachment::movingObject;
    home._shots.front().zone = "RUCHOMY";
}

// The home with a stage shown: the one --stage opened, else the selected one.
TrainerHome& homeWithStageOpen(ScreenshotContext& context) {
    auto* screen = context.root.findChild<TrainerHomeScreen*>();
    if (!screen) throw ScreenshotFailure("the trainer home was not found");
    TrainerHome& home = screen->home();
    // Opening the stage should hide the training centre, so its visibility is checked again
    // afterwards to catch a stage that did not open.
    if (home._trainingCenterVisible) home._openScenarioFromCenter(home._selectedStageIndex);
    if (home._trainingCenterVisible) throw ScreenshotFailure("the selected stage did not open");
    return home;
}

// The host's lists as a club's station shows them: two cameras (or none) and four displays.
void showStationDevices(ScreenshotContext& context, TrainerHome& home) {
    const bool withCamera = !context.option("no-camera");
    // The factory is registered before openSection opens the settings, so that a preview pane
    // created there can find it. The widget is returned without a parent, which leaves its
    // ownership to the code that asked for it.
    PlatformViewRegistry::instance().registerViewFactory(
        CameraPreviewPane::viewType, [](std::int64_t, const ChannelValue&) { return new CameraPictureStandIn(); });
    // The text names the same resolution as the format selected in twoCameras, so the two should
    // change together.
    LaserDetectionRuntime::instance().setCameraFrameRate(withCamera ? QStringLiteral("Odebrane 29.9 kl./s · 1920×1080")
                                                                    : QStringLiteral("Czekam na klatki kamery"));
    const CameraConfigValues cameras = withCamera ? twoCameras() : noCamera();
    home._cameras = cameras.devices;
    home._selectedCameraIndex = cameras.selectedDeviceIndex;
    home._selectedFormatIndex = cameras.selectedFormatIndex;
    home._cameraPermission = cameras.permission;
    home._cameraStatus = cameras.status;
    // The status below states the number of displays as plain text and has to follow this list.
    home._displays = {display(0, 2560, 1440, 2), display(1, 1920, 1080, 1), display(2, 1280, 800, 1.5),
                      display(3, 1024, 768, 1)};
    home._displayStatus = QStringLiteral("Wykryte ekrany: 4");
}

// The order matters: the home's data is filled first, then the panel and section open on it, then
// folding, scrolling and enlarging act on the open window. An empty section stands for the side
// menu and matches neither data step.
void openSection(ScreenshotContext& context, std::optional<PanelSectionId> section) {
    TrainerHome& home = homeWithStageOpen(context);
    if (section == PanelSectionId::settings) showStationDevices(context, home);
    if (section == PanelSectionId::history) showClubRecords(home);
    if (!home._panelOpen) home._openProjectionPanel();
    if (section) home._openProjectionPanelSection(*section);
    if (context.option("hidden")) {
        if (!section) throw ScreenshotFailure("--hidden needs a section window to fold");
        home._hideProjectionSectionWindow();
    }
    // The condition never holds, so the call just lets events run until its limit, and the result
    // is ignored on purpose.
    context.pumpUntil([] { return false; }, 50);
    if (auto* history = context.root.findChild<SessionHistoryCard*>()) {
        // The card reads its folders in the background; without this wait the picture could catch
        // it still loading.
        if (!context.pumpUntil([history] { return !history->state()._loading; })) {
            throw ScreenshotFailure("the session history did not finish reading the scene folders");
        }
        if (context.option("history-exports")) {
            if (!history->exportRow()->isVisible()) throw ScreenshotFailure("the home has no runs to export");
            auto* window = context.root.findChild<ProjectionSectionWindow*>();
            window->scrollArea()->ensureWidgetVisible(history->exportRow(), 0, 0);
            context.pumpUntil([] { return false; }, 50);
        }
    } else if (context.option("history-exports")) {
        // Without a history card the option fails loudly, because silently ignoring it would yield
        // a picture of something else.
        throw ScreenshotFailure("--history-exports needs --panel history");
    }
    if (context.option("scrolled-to-end")) {
        auto* window = context.root.findChild<ProjectionSectionWindow*>();
        if (!window || !section) throw ScreenshotFailure("--scrolled-to-end needs a section window");
        QScrollBar* bar = window->scrollArea()->verticalScrollBar();
        // The bar's maximum depends on the laid-out content, so it is read after the events have
        // run. This step follows the export scroll and overrides it when both options are given.
        bar->setValue(bar->maximum());
        context.pumpUntil([] { return false; }, 50);
    }
    // What follows serves the large preview alone, so a step for another option belongs above this
    // return.
    if (!context.option("large-preview")) return;
    auto* pane = context.root.findChild<CameraPreviewPane*>();
    // The button's visibility is asked relative to the pane, which tells whether it was hidden
    // inside the pane itself.
    if (!pane || !pane->isVisible() || !pane->enlargeButton()->isVisibleTo(pane)) {
        throw ScreenshotFailure("no camera to enlarge");
    }
    pane->_showLargePreview();
    if (!context.pumpUntil([pane] { return pane->largePreview() != nullptr; }))
        throw ScreenshotFailure("the large preview did not open");
}

// The registrars are constructed during static initialisation, so no function has to list them.
// The false marks a plain switch that takes no value.
const ScreenshotOptionRegistrar noCameraOption("no-camera", false, "--panel settings: the host lists no camera");
const ScreenshotOptionRegistrar largePreviewOption("large-preview", false,
                                                   "--panel settings: the camera's large preview opened");
const ScreenshotOptionRegistrar hiddenOption("hidden", false, "--panel SECTION: the section window folded away");
const ScreenshotOptionRegistrar scrolledToEndOption("scrolled-to-end", false,
                                                   "--panel SECTION: the section window scrolled to its end");
const ScreenshotOptionRegistrar historyExportsOption(
    "history-exports", false, "--panel history: the window scrolled down to the session history's CSV and RAPORT");

// An empty section means the side menu without a section window, which openSection relies on.
struct PanelName {
    const char* name;
    std::optional<PanelSectionId> section;
    const char* description;
};

const PanelName panelNames[] = {
    {"menu", std::nullopt, "the side menu alone"},
    {"settings", PanelSectionId::settings,
     "the settings: language, two cameras (or --no-camera), calibration, reminder and four displays"},
    {"builder", PanelSectionId::builder, "the stage builder"},
    {"saved-stages", PanelSectionId::savedStages, "the saved stages"},
    {"manual", PanelSectionId::manual, "the manual"},
    {"contact", PanelSectionId::contact, "the maker's contact data"},
    {"history", PanelSectionId::history,
     "the training history: the home's runs and the scene sessions in the calendar (eight runs of four shooters "
     "unless --home holds runs), the records and the running session"},
};

// The lambda runs once, when the vector is initialised, and the vector keeps the registrars for
// the life of the program. It must stay below panelNames, as objects in one source file are
// initialised from top to bottom.
const std::vector<ScreenshotRegistrar> panelRegistrars = [] {
    std::vector<ScreenshotRegistrar> registrars;
    for (const PanelName& panel : panelNames) {
        // The section is captured by value, so each callback carries its own when it is run later.
        registrars.emplace_back(ScreenshotKind::panel, panel.name, panel.description,
                                [section = panel.section](ScreenshotContext& context) { openSection(context, section); });
    }
    return registrars;
}();

}  // namespace
}  // namespace tarvona
