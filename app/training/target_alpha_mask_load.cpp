#include <QImage>
#include <QThreadPool>
#include <exception>
#include <memory>

#include "app/training/core/target_alpha_mask.h"
#include "app/training/target_picture.h"
#include "engine/main_thread.h"

namespace tarvona {

namespace {

// Thread safe: reads and decodes the picture of source into a mask.
std::optional<TargetAlphaMask> decodeMask(const std::string& source) {
    try {
        const QImage picture = readTargetPicture(source);
        if (picture.isNull()) return std::nullopt;
        const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
        // Rows of 4-byte pixels carry no padding, so the pixels lie in one run.
        return TargetAlphaMask::fromRgba(rgba.width(), rgba.height(), rgba.constBits(),
                                         static_cast<std::size_t>(rgba.sizeInBytes()));
    } catch (const std::exception&) {  // memory for a large picture ran out
        return std::nullopt;
    }
}

}  // namespace

void TargetAlphaMask::load(const std::string& source, LoadDone done) {
    if (cached(source)) {
        done(std::nullopt);
        return;
    }
    QThreadPool::globalInstance()->start([source, done = std::move(done)]() mutable {
        auto mask = std::make_shared<std::optional<TargetAlphaMask>>(decodeMask(source));
        postToMainThread([source, mask, done = std::move(done)] {
            if (!*mask) {
                done(std::string(unreadableMessage));
                return;
            }
            store(source, std::move(**mask));
            done(std::nullopt);
        });
    });
}

}  // namespace tarvona
