#pragma once

#include "app/sport_scenes/core/sport_kind.h"
#include "app/training/covered_picture_view.h"

namespace tarvona {

// The picture of a sport kind's catalogue card: the kind's photo covering the
// card with the kind's still targets (CatalogTargets) over it. Main thread only.
class SportCatalogPreview : public CoveredPictureView {
    Q_OBJECT
public:
    explicit SportCatalogPreview(SportKind kind, QWidget* parent = nullptr);

    SportKind kind() const { return _kind; }

private:
    SportKind _kind;
};

}  // namespace tarvona
