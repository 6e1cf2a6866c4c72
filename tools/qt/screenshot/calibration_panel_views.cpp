// The calibration panel, the manual picking dialog, the camera health views and
// the calibration badge and prompt,
// set up on the process-wide engine over the fake camera host.

#include <QBuffer>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <future>
#include <memory>

#include "app/calibration/auto_calibration_prompt.h"
#include "app/calibration/calibration_status_badge.h"
#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_calibration_panel.h"
#include "app/calibration/camera_diagnostic_controls.h"
#include "app/calibration/camera_lighting_indicator.h"
#include "app/calibration/core/calibration_board.h"
#include "app/calibration/manual_points_dialog.h"
#include "app/calibration/station_tuning_controls.h"
#include "app/ui/switch_row.h"
#include "app/ui/toggle_switch.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/file_tasks.h"
#include "engine/qt_scheduler.h"
#include "host/calibration/calibration_markers.h"
#include "tools/qt/screenshot/screenshot_camera_host.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// The pixel size of the snapshot. The fake host's camera positions are fractions from 0 to 1 and
// are scaled by it.
constexpr QSize cameraSize(1280, 720);

// Encodes in memory: the buffer writes into png, which must outlive it, and the bytes are then
// copied into the channel's own type.
ChannelValue::Bytes pngBytes(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ChannelValue::Bytes(png.begin(), png.end());
}

// What the camera sees of a board drawn on the screen: the board's surface with
// its white squares and codes, in the fake host's perspective, inside a dim room.
ChannelValue::Bytes boardSnapshot(char letter) {
    // A and M give the fitting layout, and any other letter gives the check layout. The letter
    // also ends the marker name below, so A asks for the markers of TVS0A.
    const std::vector<NormalisedPoint>& positions =
        letter == 'A' || letter == 'M' ? fittingBoardLayout() : checkBoardLayout();
    const QSize screen(1600, 900);
    QImage board(screen, QImage::Format_RGB32);
    board.fill(QColor(0x20, 0x25, 0x2B));
    QPainter boardPainter(&board);
    const auto markers = host::makeCalibrationMarkers(std::string("TVS0") + letter, int(positions.size()));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Sizes follow the screen height, so the squares stay square on a wide screen. At 900 high
        // a side is 180 pixels, and a position of (0.5, 0.5) puts the square's left edge at 800 -
        // 90 = 710 and its top at 450 - 90 = 360.
        const double side = 0.2 * screen.height();
        const QRectF square(positions[i].x * screen.width() - side / 2, positions[i].y * screen.height() - side / 2,
                            side, side);
        boardPainter.fillRect(square, Qt::white);
        // With fewer markers than positions, the remaining squares stay plain white instead of
        // reading past the end.
        if (i < markers.size()) {
            // Leaves a white margin around the code: 0.014 * 900 = 12.6 pixels on each side, so
            // the code is drawn 154.8 pixels wide in a square of 180.
            const double inset = 0.014 * screen.height();
            boardPainter.drawImage(square.adjusted(inset, inset, -inset, -inset),
                                   QImage::fromData(markers[i].data(), int(markers[i].size()), "PNG"));
        }
    }
    // Painting on the board has to end before the board is itself drawn into the snapshot below.
    boardPainter.end();

    // Finds where the camera sees the four screen corners. They are listed clockwise from the top
    // left, and the polygon of pixel corners below must keep that order, because quadToQuad pairs
    // points by index: (1, 0) belongs to (1600, 0).
    const testing::FakeCameraHost& host = screenshotCameraHost();
    QPolygonF seen;
    for (const NormalisedPoint corner :
         {NormalisedPoint{0, 0}, NormalisedPoint{1, 0}, NormalisedPoint{1, 1}, NormalisedPoint{0, 1}}) {
        const NormalisedPoint camera = host.cameraOf(corner);
        seen << QPointF(camera.x * cameraSize.width(), camera.y * cameraSize.height());
    }
    QTransform toCamera;
    const QPolygonF corners{QPointF(0, 0), QPointF(screen.width(), 0), QPointF(screen.width(), screen.height()),
                            QPointF(0, screen.height())};
    // quadToQuad returns false when no perspective joins the two shapes, for example when the seen
    // corners fall on one line.
    if (!QTransform::quadToQuad(corners, seen, toCamera)) throw ScreenshotFailure("the camera view has no perspective");
    QImage snapshot(cameraSize, QImage::Format_RGB32);
    snapshot.fill(QColor(0x2E, 0x2A, 0x26));
    QPainter painter(&snapshot);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here the painter works in board pixels, so drawing the board at (0, 0) lands it in the
    // camera's perspective. The fill above stays visible wherever the board does not reach.
    painter.setTransform(toCamera);
    painter.drawImage(0, 0, board);
    painter.end();
    return pngBytes(snapshot);
}

