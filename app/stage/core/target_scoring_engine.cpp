/*
 * Scores a shot from its point in fractions of the target's box. A cached picture mask decides
 * first, then the geometry of the paper faces, then fixed rectangles and circles; covers asks for
 * the mask and the paper outline in the same order but ignores zones and rules. No state is kept
 * here, yet the same shot can score differently once the picture's mask is in the cache.
 */
#include "app/stage/core/target_scoring_engine.h"

#include <cmath>

#include "app/stage/core/natural_target_size.h"
#include "app/stage/core/target_alpha_mask.h"
#include "app/stage/core/target_geometry.h"

namespace tarvona {

namespace {

// Custom pictures with rules are tested in this box whatever their kind's box.
constexpr Size customRulesBox{320, 240};

// The result is nullptr both for a kind without a picture and for a picture whose mask is not
// cached; callers treat the two alike.
const TargetAlphaMask* cachedMask(TargetKind kind, const std::optional<std::string>& customSource) {
    const auto source = TargetScoringEngine::imageSource(kind, customSource);
    return source ? TargetAlphaMask::cached(*source) : nullptr;
}

// Distances are in fractions of the box, so on a box that is not square the circle is an ellipse
// on the drawn target.
bool within(Point p, Point centre, double radius) { return std::hypot(p.x - centre.x, p.y - centre.y) <= radius; }

// A rectangle given by its left, top, width and height.
Rect sized(double left, double top, double width, double height) { return {left, top, left + width, top + height}; }

// The flags after the name are hit, no-shoot and obstacle, in the order customZoneRule fills them.
ShotScoreResult hit(int points, const char* name) { return {points, name, true, false, false}; }

// The silhouette's fixed zones; nothing off the figure.
std::optional<ShotScoreResult> silhouetteRule(Point p) {
    // This frame also trims the head circle, which would reach up to y = -0.03. Inside it, (0.5,
    // 0.2) is 0.07 from the head's centre and scores 3, while (0.5, 0.3) misses both circles, at
    // 0.2 and 0.17, and scores 2.
    if (!sized(0.18, 0.03, 0.64, 0.80).containsClosed(p)) return std::nullopt;
    if (within(p, {0.5, 0.5}, 0.18)) return hit(5, "CENTRUM");
    if (within(p, {0.5, 0.13}, 0.16)) return hit(3, "GŁOWA");
    return hit(2, "OBRZEŻE");
}

// The kneeling figure's fixed zones; nothing off the figure.
std::optional<ShotScoreResult> kneelingRule(Point p) {
    const bool centre = sized(0.30, 0.27, 0.36, 0.35).containsClosed(p);
    const bool head = within(p, {0.56, 0.18}, 0.11);
    const bool arm = Rect{0.14, 0.12, 0.44, 0.39}.containsClosed(p);
    const bool legs = sized(0.28, 0.54, 0.54, 0.34).containsClosed(p);
    // The zones overlap, so the order of these tests gives the best score: (0.4, 0.3) lies in both
    // the centre and the arm and scores 5.
    if (centre) return hit(5, "CENTRUM");
    if (head) return hit(3, "GŁOWA");
    if (arm || legs) return hit(2, "OBRZEŻE");
    return std::nullopt;
}

ShotScoreResult customZoneRule(const CustomTargetRules& rules, const TargetAlphaMask& mask, Point local) {
    // The mask comes before the zones: a point off the picture's shape misses even where a zone
    // covers it.
    if (!mask.contains(local, customRulesBox)) return ShotScoreResult::miss();
    const auto picturePoint = mask.imagePoint(local, customRulesBox);
    // Zones are stored in picture coordinates. A point that has none there is treated like one
    // outside all zones.
    if (const CustomTargetZone* zone = picturePoint ? rules.zoneAt(*picturePoint) : nullptr) {
        const bool noShoot = zone->role == CustomZoneRole::noShoot;
        const bool obstacle = zone->role == CustomZoneRole::obstacle;
        const std::string name = noShoot ? "NO-SHOOT / " + zone->name
                                 : obstacle ? "PRZESZKODA / " + zone->name
                                            : zone->name;
        // An obstacle zone scores 0 whatever points it stores and is not a hit; a no-shoot zone is
        // a hit with its own points.
        return {obstacle ? 0 : zone->points, name, !obstacle, noShoot, obstacle};
    }
    // Tests whether the value is set, not its size, so outside points of 0 still make a hit.
    if (rules.outsidePoints) return {*rules.outsidePoints, "OBRZEŻE", true, false, false};
    return ShotScoreResult::miss();
}

ShotScoreResult pictureRule(TargetKind kind, const TargetAlphaMask& mask, Point local) {
    // Past this line the point is known to be on the figure, so the fixed zones below only grade
    // it. A silhouette point at (0.1, 0.5) lies outside the zones' frame and still scores 2 here,
    // where fixedRule gives a miss.
    if (!mask.contains(local, naturalTargetSize(kind))) return ShotScoreResult::miss();
    switch (kind) {
        case TargetKind::noShoot:
        case TargetKind::noShootSenior: return hit(-10, "NO-SHOOT");
        case TargetKind::silhouette: return silhouetteRule(local).value_or(hit(2, "OBRZEŻE"));
        case TargetKind::humanKnifeKneeling: return kneelingRule(local).value_or(hit(2, "OBRZEŻE"));
        default: return hit(0, "TRAFIONY");
    }
}

ShotScoreResult fixedRule(TargetKind kind, Point p) {
    switch (kind) {
        case TargetKind::noShoot:
        case TargetKind::noShootSenior:
            return Rect{0.12, 0.02, 0.88, 0.96}.containsClosed(p) ? hit(-10, "NO-SHOOT") : ShotScoreResult::miss();
        case TargetKind::silhouette: return silhouetteRule(p).value_or(ShotScoreResult::miss());
        case TargetKind::humanKnifeKneeling: return kneelingRule(p).value_or(ShotScoreResult::miss());
        // The point is not looked at: whether it lies on the target is for covers to tell.
        case TargetKind::obstacle: return {0, "PRZESZKODA", false, false, true};
        case TargetKind::boarCutout:
        case TargetKind::boarPseudo3d:
        case TargetKind::boarWalkSprite: {
            // Body, head circle and legs, joined. The walking sprite has no picture in imageSource
            // and so is always judged here, the other two boars only while their mask is not
            // cached.
            const bool onBoar = Rect{0.08, 0.22, 0.86, 0.74}.containsClosed(p) || within(p, {0.82, 0.43}, 0.17) ||
                                Rect{0.18, 0.6, 0.8, 0.87}.containsClosed(p);
            return onBoar ? hit(0, "TRAFIONY") : ShotScoreResult::miss();
        }
        default:  // photoZone, vehicleSide, vehicleFront, customImage without rules
            return Rect{0, 0, 1, 1}.containsClosed(p) ? hit(5, "FOTO") : ShotScoreResult::miss();
    }
}

}  // namespace

ShotScoreResult TargetScoringEngine::score(TargetKind kind, Point local,
                                           const std::optional<CustomTargetRules>& customRules,
                                           const std::optional<std::string>& imageSource, double gongInches) {
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return ShotScoreResult::miss();
    const TargetAlphaMask* mask = cachedMask(kind, imageSource);
    // Must come before the general mask test, where pictureRule would turn each zone into a plain
    // hit of 0 points. Without a mask the rules cannot be placed on the picture, so the shot
    // misses instead of reaching fixedRule and its 5 points.
    if (kind == TargetKind::customImage && customRules) {
        return mask ? customZoneRule(*customRules, *mask, local) : ShotScoreResult::miss();
    }
    if (mask) return pictureRule(kind, *mask, local);
    if (const auto style = paperStyle(kind)) {
        const auto zone = TargetGeometry(*style, gongInches).score(local);
        return {zone.points, zone.name, zone.hit, false, false};
    }
    return fixedRule(kind, local);
}

bool TargetScoringEngine::covers(TargetKind kind, Point local, const std::optional<std::string>& imageSource,
                                 double gongInches) {
    if (const TargetAlphaMask* mask = cachedMask(kind, imageSource)) {
        return mask->contains(local, naturalTargetSize(kind));
    }
    if (const auto style = paperStyle(kind)) {
        const TargetGeometry geometry(*style, gongInches);
        // The outline and the point must come from the same geometry, as point() takes the local
        // fractions into the outline's units.
        return TargetGeometry::contains(geometry.outline(), geometry.point(local));
    }
    // The left and top borders belong to the target, the right and bottom ones do not; a NaN
    // coordinate fails the comparisons and is not covered.
    return local.x >= 0 && local.x < 1 && local.y >= 0 && local.y < 1;
}

std::optional<std::string> TargetScoringEngine::imageSource(TargetKind kind,
                                                            const std::optional<std::string>& customSource) {
    // The returned path is what the mask is looked up by, so a mask has to be loaded under exactly
    // this text. Kinds that fall to the default never use a mask.
    switch (kind) {
        case TargetKind::noShoot: return "assets/images/targets/no-shoot-civilian.png";
        case TargetKind::silhouette: return "assets/images/targets/human-threat.png";
        case TargetKind::humanKnifeKneeling: return "assets/images/targets/human-knife-kneeling.png";
        case TargetKind::noShootSenior: return "assets/images/targets/no-shoot-senior.png";
        case TargetKind::boarCutout: return "assets/images/animals/boar-cutout.png";
        case TargetKind::boarPseudo3d: return "assets/images/animals/boar-pseudo3d.png";
        case TargetKind::vehicleSide: return "assets/images/targets/car-side.png";
        case TargetKind::vehicleFront: return "assets/images/targets/car-front.png";
        case TargetKind::customImage: return customSource;
        default: return std::nullopt;
    }
}

// Giving a kind a style here moves it from fixedRule to TargetGeometry in score, and from the
// plain box to the paper outline in covers.
std::optional<PaperTargetStyle> TargetScoringEngine::paperStyle(TargetKind kind) {
    switch (kind) {
        case TargetKind::ipsc: return PaperTargetStyle::ipsc;
        case TargetKind::idpa: return PaperTargetStyle::idpa;
        case TargetKind::precisionRings: return PaperTargetStyle::precision;
        case TargetKind::ts2: return PaperTargetStyle::ts2;
        case TargetKind::ts9Francuz: return PaperTargetStyle::ts9;
        case TargetKind::steel: return PaperTargetStyle::gong;
        case TargetKind::steelPlate: return PaperTargetStyle::plate;
        default: return std::nullopt;
    }
}

}  // namespace tarvona
