/*
 * Pictures are looked up by a key made from the file's path, modification time and size. On a
 * miss, request parks its callback in _pending and starts a decode on the thread pool; the result
 * is posted back to the main thread, where finish stores it and runs the callbacks. readNow
 * decodes on the calling thread instead. Both maps and the counters are touched on the main thread
 * alone, so they need no lock.
 */
#include "app/training/target_picture_cache.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/training/target_picture.h"
#include "engine/asset_path.h"
#include "engine/main_thread.h"

namespace tarvona {

QSize largestShownPictureSize() {
    QSize largest;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize pixels = screen->size() * screen->devicePixelRatio();
        // Width and height grow separately, so the result can match no single screen: 1920x1080
        // beside 1080x1920 gives 1920x1920. A picture of either orientation then keeps enough
        // pixels.
        largest = largest.expandedTo(pixels);
    }
    // Without a screen (offscreen tools), a 4K television.
    return largest.isEmpty() ? QSize(3840, 2160) : largest;
}

TargetPictureCache& TargetPictureCache::instance() {
    // Never destroyed: decodes may still complete while the process ends.
    static auto* cache = new TargetPictureCache;
    return *cache;
}

std::pair<bool, TargetPictureCache::Key> TargetPictureCache::keyOf(const std::string& source) {
    const std::filesystem::path path = assetPath(source);
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    // The error_code overloads report failure instead of throwing. A file that vanishes between
    // the two calls is caught by the second check.
    if (error) return {false, {}};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return {false, {}};
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    return {true, Key(path.string(), nanoseconds, size)};
}

const QImage* TargetPictureCache::find(const Key& key) {
    const auto found = _entries.find(key);
    if (found == _entries.end()) return nullptr;
    // The growing counter stamps each hit, which ranks the entries for eviction. The returned
    // pointer leads into the map and holds only until that entry is erased.
    found->second.lastUse = ++_uses;
    return &found->second.picture;
}

QImage TargetPictureCache::cached(const std::string& source) {
    const auto [known, key] = keyOf(source);
    if (!known) return {};
    const QImage* picture = find(key);
    return picture ? *picture : QImage();
}

void TargetPictureCache::request(const std::string& source, QObject* context, Done done) {
    const auto [known, key] = keyOf(source);
    if (known) {
        if (const QImage* picture = find(key)) {
            done(*picture);
            return;
        }
    }
    if (!known) {
        // Missing or unreadable metadata: fails like a file that cannot be decoded.
        postToMainThread([context = QPointer<QObject>(context), done = std::move(done)] {
            // A null context counts as a destroyed one, so the callback is skipped.
            if (context) done(QImage());
        });
        return;
    }
    std::vector<Waiter>& waiters = _pending[key];
    waiters.push_back({context, std::move(done)});
    // The list is created by the first waiter, so a size of 1 means that no decode of this key is
    // running yet.
    if (waiters.size() > 1) return;  // a decode of this file is under way
    ++_decodesStarted;
    // The captures are evaluated here, on the main thread, where the screens may be asked for; the
    // worker gets plain copies.
    QThreadPool::globalInstance()->start([key = Key(key), largest = largestShownPictureSize()] {
        auto picture = std::make_shared<QImage>(readTargetPicture(std::get<0>(key), largest));
        postToMainThread([key, picture] { instance().finish(key, *picture); });
    });
}

void TargetPictureCache::finish(const Key& key, const QImage& picture) {
    const auto found = _pending.find(key);
    if (found == _pending.end()) return;
    // The waiters leave the map before any callback runs, so a callback may request the same file
    // again without disturbing this loop. Keeping the picture first lets such a request find it.
    const std::vector<Waiter> waiters = std::move(found->second);
    _pending.erase(found);
    if (!picture.isNull()) keep(key, picture);
    for (const Waiter& waiter : waiters) {
        if (waiter.context) waiter.done(picture);
    }
}

QImage TargetPictureCache::readNow(const std::string& source) {
    const auto [known, key] = keyOf(source);
    if (!known) return {};
    if (const QImage* picture = find(key)) return *picture;
    ++_decodesStarted;
    const QImage picture = readTargetPicture(std::get<0>(key), largestShownPictureSize());
    if (!picture.isNull()) keep(key, picture);
    return picture;
}

void TargetPictureCache::keep(const std::string& source, const QImage& picture) {
    const auto [known, key] = keyOf(source);
    if (known && !picture.isNull()) keep(key, picture);
}

void TargetPictureCache::keep(const Key& key, const QImage& picture) {
    // An older version of the same file is of no further use.
    for (auto entry = _entries.begin(); entry != _entries.end();) {
        if (std::get<0>(entry->first) == std::get<0>(key) && entry->first != key) {
            _bytes -= entry->second.picture.sizeInBytes();
            entry = _entries.erase(entry);
        } else {
            ++entry;
        }
    }
    Entry& entry = _entries[key];
    // A new entry starts with a null picture of 0 bytes, so the full size is added; a replaced
    // picture adds only the difference.
    _bytes += picture.sizeInBytes() - entry.picture.sizeInBytes();
    entry.picture = picture;
    entry.lastUse = ++_uses;
    // The entry just kept has the highest lastUse and is never the oldest while others remain, so
    // one picture above the limit stays alone. At 3840x2160 a picture takes 33,177,600 bytes: six
    // fit, and a seventh drives out the oldest.
    while (_bytes > byteLimit && _entries.size() > 1) {
        const auto oldest = std::min_element(_entries.begin(), _entries.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        _bytes -= oldest->second.picture.sizeInBytes();
        _entries.erase(oldest);
    }
}

void TargetPictureCache::clear() {
    _entries.clear();
    _bytes = 0;
}

}  // namespace tarvona