// Opens the calibration panel as the home's calibration dialog does.
CameraCalibrationPanel* openPanel(ScreenshotContext& context) {
    // Called before the panel is built, with the result unused, so that the fake host exists by
    // the time the panel can ask for a camera.
    screenshotCameraHost();
    auto* panel = new CameraCalibrationPanel();
    DialogOverlay* overlay = context.root.dialogs();
    overlay->open(panel);
    // Callers click the panel's buttons straight away, so the panel has to be on the screen before
    // it is handed back.
    context.pumpUntil([&] { return panel->isVisible(); });
    return panel;
}

// Like the other registrars here, this is a constant at namespace scope: it is built at program
// start with its name and description, while the lambda runs only when the view is set up.
const ScreenshotRegistrar calibrationPanel(
    ScreenshotKind::view, "calibration-panel",
    "the calibration panel in a dialog after a failed accuracy check, with the status and accuracy line",
    [](ScreenshotContext& context) {
        testing::FakeCameraHost& host = screenshotCameraHost();
        CameraCalibration& engine = CameraCalibration::instance();
        CameraCalibrationPanel* panel = openPanel(context);
        // The host normally holds its detections back. They are let through for this one run, and
        // the override makes the check board read wrongly, so that the calibration ends in an
        // error.
        host.holdDetections = false;
        host.detectionOverride = testing::misreadCheckBoard;
        panel->widthField()->setText(QStringLiteral("240,5"));
        panel->calibrateButton()->click();
        const bool ended = context.pumpUntil([&] { return !engine.calibrating(); }, 10000);
        // Both settings go back before the result is judged, because the host is shared and the
        // throw below would otherwise skip them.
        host.detectionOverride = nullptr;
        host.holdDetections = true;
        // Here an error is the wanted outcome: a calibration that ends without one fails the view
        // just as one that never ends.
        if (!ended || !engine.lastError()) {
            throw ScreenshotFailure("the accuracy check did not end: " + engine.statusText().toStdString());
        }
    });

const ScreenshotRegistrar calibrationLensAdvice(
    ScreenshotKind::view, "calibration-lens-advice",
    "the calibration panel after readings that agree only with the lens correction, offering it",
    [](ScreenshotContext& context) {
        testing::FakeCameraHost& host = screenshotCameraHost();
        CameraCalibration& engine = CameraCalibration::instance();
        CameraCalibrationPanel* panel = openPanel(context);
        // Keeps the host's own camera function, to be put back after the run; the wide lens one
        // replaces it only while the calibration reads the boards.
        const auto camera = host.cameraOf;
        host.cameraOf = [](NormalisedPoint screen) { return testing::wideLensCamera(screen, 0.15); };
        host.holdDetections = false;
        // The click flips the switch from whatever state the panel opened with, so the view
        // depends on that starting state. It must come before the calibrate click to count for
        // this run.
        panel->lensSwitch()->toggle()->click();
        panel->calibrateButton()->click();
        const bool ended = context.pumpUntil([&] { return !engine.calibrating(); }, 10000);
        host.holdDetections = true;
        host.cameraOf = camera;
        // The view needs the advice itself, so a calibration that ends without giving it is a
        // failure too.
        if (!ended || !engine.lensCorrectionAdvised()) {
            throw ScreenshotFailure("the lens advice did not come: " + engine.statusText().toStdString());
        }
    });

