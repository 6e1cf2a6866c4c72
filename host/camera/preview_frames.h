#pragma once

#include <QImage>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

namespace tarvona::host {

// The newest camera picture for the preview views. The capture side publishes
// a picture only while a preview shows them; the views read the newest on a
// timer of their own.
class PreviewFrames {
public:
    // Main thread: a preview view appeared or went away.
    void addViewer() { ++_viewers; }
    void removeViewer() { --_viewers; }
    // Thread safe, non-blocking: whether a preview shows the pictures.
    bool wanted() const { return _viewers.load() > 0; }

    // Thread safe: copies a 32-bit BGRA picture in as the newest. The copy is
    // made outside the lock.
    void publish(const std::uint8_t* bgra, int width, int height, int stride);
    // Thread safe: forgets the picture (the camera stopped); previews turn black.
    void clear();
    // Thread safe: the newest picture and its number; a null picture and 0 before any.
    std::pair<QImage, std::uint64_t> newest() const;

private:
    std::atomic<int> _viewers{0};
    mutable std::mutex _mutex;
    QImage _picture;
    std::uint64_t _number = 0;
};

}  // namespace tarvona::host
