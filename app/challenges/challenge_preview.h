#pragma once

#include "app/challenges/core/challenge_settings.h"
#include "app/training/covered_picture_view.h"

namespace tarvona {

// The picture of a challenge's catalogue card: the kind's backdrop covering the
// card with the kind's still targets (ChallengeCatalogTargets) over it. Main
// thread only.
class ChallengePreview : public CoveredPictureView {
    Q_OBJECT
public:
    explicit ChallengePreview(ChallengeKind kind, QWidget* parent = nullptr);

    ChallengeKind kind() const { return _kind; }

private:
    ChallengeKind _kind;
};

}  // namespace tarvona
