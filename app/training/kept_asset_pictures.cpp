/*
 * Keeps decoded pictures in one map for the whole process, keyed by source, and asks the shared
 * decode only for a source not yet in it.
 */
#include "app/training/kept_asset_pictures.h"

#include <QObject>
#include <QPointer>
#include <map>

#include "app/training/target_picture.h"

namespace tarvona {

namespace {

std::map<std::string, QImage>& keptPictures() {
    static std::map<std::string, QImage> kept;
    return kept;
}

}  // namespace

void loadKeptAssetPicture(const std::string& source, std::function<void(const QImage&)> done, QObject* context) {
    const QPointer<QObject> caller(context);
    // Tells a call without context, which is always answered, from one whose context has been
    // destroyed.
    const bool guarded = context != nullptr;
    auto answer = [caller, guarded, done = std::move(done)](const QImage& picture) {
        if (done && (!guarded || caller)) done(picture);
    };
    if (const auto found = keptPictures().find(source); found != keptPictures().end()) {
        answer(found->second);
        return;
    }
    // Kept also when the caller has gone meanwhile.
    loadAssetPicture(source, [source, answer](const QImage& picture) {
        // Two loads of one source may overlap; the later success then replaces the earlier.
        if (!picture.isNull()) keptPictures().insert_or_assign(source, picture);
        answer(picture);
    });
}

}  // namespace tarvona
