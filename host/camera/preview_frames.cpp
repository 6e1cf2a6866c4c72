/*
 * Hands the newest picture from the capture side to the views under one mutex.
 */
#include "host/camera/preview_frames.h"

namespace tarvona::host {

void PreviewFrames::publish(const std::uint8_t* bgra, int width, int height, int stride) {
    if (!bgra || width <= 0 || height <= 0 || stride < 4 * width) return;
    // Little-endian 0xAARRGGBB words are B, G, R, A in memory.
    QImage copy = QImage(bgra, width, height, stride, QImage::Format_RGB32).copy();
    std::lock_guard lock(_mutex);
    // The old picture leaves through copy, which is destroyed after the lock is released.
    _picture.swap(copy);
    ++_number;
}

void PreviewFrames::clear() {
    QImage released;
    std::lock_guard lock(_mutex);
    _picture.swap(released);
    // Clearing counts as a change too, so views comparing numbers notice it.
    ++_number;
}

std::pair<QImage, std::uint64_t> PreviewFrames::newest() const {
    std::lock_guard lock(_mutex);
    return {_picture, _number};
}

}  // namespace tarvona::host
