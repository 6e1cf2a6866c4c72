/*
 * Maps scene names to the functions that build them, and holds the picture code that the scenes
 * share. A caller picks an entry, calls its make with the options and owns the SceneFrame it gets
 * back. The loads from picturesToLoad() then go through loadScenePictures(), which returns only
 * when all have ended, so it belongs before the first frame. SceneFrame::paintBackdrop is the
 * backdrop of scenes that do not override it, and the dark fill that overriding scenes call for a
 * missing picture.
 */
#include <QCoreApplication>
#include <QPainter>

#include "app/training/target_picture.h"
#include "tools/qt/scene_frame/scene_frames.h"

namespace tarvona {

const std::vector<SceneFrameEntry>& sceneFrames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Names are string_views and must point to text that lives as long, as literals do.
    // Makers that take just the options stand here directly; the others need a lambda to fix their
    // kind.
    static const std::vector<SceneFrameEntry> table{
        {"arena", makeSteelArenaFrame},
        {"clay", makeClayRangeFrame},
        {"sporting", makeSportingClaysFrame},
        {"precision", makePrecisionLabFrame},
        {"dynamic", makeDynamicSportFrame},
        {"qit99", makeQualificationBoardFrame},
        {"sport-texas", [](const SceneFrameOptions& o) { return makeSportFrame(SportKind::texas, o); }},
        {"sport-pendulum", [](const SceneFrameOptions& o) { return makeSportFrame(SportKind::pendulum, o); }},
        {"sport-mechanical", [](const SceneFrameOptions& o) { return makeSportFrame(SportKind::mechanical, o); }},
        {"sport-duel", [](const SceneFrameOptions& o) { return makeSportFrame(SportKind::duel, o); }},
        {"sport-catalog-texas", [](const SceneFrameOptions&) { return makeSportCatalogFrame(SportKind::texas); }},
        {"sport-catalog-pendulum", [](const SceneFrameOptions&) { return makeSportCatalogFrame(SportKind::pendulum); }},
        {"sport-catalog-sporting", [](const SceneFrameOptions&) { return makeSportCatalogFrame(SportKind::sporting); }},
        {"sport-catalog-mechanical",
         [](const SceneFrameOptions&) { return makeSportCatalogFrame(SportKind::mechanical); }},
        {"sport-catalog-duel", [](const SceneFrameOptions&) { return makeSportCatalogFrame(SportKind::duel); }},
        {"challenge-field", [](const SceneFrameOptions& o) { return makeChallengeFrame(ChallengeKind::field, o); }},
        {"challenge-cascade", [](const SceneFrameOptions& o) { return makeChallengeFrame(ChallengeKind::cascade, o); }},
        {"challenge-memory", [](const SceneFrameOptions& o) { return makeChallengeFrame(ChallengeKind::memory, o); }},
        {"challenge-preview-field",
         [](const SceneFrameOptions&) { return makeChallengeCatalogFrame(ChallengeKind::field); }},
        {"challenge-preview-cascade",
         [](const SceneFrameOptions&) { return makeChallengeCatalogFrame(ChallengeKind::cascade); }},
        {"challenge-preview-memory",
         [](const SceneFrameOptions&) { return makeChallengeCatalogFrame(ChallengeKind::memory); }},
        {"drill-biathlon", [](const SceneFrameOptions& o) { return makeDrillFrame(DrillKind::biathlon, o); }},
        {"drill-tunnel", [](const SceneFrameOptions& o) { return makeDrillFrame(DrillKind::tunnel, o); }},
        {"drill-command", [](const SceneFrameOptions& o) { return makeDrillFrame(DrillKind::command, o); }},
        {"drill-preview-biathlon", [](const SceneFrameOptions&) { return makeDrillPreviewFrame(DrillKind::biathlon); }},
        {"drill-preview-tunnel", [](const SceneFrameOptions&) { return makeDrillPreviewFrame(DrillKind::tunnel); }},
        {"drill-preview-command", [](const SceneFrameOptions&) { return makeDrillPreviewFrame(DrillKind::command); }},
        {"rotor", makeRotorFrame},
    };
    return table;
}

// The returned load owns its copy of source, so it can run long after the caller's string is gone.
ScenePictureLoad assetPictureLoad(std::string source) {
    return [source = std::move(source)](std::function<void()> done) {
        loadAssetPicture(source, [done](const QImage&) { done(); });
    };
}

// Counts down from the number of loads; with two loads, the second done brings waiting to 0 and
// ends the loop. Each load must call done exactly once: a missing call leaves the loop waiting
// forever. The count is a plain int on this stack, so done has to run on this thread, either at
// once inside load or from the events processed below. An empty list returns without processing
// events.
void loadScenePictures(const std::vector<ScenePictureLoad>& loads) {
    int waiting = static_cast<int>(loads.size());
    for (const ScenePictureLoad& load : loads) load([&waiting] { --waiting; });
    while (waiting > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void SceneFrame::paintBackdrop(QPainter& canvas, QSizeF size, const QImage& picture) const {
    const QRectF scene(QPointF(0, 0), size);
    // Leaves before the scaling below, since a null image has a size of 0 by 0 and gives no
    // proportions to cover the scene with.
    if (picture.isNull()) {
        canvas.fillRect(scene, QColor(0x07, 0x0B, 0x0D));
        return;
    }
    drawPictureSmooth(canvas, picture, coveredPictureRect(picture.size(), scene));
}

}  // namespace tarvona
