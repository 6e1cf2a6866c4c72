#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>
#include <filesystem>
#include <exception>
#include <memory>

#include "app/training/core/target_alpha_mask.h"
#include "engine/asset_path.h"
#include "engine/main_thread.h"

namespace tarvona {

namespace {

// The largest picture the system imports; larger ones are refused by their header.
constexpr qint64 maximumPixels = 24'000'000;

// Thread safe: reads and decodes the picture of source into a mask.
std::optional<TargetAlphaMask> decodePicture(const std::string& source) {
    const std::filesystem::path path = assetPath(source);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;

    QImageReader reader(QFile::decodeName(QByteArray::fromStdString(path.native())));
    const QSize header = reader.size();
    if (!header.isValid() || qint64(header.width()) * header.height() > maximumPixels) return std::nullopt;

    const QImage picture = reader.read();
    if (picture.isNull() || qint64(picture.width()) * picture.height() > maximumPixels) return std::nullopt;
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    // Rows of 4-byte pixels carry no padding, so the pixels lie in one run.
    return TargetAlphaMask::fromRgba(rgba.width(), rgba.height(), rgba.constBits(),
                                     static_cast<std::size_t>(rgba.sizeInBytes()));
}

std::optional<TargetAlphaMask> decodeMask(const std::string& source) {
    try {
        return decodePicture(source);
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
