#include "app/challenges/challenge_assets.h"

#include "app/training/kept_asset_pictures.h"

namespace tarvona {

void ChallengeAssets::load(ChallengeKind kind, std::function<void(const QImage&)> done, QObject* context) {
    loadKeptAssetPicture(ChallengeInfo::of(kind).asset, std::move(done), context);
}

}  // namespace tarvona
