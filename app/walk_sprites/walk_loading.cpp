/*
 * Decodes pictures once per set and builds each atlas from the same pixels that are drawn,
 * reporting an unreadable source as WalkLoadError.
 */
#include "app/walk_sprites/walk_loading.h"

#include <stdexcept>

#include "app/training/target_picture.h"

namespace tarvona {

namespace {

WalkLoadError unreadable(const std::string& source) { return WalkLoadError("Nie udało się wczytać obrazu " + source); }

}  // namespace

// The returned reference survives later calls, since std::map does not move its elements on
// insertion.
const QImage& WalkPictureSet::picture(const std::string& source) {
    if (const auto found = _pictures.find(source); found != _pictures.end()) return found->second;
    QImage picture = readTargetPicture(source);
    // Thrown before the insertion, so a failed source is not kept and a later ask reads it again.
    if (picture.isNull()) throw unreadable(source);
    return _pictures.emplace(source, std::move(picture)).first->second;
}

std::shared_ptr<const CityAtlas> WalkPictureSet::atlas(const std::string& source) {
    try {
        return walkAtlas(picture(source));
    } catch (const std::invalid_argument&) {  // pixels that do not match the picture's size
        throw unreadable(source);
    }
}

std::vector<std::uint8_t> straightRgbaBytes(const QImage& picture) {
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    std::vector<std::uint8_t> bytes(std::size_t(rgba.width()) * std::size_t(rgba.height()) * 4);
    const std::size_t row = std::size_t(rgba.width()) * 4;
    // Copies row by row, so the result stays tightly packed whatever the image's line stride.
    for (int y = 0; y < rgba.height(); ++y) std::copy_n(rgba.constScanLine(y), row, bytes.data() + y * row);
    return bytes;
}

std::shared_ptr<const CityAtlas> walkAtlas(const QImage& sheet) {
    return std::make_shared<const CityAtlas>(sheet, PedestrianMask(sheet.width(), sheet.height(), straightRgbaBytes(sheet)));
}

}  // namespace tarvona
