#pragma once

#include <QString>

#include "app/scene/core/arena_shot.h"

class QWidget;

namespace tarvona {

class ReactiveSceneController;

// The texts of the scene screen that follow the model and the start sequence,
// each already in the language of context. Main thread only.

// The start sequence is speaking, waiting or about to beep.
bool startSequenceArming(const ReactiveSceneController& controller);

// The status block's first line and whether it is the finished run's (large, teal).
struct SceneStatusHeadline {
    QString text;
    bool finished = false;
};
SceneStatusHeadline sceneStatusHeadline(const QWidget* context, const ReactiveSceneController& controller);
// The status block's second line.
QString sceneStatusDetail(const QWidget* context, const ReactiveSceneController& controller);

// The start line of the narrow controls bar: the start phase's word while
// arming, else "GOTOWY DO STARTU"; empty when neither arming nor awaiting the signal.
QString sceneStartLine(const QWidget* context, const ReactiveSceneController& controller);

// The START button's label: "PONÓW START" while arming, "START SERII" in a
// demonstration or before the signal, else "NOWA SERIA" (Polish).
QString startButtonLabel(const ReactiveSceneController& controller);

// The round label of the controls bar ("RUNDA 2/3"), empty in a demonstration
// or with one round.
QString sceneRoundLabel(const QWidget* context, const ReactiveSceneController& controller);

// A shot card of the ribbon at the place context: "#" + number; the result word
// ("NO-SHOOT −10", "MISS" or "CEL " + target, "CEL" in the language in force) and
// whether it is a miss; the time line.
struct ShotCardTexts {
    QString number;
    QString result;
    bool miss = false;
    QString timing;
};
ShotCardTexts shotCardTexts(const QWidget* context, const ArenaShot& shot);

// Seconds with two decimals, and the dash of a missing value.
QString twoDecimals(double value);
inline constexpr const char* missingValue = "—";

}  // namespace tarvona