// Picks the first points of the open picking dialog where the fake camera sees the markers.
void pickPoints(ManualPointsDialog& dialog, const std::vector<NormalisedPoint>& positions, std::size_t count) {
    // Turns each board position into the camera's fraction of the picture and then into widget
    // pixels. With the picture drawn at (10, 20) and 640 by 360 in size, a camera position of
    // (0.25, 0.5) is pressed at (170, 200). The rectangle is read once, so the dialog must already
    // have its final layout.
    const testing::FakeCameraHost& host = screenshotCameraHost();
    ManualPointsPicture* picture = dialog.picture();
    const QRectF drawn = picture->pictureRect();
    // Stops at the shorter of count and the layout, so too large a count picks every position and
    // no more.
    for (std::size_t i = 0; i < count && i < positions.size(); ++i) {
        const NormalisedPoint camera = host.cameraOf(positions[i]);
        const QPointF at = drawn.topLeft() + QPointF(camera.x * drawn.width(), camera.y * drawn.height());
        QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers the press before it returns, so the event can live on the stack and
        // the points arrive in layout order.
        QCoreApplication::sendEvent(picture, &press);
    }
}

const ScreenshotRegistrar manualPoints(
    ScreenshotKind::view, "manual-points", "the manual picking dialog on a camera snapshot, four points picked",
    [](ScreenshotContext& context) {
        testing::FakeCameraHost& host = screenshotCameraHost();
        // Has to be set before the manual button is clicked, since the dialog shows the snapshot
        // that the host then gives.
        host.snapshotImage = boardSnapshot;
        CameraCalibrationPanel* panel = openPanel(context);
        panel->manualButton()->click();
        // The calibration panel is itself the first dialog in the overlay, so the picking dialog
        // makes the count 2.
        const auto dialogOpen = [&] { return context.root.dialogs()->count() == 2; };
        if (!context.pumpUntil(dialogOpen, 10000)) {
            throw ScreenshotFailure("the picking dialog did not open: " +
                                    CameraCalibration::instance().statusText().toStdString());
        }
        auto* dialog = dynamic_cast<ManualPointsDialog*>(context.root.dialogs()->top());
        if (!dialog) throw ScreenshotFailure("the newest dialog is not the picking dialog");
        // Waits until the layout has given the picture a real width, because pickPoints works out
        // its positions from the rectangle drawn at that moment.
        context.pumpUntil([&] { return dialog->picture()->width() > 200; });
        pickPoints(*dialog, fittingBoardLayout(), 4);
    });

// One engine with a mapping in force: it reads the fitting and check boards of
// the fake host with the full calibration road (which ends by writing the profile).
std::unique_ptr<CameraCalibration> calibratedEngine(ScreenshotContext& context) {
    // The new engine shares the platform channel with the shown one and takes over its viewport
    // and pixel ratio before calibrating. Both callers clear holdDetections on the fake host
    // beforehand, as the run needs its readings. The caller owns the engine and has to keep it
    // alive as long as widgets use it.
    auto engine = std::make_unique<CameraCalibration>(CameraCalibration::platformChannel(), QtScheduler::mainThread());
    const CameraCalibration& shown = CameraCalibration::instance();
    engine->setViewport(shown.viewport(), shown.pixelRatio());
    engine->calibrate();
    // Two things must hold: the run has ended, and it left a mapping. A run that ended in an error
    // meets only the first.
    if (!context.pumpUntil([&] { return !engine->calibrating(); }, 10000) || !engine->mapping()) {
        throw ScreenshotFailure("no mapping: " + engine->statusText().toStdString());
    }
    return engine;
}

// Three indicators side by side, as the laser tuning panel shows one, each over
// its own engine with a reading: too bright, bright areas, a good reserve.
class LightingIndicators : public QWidget {
public:
    // Calibrates all the engines first and only then builds the indicators. The constructor pumps
    // events while it waits, so it takes a while and can throw if a calibration gives no mapping.
    explicit LightingIndicators(ScreenshotContext& context) {
        setAutoFillBackground(true);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(32, 96, 32, 32);
        row->setSpacing(24);
        // One row for each indicator, in the order red95, clippedFraction, shiftMax. The first row
        // has 0.072, which is 7.2 percent of clipped picture, against 0.4 and 0.2 percent in the
        // others.
        const double readings[][3] = {{240, 0.072, 3}, {226, 0.004, 14}, {180, 0.002, 2}};
        // One after another: each run ends by writing the one profile file.
        for (std::size_t i = 0; i < std::size(readings); ++i) engines.push_back(calibratedEngine(context));
        for (std::size_t i = 0; i < engines.size(); ++i) {
            CameraCalibration& engine = *engines[i];
            engine.updateLaserDiagnostics(ChannelValue::map(
                {{"lighting", ChannelValue::map({{"samples", 1200},
                                                 {"red95", readings[i][0]},
                                                 {"clippedFraction", readings[i][1]},
                                                 {"shiftMax", readings[i][2]}})}}));
            // The indicator takes no engine as an argument, so its own engine is made the instance
            // just while it is built. Setting null afterwards keeps an engine owned by this widget
            // from staying the instance once the widget is gone.
            CameraCalibration::setInstance(&engine);
            auto* indicator = new CameraLightingIndicator(this);
            CameraCalibration::setInstance(nullptr);
            indicator->setFixedWidth(360);
            row->addWidget(indicator, 0, Qt::AlignTop);
        }
        row->addStretch(1);
    }
    // Members are destroyed after this body but before the QWidget base deletes its children.
    // Without the explicit delete the engines would go first and leave the indicators without
    // them.
    ~LightingIndicators() override {
        // The indicators stop their refresh on their engines before those go.
        qDeleteAll(findChildren<CameraLightingIndicator*>(Qt::FindDirectChildrenOnly));
    }

