/*
 * Shows one background picture cropped to fill the widget, moving between the states loading,
 * shown and missing. load() asks for the picture and loaded() takes the answer, at once or later,
 * and settles the state. paintEvent() draws by that state, and is also where a failed file is
 * looked at again, by comparing fileState() with the snapshot kept at the failure.
 */
#include "app/main/stage_background_image.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "app/l10n/tr_text.h"
#include "app/training/target_picture.h"
#include "app/training/target_picture_cache.h"
#include "engine/asset_path.h"

namespace tarvona {

namespace {

const QColor emptyFill(0x10, 0x15, 0x19);

}  // namespace

StageBackgroundImage::StageBackgroundImage(StageBackground background, QWidget* parent)
    : QWidget(parent), _background(std::move(background)), _missingText(new TrText(QStringLiteral("Brak pliku tła"), this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    _missingText->setAlignment(Qt::AlignHCenter);
    _missingText->setTextColor(QColor(0xC9, 0xC4, 0xBA));
    _missingText->hide();
    load();
}

// Errors become values instead of exceptions: no file gives {false, 0, 0}, a directory has size 0,
// and an unreadable time or size counts as 0.
StageBackgroundImage::FileState StageBackgroundImage::fileState() const {
    const std::filesystem::path path = assetPath(_background.source);
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return {false, 0, 0};
    const auto modified = std::filesystem::last_write_time(path, error);
    const std::int64_t stamp = error ? 0 : std::int64_t(modified.time_since_epoch().count());
    const std::uintmax_t bytes = std::filesystem::is_regular_file(status) ? std::filesystem::file_size(path, error) : 0;
    return {true, stamp, error ? 0 : bytes};
}

void StageBackgroundImage::load() {
    _state = State::loading;
    _failedFile.reset();
    if (_background.isAsset) {
        loaded(assetPicture(_background.source));
        return;
    }
    // The answer may come at once (cached) or after a decode on a worker.
    TargetPictureCache::instance().request(_background.source, this, [this](const QImage& picture) { loaded(picture); });
}

void StageBackgroundImage::loaded(const QImage& picture) {
    _picture = picture;
    // paintEvent() compares only size and ratio, so a copy of the earlier picture would stay in
    // use if kept.
    _covered = {};
    if (picture.isNull()) {
        _state = State::missing;
        _failedFile = fileState();
        placeMissingText();
        _missingText->show();
    } else {
        _state = State::shown;
        _missingText->hide();
    }
    update();
}

void StageBackgroundImage::placeMissingText() {
    QFont font = _missingText->font();
    // 7 % of the height within 10..30 px: 250 gives 17, 100 gives 10. Set before heightForWidth(),
    // which depends on the font.
    font.setPixelSize(std::clamp(int(height() * 0.07), 10, 30));
    _missingText->setFont(font);
    const int width = std::max(1, this->width() - 8);
    const int height = std::min(this->height(), _missingText->heightForWidth(width));
    _missingText->setGeometry(4, (this->height() - height) / 2, width, height);
}

void StageBackgroundImage::resizeEvent(QResizeEvent*) { placeMissingText(); }

void StageBackgroundImage::paintEvent(QPaintEvent* event) {
    // Done before the painter opens: a picture that comes at once changes the state here and is
    // drawn in this same pass.
    if (_state == State::missing && _failedFile != fileState()) load();
    QPainter painter(this);
    if (_state != State::shown) {
        painter.fillRect(event->rect(), emptyFill);
        return;
    }
    const double ratio = painter.device()->devicePixelRatioF();
    // Rounded up so that a part pixel at the edge is covered: 101 wide at ratio 1.5 is 151.5,
    // taken as 152.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (pixels.isEmpty()) return;
    if (_covered.size() != pixels || _covered.devicePixelRatio() != ratio) {
        _covered = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        _covered.fill(emptyFill);
        {
            // Drawn in device pixels while the image's ratio is still 1; the inner block ends this
            // painter before the ratio is set.
            QPainter scaling(&_covered);
            drawPictureSmooth(scaling, _picture, coveredPictureRect(_picture.size(), QRectF(QPointF(), QSizeF(pixels))));
        }
        _covered.setDevicePixelRatio(ratio);
        ++_scalings;
    }
    painter.drawImage(QPointF(0, 0), _faceFilter ? _faceFilter->filtered(_covered) : _covered);
}

void StageBackgroundImage::setFaceFilter(std::shared_ptr<ProjectionFaceFilter> filter) {
    _faceFilter = std::move(filter);
    update();
}

}  // namespace tarvona
