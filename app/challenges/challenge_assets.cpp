/*
 * Loads a challenge's backdrop through one KeptAssetPicture per kind, created on the first request
 * and reused by later ones.
 */
#include "app/challenges/challenge_assets.h"

#include <map>

#include "app/training/kept_asset_picture.h"

namespace tarvona {

void ChallengeAssets::load(ChallengeKind kind, std::function<void(const QImage&)> done, QObject* context) {
    static std::map<ChallengeKind, KeptAssetPicture> backdrops;
    backdrops.try_emplace(kind, ChallengeInfo::of(kind).asset).first->second.load(std::move(done), context);
}

}  // namespace tarvona