    // Held by pointer, so an engine keeps its address while the vector grows.
    std::vector<std::unique_ptr<CameraCalibration>> engines;
};

const ScreenshotRegistrar lightingIndicator(ScreenshotKind::view, "lighting-indicator",
                                            "three camera picture indicators side by side: red, amber and green",
                                            [](ScreenshotContext& context) {
                                                // The widget is fully built, calibrations included,
                                                // before push is called, so the detections have to
                                                // flow from here until the line after it.
                                                screenshotCameraHost().holdDetections = false;
                                                context.root.routes()->push(new LightingIndicators(context));
                                                screenshotCameraHost().holdDetections = true;
                                            });

// The station and diagnostics sections of the laser tuning panel, without a
// calibration, after a report and a finished recording.
class HealthSections : public QWidget {
public:
    // The leading stretch in the row pushes the column to the right edge, and the closing stretch
    // in the column keeps the sections at the top.
    HealthSections() {
        setAutoFillBackground(true);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(18, 82, 18, 18);
        row->addStretch(1);
        auto* column = new QVBoxLayout();
        column->setSpacing(28);
        // The list names its type because the two sections are of different classes and a plain
        // braced list could not find a common one.
        for (QWidget* section : std::initializer_list<QWidget*>{new StationTuningControls(this),
                                                                 new CameraDiagnosticControls(this)}) {
            section->setFixedWidth(404);
            column->addWidget(section);
        }
        column->addStretch(1);
        row->addLayout(column);
    }
};

const ScreenshotRegistrar cameraHealth(
    ScreenshotKind::view, "camera-health",
    "the station and camera diagnostics sections without a calibration, after a recording",
    [](ScreenshotContext& context) {
        testing::FakeCameraHost& host = screenshotCameraHost();
        CameraCalibration& engine = CameraCalibration::instance();
        // The answer must be in place before the recording is asked for below. Its numbers agree
        // with each other: 241 received less 3 dropped leaves 238 saved.
        host.answer("recordCameraDiagnostics",
                    MethodResponse{ChannelValue::map({{"ok", true},
                                                      {"saved", 238},
                                                      {"received", 241},
                                                      {"dropped", 3},
                                                      {"analysisDropped", 0},
                                                      {"cameraDropped", 1},
                                                      {"path", "/tmp/tarvona-camera-4Fq2Xb"}})});
        // The reports are given to the engine before the sections are built, so the sections find
        // them there from the start.
        engine.updateCaptureHealth(ChannelValue::map({{"analysisDropped", 2}}));
        engine.updateLaserDiagnostics(ChannelValue::map(
            {{"fps", 29.9}, {"exposure", "automatyczna"}, {"brightPixels", 12}, {"redPixels", 3}, {"area", 0},
             {"minArea", 4},
             {"reasons", ChannelValue::map({{"movingObject", 0}, {"tinyBrightFlicker", 2}, {"globalChange", 0}})}}));
        context.root.routes()->push(new HealthSections());
        engine.recordCameraDiagnostics();
        // The recording is over only once the host's answer has come through the event loop;
        // without this wait the view could be caught while still recording.
        context.pumpUntil([&] { return !engine.diagnosticsRecording(); });
    });

}  // namespace
}  // namespace tarvona

