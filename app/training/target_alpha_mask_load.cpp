#include <QImage>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <exception>
#include <memory>

#include "app/stage/core/target_alpha_mask.h"
#include "app/training/target_picture_cache.h"
#include "engine/main_thread.h"

namespace tarvona {

namespace {

// Thread safe: the alpha of a decoded picture as a mask.
std::optional<TargetAlphaMask> maskOf(const QImage& picture) {
    try {
        const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
        // Rows of 4-byte pixels carry no padding, so the pixels lie in one run.
        return TargetAlphaMask::fromRgba(rgba.width(), rgba.height(), rgba.constBits(),
                                         static_cast<std::size_t>(rgba.sizeInBytes()));
    } catch (const std::exception&) {  // memory for a large picture ran out
        return std::nullopt;
    }
}

}  // namespace

void TargetAlphaMask::load(const std::string& source, QObject* context, LoadDone done) {
    if (cached(source)) {
        done(std::nullopt);
        return;
    }
    // The picture is decoded once for the view and the mask; the mask is taken from
    // it on a worker as well.
    TargetPictureCache::instance().request(source, context, [source, context = QPointer<QObject>(context),
                                                             done = std::move(done)](const QImage& picture) mutable {
        if (picture.isNull()) {
            done(std::string(unreadableMessage));
            return;
        }
        QThreadPool::globalInstance()->start([source, picture, context, done = std::move(done)]() mutable {
            auto mask = std::make_shared<std::optional<TargetAlphaMask>>(maskOf(picture));
            postToMainThread([source, mask, context, done = std::move(done)] {
                if (!context) return;
                if (!*mask) {
                    done(std::string(unreadableMessage));
                    return;
                }
                store(source, std::move(**mask));
                done(std::nullopt);
            });
        });
    });
}

}  // namespace tarvona
