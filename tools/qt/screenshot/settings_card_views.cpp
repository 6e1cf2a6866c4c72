// The settings cards of the camera, the calibration and the displays, as the
// settings section shows them one after another.

#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/calibration/auto_calibration_mode_card.h"
#include "app/calibration/calibration_setup_card.h"
#include "app/calibration/camera_config_card.h"
#include "app/calibration/camera_preview_pane.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/calibration/display_config_card.h"
#include "app/ui/flow_layout.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/platform_view_registry.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// Only index 0 becomes the primary display, so a list has exactly one as long as 0 is passed once.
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
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The whole widget is blackened first, because the picture painted later leaves bars
        // wherever the widget is not 16:9.
        painter.fillRect(rect(), Qt::black);
        QSizeF frame(16, 9);
        // Only the ratio of 16 to 9 matters here. A widget of 1600x1000 gives a frame of 1600x900,
        // which the next line centres with 50 px of black above and below.
        frame.scale(size(), Qt::KeepAspectRatio);
        const QRectF picture(QPointF((width() - frame.width()) / 2, (height() - frame.height()) / 2), frame);
        QLinearGradient wall(picture.topLeft(), picture.bottomLeft());
        wall.setColorAt(0, QColor(0x3A, 0x3C, 0x40));
        // The stops at 0.78 and 0.8 lie close together, so the shade changes there as an edge and
        // not as a slow fade.
        wall.setColorAt(0.78, QColor(0x2A, 0x2B, 0x2E));
        wall.setColorAt(0.8, QColor(0x1C, 0x1A, 0x18));
        wall.setColorAt(1, QColor(0x12, 0x11, 0x10));
        painter.fillRect(picture, wall);
        // The projected picture, seen a little from the side.
        const auto at = [&](double x, double y) {
            // Takes fractions of the picture, not of the widget, so the drawing keeps its place on
            // the picture at any widget size.
            return QPointF(picture.left() + x * picture.width(), picture.top() + y * picture.height());
        };
        // The corners run clockwise from the top left. The left edge spans 0.59 of the height and
        // the right one 0.53, which gives the slanted look.
        const QPolygonF screen({at(0.2, 0.14), at(0.79, 0.17), at(0.78, 0.7), at(0.21, 0.73)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xD8, 0xD4, 0xC8));
        painter.drawPolygon(screen);
        const QPointF centre = at(0.495, 0.435);
        // The discs go from the largest to the smallest, since each covers the middle of the one
        // before and leaves a ring. In the reverse order the last disc would hide the others.
        for (const auto& [radius, colour] : {std::pair{0.2, QColor(0xF2, 0xEE, 0xE2)}, std::pair{0.15, QColor(0x20, 0x20, 0x22)},
                                             std::pair{0.1, QColor(0xF2, 0xEE, 0xE2)}, std::pair{0.05, QColor(0x20, 0x20, 0x22)}}) {
            painter.setBrush(colour);
            // Both radii are measured in picture heights, so a wide picture does not stretch the
            // rings. At a height of 900 the outer disc has radii of 180 across and 174.6 down.
            painter.drawEllipse(centre, radius * picture.height(), radius * picture.height() * 0.97);
        }
    }
};

CameraFormatInfo format(int width, int height, int fps) {
    // The text is built from the same numbers, so it cannot differ from them: format(1280, 720,
    // 60) reads "1280x720 @ 60 fps".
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
    // The status text repeats the first format of the first camera, 1920×1080 at 30. Change them
    // together, or the card contradicts its own list.
    return {{usb, builtIn}, 0, 0, QStringLiteral("authorized"),
            QStringLiteral("Kamera uruchomiona: 1920×1080 @ 30 kl./s")};
}

// The access state is the same as in twoCameras, so the empty list stands for a missing device and
// not for a refused permission.
CameraConfigValues noCamera() { return {{}, 0, 0, QStringLiteral("authorized"), QStringLiteral("brak wykrytej kamery")}; }

// The page is returned without a parent, and the caller has to hand it on. The cards have the
// inner widget as their parent and go with it.
QWidget* settingsCards(const ScreenshotContext& context) {
    auto* page = new QScrollArea();
    // Lets the scroll area fit the inner widget to its viewport, so the flow layout wraps the
    // cards to the width at hand.
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    auto* cards = new QWidget();
    auto* flow = new FlowLayout(cards, 14, 14);
    flow->setContentsMargins(72, 72, 72, 32);
    const bool withCamera = !context.option("no-camera");
    // Registered before the cards are built, so the factory is in place by the time a preview
    // needs its view.
    PlatformViewRegistry::instance().registerViewFactory(
        CameraPreviewPane::viewType, [](std::int64_t, const ChannelValue&) { return new CameraPictureStandIn(); });
    // This text goes through the shared runtime and not through the card's values, so it has to be
    // set to match the same option.
    LaserDetectionRuntime::instance().setCameraFrameRate(withCamera ? QStringLiteral("Odebrane 29.9 kl./s · 1920×1080")
                                                                    : QStringLiteral("Czekam na klatki kamery"));
    flow->addWidget(new CameraConfigCard(withCamera ? twoCameras() : noCamera(), {}, cards));
    flow->addWidget(new CalibrationSetupCard(cards));
    flow->addWidget(new AutoCalibrationModeCard(true, nullptr, cards));
    // The count in the text is written by hand and must follow the number of displays in the list.
    flow->addWidget(new DisplayConfigCard({display(0, 2560, 1440, 2), display(1, 1920, 1080, 1),
                                           display(2, 1280, 800, 1.5), display(3, 1024, 768, 1)},
                                          QStringLiteral("Wykryte ekrany: 4"), cards));
    // Comes after the layout is set and filled, as QScrollArea expects; the scroll area then owns
    // the inner widget.
    page->setWidget(cards);
    return page;
}

const ScreenshotOptionRegistrar noCameraOption("no-camera", false, "settings-cards: the host lists no camera");
const ScreenshotOptionRegistrar largePreviewOption("large-preview", false,
                                                   "settings-cards: the camera's large preview opened");

const ScreenshotRegistrar settingsCardsView(
    ScreenshotKind::view, "settings-cards",
    "the camera card with two cameras, the calibration, reminder and displays cards, four displays listed",
    [](ScreenshotContext& context) {
        // The page must be in the root's tree first, because the search for the preview pane below
        // goes through the root's children.
        context.root.routes()->push(settingsCards(context));
        if (!context.option("large-preview")) return;
        auto* pane = context.root.findChild<CameraPreviewPane*>();
        // isVisibleTo asks whether the button would show if its pane did, so the check does not
        // depend on the pane being on screen yet.
        if (!pane || !pane->enlargeButton()->isVisibleTo(pane)) throw ScreenshotFailure("no camera to enlarge");
        pane->_showLargePreview();
        // Events are pumped until the large preview exists; a wait that ends without it becomes a
        // failure, not a picture of the wrong state.
        if (!context.pumpUntil([pane] { return pane->largePreview() != nullptr; }))
            throw ScreenshotFailure("the large preview did not open");
    });

}  // namespace
}  // namespace tarvona