namespace tarvona {
namespace {

// The calibration badge in its three states, as the stage's top bar shows it,
// each over an engine of its own: no mapping, a mapping while its calibration
// still writes the profile, a mapping in force.
class CalibrationBadges : public QWidget {
public:
    // Makes three engines: the first is never calibrated, the second is calibrated once, and the
    // third is calibrated and then started again so that it can be held in the middle of its run.
    explicit CalibrationBadges(ScreenshotContext& context) {
        setAutoFillBackground(true);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(32, 96, 32, 32);
        row->setSpacing(24);
        const CameraCalibration& shown = CameraCalibration::instance();
        engines.push_back(
            std::make_unique<CameraCalibration>(CameraCalibration::platformChannel(), QtScheduler::mainThread()));
        engines.back()->setViewport(shown.viewport(), shown.pixelRatio());
        engines.push_back(calibratedEngine(context));
        engines.push_back(calibratedEngine(context));
        // Refers to the engine itself and not to the vector's slot.
        CameraCalibration& running = *engines.back();
        // The profile write waits behind a held file queue, so that the calibration stays
        // in its writing state however long this machine takes to reach the check.
        std::promise<void> releaseFileQueue;
        // Posted before calibrate(), so that the profile write queues up behind it. The shared
        // future can be copied along with the lambda, which a plain future cannot, and it keeps
        // the shared state alive after the promise on this stack is gone.
        postFileTask([held = releaseFileQueue.get_future().share()] { held.wait(); });
        running.calibrate();
        const bool writing = context.pumpUntil([&] { return running.mapping() && running.calibrating(); }, 10000);
        // Released before the result is checked, so the file queue moves on even when the check
        // below throws.
        releaseFileQueue.set_value();
        if (!writing) {
            throw ScreenshotFailure("the calibration never put its mapping in force: " +
                                    running.statusText().toStdString());
        }
        // The badges stand in the order of the view's description, not of the vector: index 0 has
        // no calibration, 2 is running and 1 is in force.
        for (CameraCalibration* engine : {engines[0].get(), engines[2].get(), engines[1].get()}) {
            // As with the indicators, the badge is built while its own engine is the instance, and
            // the instance is cleared straight after.
            CameraCalibration::setInstance(engine);
            row->addWidget(new CalibrationStatusBadge(this), 0, Qt::AlignTop);
            CameraCalibration::setInstance(nullptr);
        }
        // The running calibration goes on; its badge keeps the moment it was shown.
        running.blockSignals(true);
        row->addStretch(1);
    }
    // The badges are deleted here, while their engines still exist; left to the QWidget base they
    // would outlive them.
    ~CalibrationBadges() override {
        qDeleteAll(findChildren<CalibrationStatusBadge*>(Qt::FindDirectChildrenOnly));
    }

    std::vector<std::unique_ptr<CameraCalibration>> engines;
};

const ScreenshotRegistrar calibrationBadges(
    ScreenshotKind::view, "calibration-badge",
    "the calibration badge three times: no calibration, a calibration running, a calibration in force",
    [](ScreenshotContext& context) {
        // Two full calibrations and the start of a third run inside the constructor, so the
        // detections must be let through before it is called.
        screenshotCameraHost().holdDetections = false;
        context.root.routes()->push(new CalibrationBadges(context));
        screenshotCameraHost().holdDetections = true;
    });

// The calibration prompt over the stage, with a camera listed.
const ScreenshotRegistrar calibrationPrompt(ScreenshotKind::view, "calibration-prompt",
                                            "the offer to calibrate the camera over the stage, a camera ready",
                                            [](ScreenshotContext& context) {
                                                // A plain coloured widget stands in for the stage.
                                                // It needs autoFillBackground, because a child
                                                // widget does not paint its palette's window colour
                                                // by itself.
                                                auto* stage = new QWidget();
                                                QPalette backdrop = stage->palette();
                                                backdrop.setColor(QPalette::Window, QColor(0x40, 0x53, 0x5C));
                                                stage->setPalette(backdrop);
                                                stage->setAutoFillBackground(true);
                                                // The stage goes into the window first and the
                                                // prompt becomes its child afterwards. A child added
                                                // to a parent that is already visible stays hidden
                                                // until show() is called on it.
                                                context.root.routes()->push(stage);
                                                (new AutoCalibrationPrompt(true, nullptr, nullptr, stage))->show();
                                            });

}  // namespace
}  // namespace tarvona
