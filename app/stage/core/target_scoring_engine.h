#pragma once

#include <optional>
#include <string>

#include "app/stage/core/shot_score_result.h"
#include "app/stage/core/target_kind.h"
#include "app/stage/core/custom_target_rules.h"
#include "app/stage/core/paper_target_style.h"
#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// What a shot at a point of a target scores, and whether the point lies on the
// target at all. Scoring never loads anything: picture kinds use the alpha mask
// of their picture once a caller has loaded it (TargetAlphaMask::load), and
// their fixed zones until then. It never fails and logs nothing. Main thread
// only, as the mask cache is.
class TargetScoringEngine {
public:
    TargetScoringEngine() = delete;

    // kind: of the hit target's type; local: 0..1 of the kind's natural box;
    // customRules and imageSource: the type's own (rules count for customImage
    // only); gongInches: the placed target's gong diameter.
    static ShotScoreResult score(TargetKind kind, Point local, const std::optional<CustomTargetRules>& customRules,
                                 const std::optional<std::string>& imageSource, double gongInches);
    static bool covers(TargetKind kind, Point local, const std::optional<std::string>& imageSource, double gongInches);

    // The picture whose mask scores the kind: the fixed asset of the picture
    // kinds, customSource for customImage, none for the drawn kinds.
    static std::optional<std::string> imageSource(TargetKind kind, const std::optional<std::string>& customSource);
    static std::optional<PaperTargetStyle> paperStyle(TargetKind kind);
};

}  // namespace tarvona
