#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/sport_scenes/core/sport_kind.h"

namespace tarvona {

// The sport scenes' photos, one per kind, decoded once for the whole process
// through the shared picture cache and kept here for the process's life. Loads
// of a kind that come while its decode runs wait for that decode. A failure
// keeps nothing: every waiting caller gets a null picture and the next load
// reads the file again. Main thread only.
class SportAssets {
public:
    // done gets the picture, or a null picture when it cannot be read; at once
    // when it is kept already. done is not called once context has been destroyed.
    using Done = std::function<void(const QImage& picture)>;
    // Where a kind's photo is read from.
    using Source = std::function<std::string(SportKind kind)>;

    // The loader of every screen: the kind's picture, SportInfo::asset.
    static SportAssets& shared();

    // A loader of its own over other sources (the tests' files).
    explicit SportAssets(Source source) : _source(std::move(source)) {}
    SportAssets(const SportAssets&) = delete;
    SportAssets& operator=(const SportAssets&) = delete;

    void load(SportKind kind, Done done, QObject* context = nullptr);
    // Whether the kind's photo is kept.
    bool kept(SportKind kind) const;

private:
    struct Entry {
        QImage picture;           // null while the decode runs
        std::vector<Done> waiting;
    };

    void _decode(SportKind kind, const std::string& source);

    Source _source;
    std::map<SportKind, Entry> _cache;
    QObject _guard;  // a decode that ends after this loader has gone answers no one
};

}  // namespace tarvona
