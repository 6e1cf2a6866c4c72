#include "app/clay_range/clay_assets.h"

#include <QObject>
#include <QPointer>

#include "app/training/target_picture.h"

namespace tarvona {

namespace {

QImage& meadowSlot() {
    static QImage kept;
    return kept;
}

QImage& launcherSlot() {
    static QImage kept;
    return kept;
}

// Answers from the slot when it holds the picture; else decodes it through the
// shared asset pictures and keeps a success in the slot, also when the caller
// has gone meanwhile.
void loadInto(QImage& slot, const char* source, ClayAssets::Done done, QObject* context) {
    const QPointer<QObject> caller(context);
    const bool guarded = context != nullptr;
    auto answer = [caller, guarded, done = std::move(done)](const QImage& picture) {
        if (done && (!guarded || caller)) done(picture);
    };
    if (!slot.isNull()) {
        answer(slot);
        return;
    }
    loadAssetPicture(source, [&slot, answer](const QImage& picture) {
        if (!picture.isNull()) slot = picture;
        answer(picture);
    });
}

}  // namespace

void ClayAssets::load(Done done, QObject* context) {
    loadInto(meadowSlot(), clayMeadowPicture, std::move(done), context);
}

void ClayAssets::loadLauncher(Done done, QObject* context) {
    loadInto(launcherSlot(), clayLauncherPicture, std::move(done), context);
}

QImage ClayAssets::launcherImage() { return launcherSlot(); }

}  // namespace tarvona
