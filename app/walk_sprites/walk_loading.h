#pragma once

// What every loader of the walk scenes shares: the decode of a set of pictures
// on the file queue, the straight RGBA bytes of a picture, the atlas of a walk
// sheet, and one shared load per key for the whole process.

#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/walk_sprites/city_atlas.h"
#include "engine/file_tasks.h"

namespace tarvona {

// A finished load: what it made, or the Polish text of why it failed.
template <typename T>
using WalkLoaded = std::variant<std::shared_ptr<const T>, std::string>;

// A load that failed, with the Polish text the screen shows.
class WalkLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The pictures one load decodes, each source once, at full size. Lives inside
// one load on the file queue: whatever it holds is released with it when the
// load fails part way.
class WalkPictureSet {
public:
    // The picture of an "assets/…" source, decoded on the first ask; throws
    // WalkLoadError "Nie udało się wczytać obrazu <source>" when it cannot be read.
    const QImage& picture(const std::string& source);
    // The atlas of the walk sheet at source, failing the same way.
    std::shared_ptr<const CityAtlas> atlas(const std::string& source);

private:
    std::map<std::string, QImage> _pictures;
};

// The picture's pixels as straight (not premultiplied) RGBA, 4 bytes a pixel,
// rows from the top, no padding. Thread safe.
std::vector<std::uint8_t> straightRgbaBytes(const QImage& picture);

// The atlas of a walk sheet, its mask built from the sheet's own pixels; its
// registration is left to its first use. Thread safe.
std::shared_ptr<const CityAtlas> walkAtlas(const QImage& sheet);

// Runs build on the file queue and hands its result, or the text of the
// WalkLoadError (or other failure) it threw, to done on the main thread. The
// load finishes even when every caller has gone. Main thread only.
template <typename T>
void runWalkLoad(std::function<std::shared_ptr<const T>()> build, std::function<void(WalkLoaded<T>)> done);

// One pending or finished load per key for the whole process, shared by every
// caller of that key; a load that fails is dropped, so the next caller starts
// it afresh. Main thread only.
template <typename T>
class SharedLoad {
public:
    using Done = std::function<void(const WalkLoaded<T>&)>;
    using Start = std::function<void(std::function<void(WalkLoaded<T>)>)>;

    // Gives done the key's load: at once when it has finished, else when it
    // does, starting it with start when none is pending. done is skipped when
    // context is given and has been destroyed by then.
    static void request(const std::string& key, const Start& start, QObject* context, Done done) {
        Waiting waiting{QPointer<QObject>(context), context != nullptr, std::move(done)};
        auto& loads = table();
        if (const auto found = loads.find(key); found != loads.end()) {
            if (found->second.value) {
                waiting.answer(found->second.value);
            } else {
                found->second.waiting.push_back(std::move(waiting));
            }
            return;
        }
        loads[key].waiting.push_back(std::move(waiting));
        start([key](WalkLoaded<T> result) { finish(key, result); });
    }

private:
    struct Waiting {
        QPointer<QObject> context;
        bool guarded;
        Done done;
        void answer(const WalkLoaded<T>& result) const {
            if (done && (!guarded || context)) done(result);
        }
    };
    struct Entry {
        std::shared_ptr<const T> value;
        std::vector<Waiting> waiting;
    };

    static std::map<std::string, Entry>& table() {
        static std::map<std::string, Entry> loads;
        return loads;
    }

    static void finish(const std::string& key, const WalkLoaded<T>& result) {
        auto& loads = table();
        const auto found = loads.find(key);
        if (found == loads.end()) return;
        const std::vector<Waiting> waiting = std::move(found->second.waiting);
        if (const auto* value = std::get_if<std::shared_ptr<const T>>(&result)) {
            found->second.value = *value;
        } else {
            loads.erase(found);
        }
        for (const Waiting& one : waiting) one.answer(result);
    }
};

template <typename T>
void runWalkLoad(std::function<std::shared_ptr<const T>()> build, std::function<void(WalkLoaded<T>)> done) {
    runFileTask<WalkLoaded<T>>(
        QCoreApplication::instance(), [build = std::move(build)] { return WalkLoaded<T>(build()); }, std::move(done));
}

}  // namespace tarvona
