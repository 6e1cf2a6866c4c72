#pragma once

#include <QImage>
#include <QSizeF>
#include <utility>

#include "app/sport_scenes/core/sport_kind.h"
#include "app/sport_scenes/sport_targets_painter.h"

class QPainter;

namespace tarvona {

// The backdrop of a sport scene: its photo covering the scene, darkened a
// little towards the top and the bottom. Draws nothing without a photo.
class SportEnvironmentPainter {
public:
    explicit SportEnvironmentPainter(QImage photo) : _photo(std::move(photo)) {}
    // The kind's photo once it has been loaded; none before.
    explicit SportEnvironmentPainter(SportKind kind);

    void paint(QPainter& canvas, QSizeF size) const;
    const QImage& image() const { return _photo; }

private:
    QImage _photo;
};

// The targets over a sport kind's catalogue card: a fresh still picture of the
// kind at each paint. Sporting clays show two seconds of their default programme;
// the other kinds stand as at the start of a run in static mode.
class CatalogTargets {
public:
    explicit CatalogTargets(SportKind kind) : _kind(kind) {}
    void paint(QPainter& canvas, QSizeF size) const;

private:
    SportKind _kind;
};

}  // namespace tarvona
