#include "app/sport_scenes/sport_assets.h"

#include <QPointer>

#include "app/training/target_picture.h"

namespace tarvona {

SportAssets& SportAssets::shared() {
    static SportAssets assets([](SportKind kind) { return SportInfo::of(kind).asset; });
    return assets;
}

void SportAssets::load(SportKind kind, Done done, QObject* context) {
    const QPointer<QObject> caller(context);
    const bool guarded = context != nullptr;
    Done answer = [caller, guarded, done = std::move(done)](const QImage& picture) {
        if (done && (!guarded || caller)) done(picture);
    };
    const auto found = _cache.find(kind);
    if (found != _cache.end()) {
        if (found->second.picture.isNull()) {
            found->second.waiting.push_back(std::move(answer));
        } else {
            answer(found->second.picture);
        }
        return;
    }
    _cache[kind].waiting.push_back(std::move(answer));
    _decode(kind, _source(kind));
}

bool SportAssets::kept(SportKind kind) const {
    const auto found = _cache.find(kind);
    return found != _cache.end() && !found->second.picture.isNull();
}

// The shared cache reads the bytes, decodes the first frame and lets the decoder
// go whatever the outcome; its answer always comes on a later turn of the event
// loop or at once from its own cache, never while _cache is being changed.
void SportAssets::_decode(SportKind kind, const std::string& source) {
    loadAssetPicture(source, [this, kind](const QImage& picture) {
        std::vector<Done> waiting = std::move(_cache[kind].waiting);
        if (picture.isNull()) {
            _cache.erase(kind);
        } else {
            _cache[kind].picture = picture;
        }
        for (const Done& answer : waiting) answer(picture);
    }, &_guard);
}

}  // namespace tarvona
