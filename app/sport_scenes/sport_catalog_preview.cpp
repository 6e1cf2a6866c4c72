/*
 * Gives the base class the kind's photo and one overlay painter, whose targets are built once and
 * kept in the lambda.
 */
#include "app/sport_scenes/sport_catalog_preview.h"

#include "app/sport_scenes/sport_painter.h"

namespace tarvona {

SportCatalogPreview::SportCatalogPreview(SportKind kind, QWidget* parent)
    : CoveredPictureView(SportInfo::of(kind).asset,
                         {[targets = CatalogTargets(kind)](QPainter& canvas, QSizeF size) { targets.paint(canvas, size); }},
                         parent),
      _kind(kind) {}

}  // namespace tarvona
