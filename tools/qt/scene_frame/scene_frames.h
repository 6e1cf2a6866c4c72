#pragma once

// The scenes that tvs-scene-frame draws. Each scene is one row of sceneFrames()
// (scene_table.cpp): its name and a function that makes its model and painters.
// A new scene adds its maker beside the others of its family and one row there.

#include <QImage>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/animated_drills/core/drill_settings.h"
#include "app/challenges/core/challenge_settings.h"
#include "app/sport_scenes/core/sport_kind.h"

class QPainter;

namespace tarvona {

class ArenaModel;

struct SceneFrameOptions {
    std::uint64_t seed = 1;   // the model's random generator
    bool demonstration = false;
    bool fixedPaths = false;  // the scene's motion switched off
};

// Starts loading one picture that a scene's painters read; done runs once the
// load has ended, read or not.
using ScenePictureLoad = std::function<void(std::function<void()> done)>;
// The load of an application asset into the shared asset picture slot.
ScenePictureLoad assetPictureLoad(std::string source);
// Runs the loads off the main thread, as a scene's screen does, and waits for them all.
void loadScenePictures(const std::vector<ScenePictureLoad>& loads);

// One scene without its shell: the model, the pictures it needs before the first
// frame, and the two layers the shell paints.
class SceneFrame {
public:
    virtual ~SceneFrame() = default;

    virtual ArenaModel& model() = 0;
    // Pictures the scene's painters read, loaded off the main thread before the
    // first frame as the scene's screen loads them.
    virtual std::vector<ScenePictureLoad> picturesToLoad() const { return {}; }
    // The "assets/…" picture of the backdrop; empty when the scene has none.
    virtual std::string backdropPicture() const = 0;
    // The backdrop from its picture (null when it could not be read). By default
    // the picture covers the scene, or a dark fill stands in for it.
    virtual void paintBackdrop(QPainter& canvas, QSizeF size, const QImage& picture) const;
    virtual void paintTargets(QPainter& canvas, QSizeF size) const = 0;
};

struct SceneFrameEntry {
    std::string_view name;
    std::function<std::unique_ptr<SceneFrame>(const SceneFrameOptions&)> make;
};

// Every scene the tool knows, in the order --help lists them.
const std::vector<SceneFrameEntry>& sceneFrames();

// Makers, one per scene, grouped by family.
std::unique_ptr<SceneFrame> makeSteelArenaFrame(const SceneFrameOptions& options);
// The clay machine's picture, which the clay painters read from the clay assets.
ScenePictureLoad clayLauncherLoad();
std::unique_ptr<SceneFrame> makeClayRangeFrame(const SceneFrameOptions& options);
std::unique_ptr<SceneFrame> makeSportingClaysFrame(const SceneFrameOptions& options);
std::unique_ptr<SceneFrame> makePrecisionLabFrame(const SceneFrameOptions& options);
std::unique_ptr<SceneFrame> makeDynamicSportFrame(const SceneFrameOptions& options);
std::unique_ptr<SceneFrame> makeQualificationBoardFrame(const SceneFrameOptions& options);
std::unique_ptr<SceneFrame> makeSportFrame(SportKind kind, const SceneFrameOptions& options);
std::unique_ptr<SceneFrame> makeSportCatalogFrame(SportKind kind);
std::unique_ptr<SceneFrame> makeChallengeFrame(ChallengeKind kind, const SceneFrameOptions& options);
std::unique_ptr<SceneFrame> makeChallengeCatalogFrame(ChallengeKind kind);
std::unique_ptr<SceneFrame> makeDrillFrame(DrillKind kind, const SceneFrameOptions& options);
std::unique_ptr<SceneFrame> makeDrillPreviewFrame(DrillKind kind);
std::unique_ptr<SceneFrame> makeRotorFrame(const SceneFrameOptions& options);

}  // namespace tarvona
