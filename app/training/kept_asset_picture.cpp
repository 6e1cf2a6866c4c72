/*
 * Answers from the kept picture when there is one, else asks the shared decode and keeps its
 * success.
 */
#include "app/training/kept_asset_picture.h"

#include <QObject>
#include <QPointer>
#include <utility>

#include "app/training/target_picture.h"

namespace tarvona {

KeptAssetPicture::KeptAssetPicture(std::string source) : _source(std::move(source)) {}

void KeptAssetPicture::load(Done done, QObject* context) {
    const QPointer<QObject> caller(context);
    // A null pointer alone could mean either no context or a destroyed one; only the destroyed one
    // must silence done.
    const bool guarded = context != nullptr;
    auto answer = [caller, guarded, done = std::move(done)](const QImage& picture) {
        if (done && (!guarded || caller)) done(picture);
    };
    if (!_picture->isNull()) {
        answer(*_picture);
        return;
    }
    loadAssetPicture(_source, [kept = _picture, answer](const QImage& picture) {
        if (!picture.isNull()) *kept = picture;
        answer(picture);
    });
}

}  // namespace tarvona
