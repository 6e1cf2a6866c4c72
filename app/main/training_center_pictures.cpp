#include "app/main/training_center_pictures.h"

#include <QPainter>
#include <memory>
#include <optional>

#include "app/animated_drills/drill_painter.h"
#include "app/challenges/challenge_preview.h"
#include "app/clay_range/clay_assets.h"
#include "app/clay_range/clay_painter.h"
#include "app/main/training_center_entries.h"
#include "app/qualification/qualification_painter.h"
#include "app/rotor_challenge/rotor_painter.h"
#include "app/sport_scenes/sport_catalog_preview.h"
#include "app/steel_arena/arena_environment_painter.h"
#include "app/training/covered_picture_view.h"
#include "app/training/photo_range.h"
#include "app/training/target_picture.h"

namespace tarvona {

namespace {

using Layer = CoveredPictureView::Layer;

CoveredPictureView* covered(std::string source, std::vector<Layer> layers = {}) {
    return new CoveredPictureView(std::move(source), std::move(layers));
}

// The arena's backdrop alone, kept once drawn at a size.
QWidget* arenaPicture() {
    auto painter = std::make_shared<ArenaEnvironmentPainter>();
    return covered({}, {[painter](QPainter& canvas, QSizeF size) { painter->paint(canvas, size); }});
}

// The clay machine at 0.23 of the picture's height, its own aspect kept, placed
// at the alignment (0.05, 0.85) of the picture (-1 … 1 from the left and the top
// edges), with the two clays of the range's card over it.
void clayCardLayer(QPainter& canvas, QSizeF size) {
    const QImage launcher = ClayAssets::launcherImage();
    if (!launcher.isNull() && launcher.height() > 0) {
        const double height = 0.23 * size.height();
        const double width = height * launcher.width() / launcher.height();
        const QRectF box((size.width() - width) * (1 + 0.05) / 2, (size.height() - height) * (1 + 0.85) / 2, width,
                         height);
        drawPictureSmooth(canvas, launcher, box);
    }
    ClayPreviewPainter::paint(canvas, size);
}

QWidget* clayPicture() {
    CoveredPictureView* view = covered(clayMeadowPicture, {clayCardLayer});
    ClayAssets::loadLauncher([view](const QImage&) { view->update(); }, view);
    return view;
}

QWidget* qualificationPicture() {
    return covered("assets/images/fbi-qualification-range-v1.png",
                   {[painter = QualificationTargetPainter(std::nullopt, {}, true)](QPainter& canvas, QSizeF size) {
                       painter.paint(canvas, size);
                   }});
}

QWidget* drillPicture(DrillKind kind) {
    return covered(drillBackdropPicture(kind),
                   {[preview = DrillPreview(kind)](QPainter& canvas, QSizeF size) { preview.paint(canvas, size); }});
}

}  // namespace

QWidget* trainingCenterPicture(const TrainingCenterEntry& entry) {
    if (entry.key >= 0) {
        if (entry.record.name == "Auto Sytuacyjne") return covered("assets/images/parking-office-v2.png");
        if (entry.record.name == "Vehicle Escape") return covered("assets/images/parking-escape-v2.png");
        return nullptr;
    }
    // The kinds of a family by their position, as their keys count down.
    if (entry.key <= -21) return nullptr;  // the journeys: their backdrops come with their screen
    if (entry.key == -20) return nullptr;  // the forest patrol: its picture comes with its screen
    if (entry.key <= -17) return drillPicture(DrillKind(-17 - entry.key));
    if (entry.key <= -14) return new ChallengePreview(ChallengeKind(-14 - entry.key));
    if (entry.key <= -9) return new SportCatalogPreview(SportKind(-9 - entry.key));
    switch (entry.key) {
        case -8: return clayPicture();
        case -7: return covered("assets/images/city-promenade-v1.png");
        case -6: return qualificationPicture();
        case -5: return covered(rotorBackdropPicture, {RotorPreviewPainter::paint});
        case -4: return covered("assets/images/forest-clearing-bg.png");
        case -3:
        case -2: return covered(IndoorRange::picture);
        default: return arenaPicture();
    }
}

}  // namespace tarvona
