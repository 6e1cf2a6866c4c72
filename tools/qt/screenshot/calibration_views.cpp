// The calibration layer's boards and the detector comparison tools, set up on
// the process-wide engine over the fake camera host that draws real markers.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/laser_comparison_board.h"
#include "app/calibration/laser_experiment_controls.h"
#include "app/calibration/platform_camera_channel.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "tools/qt/screenshot/screenshot_registry.h"
#include "tools/qt/screenshot/screenshot_camera_host.h"

namespace tarvona {
namespace {

// Prepares four views for the screenshot tool: a calibration board, the hit test, the detector
// comparison board and the comparison section. The setups get the engine through engineWithHost,
// which asks for the fake camera host first, so that the host is there before the engine is used.
// The engine is one process-wide object, and nothing here switches a test or experiment off again
// after a setup has turned it on. In two of the views the figures come from diagnosticsReport,
// which hands the engine fixed values in place of measured ones.
CameraCalibration& engineWithHost() {
    screenshotCameraHost();
    return CameraCalibration::instance();
}

// A live-looking diagnostics report: analysis figures, the last spot and the comparison figures.
ChannelValue diagnosticsReport(bool withMask) {
    // Kept as a plain Map until the end, so that the mask entries can still be appended to it.
    // candidateX and candidateY are fractions of the picture's width and height.
    ChannelValue::Map experiment{{"referencePulses", 3}, {"localPulses", 4}, {"candidateArea", 21},
                                 {"candidateX", 0.62}, {"candidateY", 0.41}, {"candidateAgeSeconds", 1.4},
                                 {"localReason", "Duża zmiana obrazu"}, {"referenceReason", "candidate"},
                                 {"p95Ms", 3.8}, {"maxMs", 6.2}, {"exposureControl", true}};
    // Without the mask its three keys are left out altogether, not sent empty.
    if (withMask) {
        // A dark signal map with one bright blob where the candidate is.
        QImage mask(192, 108, QImage::Format_Grayscale8);
        // A new QImage has undefined pixels, so it is filled before anything is painted.
        mask.fill(18);
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        // The centre is the candidate's position in mask pixels: 0.62 * 192 = 119.04 and 0.41 *
        // 108 = 44.28. Whoever moves candidateX or candidateY has to move the blob too.
        QRadialGradient blob(QPointF(0.62 * 192, 0.41 * 108), 9);
        blob.setColorAt(0, QColor(250, 250, 250));
        blob.setColorAt(1, QColor(18, 18, 18));
        // The whole mask is filled, not just the blob: beyond the radius of 9 the gradient goes on
        // with its last colour, 18, which equals the background, so no edge shows.
        painter.fillRect(mask.rect(), blob);
        // Painting has to be finished before save reads the image.
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        mask.save(&buffer, "PNG");
        experiment.emplace_back("maskPng", ChannelValue::Bytes(png.begin(), png.end()));
        // Repeats the size given to the QImage above; the two must change together.
        experiment.emplace_back("maskWidth", 192);
        experiment.emplace_back("maskHeight", 108);
    }
    return ChannelValue::map({{"fps", 29.8},
                              {"exposure", "zablokowana"},
                              {"brightPixels", 12},
                              {"redPixels", 7},
                              {"relativePixels", 3},
                              {"area", 18},
                              {"candidates", 1},
                              {"minArea", 4},
                              {"reasons", ChannelValue::map({{"movingObject", 0}, {"tinyBrightFlicker", 2}})},
                              {"experiment", ChannelValue(experiment)}});
}

const ScreenshotRegistrar calibrationBoard(
    ScreenshotKind::view, "calibration-board", "the first calibration board, as the camera reads it (prints its tag)",
    [](ScreenshotContext& context) {
        CameraCalibration& engine = engineWithHost();
        engine.calibrate();
        // The optional stays empty until a board is up, so the event loop runs until then. If the
        // wait runs out, the engine's own status text goes into the failure.
        if (!context.pumpUntil([&] { return engine.activeBoard().has_value(); })) {
            throw ScreenshotFailure("the calibration board was not shown: " + engine.statusText().toStdString());
        }
        // The wait above has made sure that the optional holds a board.
        context.report.push_back(engine.activeBoard()->tag);
    });

const ScreenshotRegistrar hitTestContrast(ScreenshotKind::view, "hit-test-contrast",
                                          "the on-screen hit test with the black and bright halves",
                                          [](ScreenshotContext&) {
                                              CameraCalibration& engine = engineWithHost();
                                              // Neither call takes an on or off argument, so the
                                              // view counts on both tests being off when it
                                              // starts.
                                              engine.toggleTest();
                                              engine.toggleContrastTest();
                                              engine.updateLaserDiagnostics(diagnosticsReport(false));
                                          });

const ScreenshotRegistrar comparisonBoard(ScreenshotKind::view, "comparison-board",
                                          "the detector comparison board with its six patches",
                                          [](ScreenshotContext& context) {
                                              context.root.routes()->push(new LaserComparisonBoard(engineWithHost()));
                                          });

// The comparison section open on a plain panel, with the signal map and figures of one report.
class SectionPanel : public QWidget {
public:
    SectionPanel() {
        setAutoFillBackground(true);
        // As wide as the home's side panel, at the right edge.
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(18, 82, 18, 18);
        // This stretch takes the spare width and pushes the controls to the right; the one below
        // them in the column keeps them at the top.
        row->addStretch(1);
        auto* column = new QVBoxLayout();
        controls = new LaserExperimentControls(engineWithHost(), this);
        controls->setFixedWidth(404);
        column->addWidget(controls);
        column->addStretch(1);
        row->addLayout(column);
    }
    // Owned by the panel as its Qt parent; public so that the setup below can open the section.
    LaserExperimentControls* controls;
};

const ScreenshotRegistrar detectorComparison(
    ScreenshotKind::view, "detector-comparison", "the detector comparison section, open, with a signal map",
    [](ScreenshotContext& context) {
        CameraCalibration& engine = engineWithHost();
        auto* panel = new SectionPanel();
        context.root.routes()->push(panel);
        panel->controls->section()->setExpanded(true);
        engine.configureExperiment(true, std::nullopt, true);
        context.pumpUntil([&] { return engine.experimentPreview(); });
        // Sent last, when the section is open and the preview has been waited for, so that the
        // signal map has a place to appear.
        engine.updateLaserDiagnostics(diagnosticsReport(true));
    });

}  // namespace
}  // namespace tarvona
