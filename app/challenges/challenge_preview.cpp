/*
 * Hands the shared covered picture view the kind's picture path and a closure that paints that
 * kind's still targets over it.
 */
#include "app/challenges/challenge_preview.h"

#include "app/challenges/challenge_painter.h"

namespace tarvona {

ChallengePreview::ChallengePreview(ChallengeKind kind, QWidget* parent)
    : CoveredPictureView(
          ChallengeInfo::of(kind).asset,
          {[targets = ChallengeCatalogTargets(kind)](QPainter& canvas, QSizeF size) { targets.paint(canvas, size); }},
          parent),
      _kind(kind) {}

}  // namespace tarvona
