#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/normalised_point.h"

namespace tarvona {

// Where a picture point lands on a stage and what it scores there.
struct StageShot {
    NormalisedPoint stagePoint;               // 0..1 of the stage
    std::optional<std::int64_t> targetIndex;  // the hit stage target
    std::string targetKind;                   // its kind by name ("ipsc"), or "movingObject"
    std::string zone;                         // the zone text the run shows ("A", "MISS")
    int points = 0;
    bool hit = false;
    bool controlBar = false;  // on the run's control bar, where the home takes no shot
};

// A stage laid out as the trainer home lays it out in a window of a given size,
// with the caller's stored stages, target sizes and timer settings: the real
// home, built offscreen in a private temporary HOME into which those files are
// copied (the caller's own are only read); HOME is the caller's again once it
// closes. Needs a QApplication; main thread only.
class ReplayStage {
public:
    // The stage of that name (built-in or stored, letter case aside) opened on
    // the home; nothing, with the reason in `error` (a missing name lists the
    // names), when it cannot be opened.
    static std::unique_ptr<ReplayStage> open(const std::string& name, int windowWidth, int windowHeight,
                                             std::string& error);
    ~ReplayStage();

    // The shot the home would take at a point of the picture (0..1 of the window),
    // scored as the run scores it at its start.
    StageShot shootAt(NormalisedPoint picture) const;

    const std::string& stageName() const;

    // The shown window as the scene-light guard's reference capture takes it:
    // RGBA, its longer side 512 pixels. Empty pixels when rendering fails.
    struct Picture {
        std::shared_ptr<const std::vector<std::uint8_t>> pixels;
        int width = 0;
        int height = 0;
    };
    Picture picture() const;

private:
    struct Parts;
    explicit ReplayStage(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> _parts;
};

}  // namespace tarvona
