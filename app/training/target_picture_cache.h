#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tarvona {

// Decoded target pictures, shared by the target views and the hit masks of the
// whole process. A picture is decoded once, reduced to the largest size at which
// any screen can show it, and kept under its file's path, modification time and
// size, so that a changed file is decoded again. The cache holds at most
// byteLimit bytes of pictures and drops the least recently used first. A picture
// that cannot be read is not kept: the next request tries again. Main thread only.
class TargetPictureCache {
public:
    static constexpr qint64 byteLimit = qint64(192) << 20;

    static TargetPictureCache& instance();

    // The picture of source ("assets/…" or a file path) as the file is now, when
    // it is cached; else a null picture.
    QImage cached(const std::string& source);

    using Done = std::function<void(const QImage& picture)>;
    // Calls done with the picture of source, or a null picture when it cannot be
    // read: at once when it is cached, else on a later turn of the event loop
    // after a decode on a worker thread, which requests of the same file share.
    // done is not called once context has been destroyed.
    void request(const std::string& source, QObject* context, Done done);

    // The picture of source, decoded on the calling thread when it is not cached:
    // for the application's own small pictures, which every view needs at once.
    QImage readNow(const std::string& source);

    // Keeps a picture of source decoded elsewhere, under the file as it is now;
    // nothing when the file's metadata cannot be read or the picture is null.
    void keep(const std::string& source, const QImage& picture);

    // How many decodes have been started since the process began.
    std::uint64_t decodesStarted() const { return _decodesStarted; }
    qint64 bytes() const { return _bytes; }
    // Forgets every kept picture; decodes under way still complete their requests.
    void clear();

private:
    // The resolved path, the modification time in nanoseconds and the size in bytes.
    using Key = std::tuple<std::string, std::int64_t, std::uintmax_t>;
    struct Entry {
        QImage picture;
        std::uint64_t lastUse = 0;
    };
    struct Waiter {
        QPointer<QObject> context;
        Done done;
    };

    TargetPictureCache() = default;
    static std::pair<bool, Key> keyOf(const std::string& source);
    const QImage* find(const Key& key);
    void keep(const Key& key, const QImage& picture);
    void finish(const Key& key, const QImage& picture);

    std::map<Key, Entry> _entries;
    std::map<Key, std::vector<Waiter>> _pending;
    qint64 _bytes = 0;
    std::uint64_t _uses = 0;
    std::uint64_t _decodesStarted = 0;
};

// The largest size in device pixels at which a picture can appear: the largest
// screen's. Main thread only.
QSize largestShownPictureSize();

}  // namespace tarvona
