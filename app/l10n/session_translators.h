#pragma once

#include <QString>

#include "app/l10n/core/arena_session_fields.h"
#include "app/l10n/core/reactive_scene_fields.h"

class QWidget;

namespace tarvona {

// Texts of scene definitions and stored sessions, kept in Polish, rendered in the
// language of the nearest localisation scope. Main thread only.

// The hint box of the scene shell: under English the scene's own hint (by its
// storage key), else its help through the table; under Polish the help itself.
QString displayedReactiveHint(const QWidget* context, const l10n::ReactiveSceneFields& definition);
// The full guide: the guide prefix, the hint and the guide suffix run together;
// outside every scope the Polish prefix, the help and the Polish suffix.
QString displayedReactiveGuide(const QWidget* context, const l10n::ReactiveSceneFields& definition);

// The result line of a session; under Polish its own Polish summary.
QString displayedArenaSummary(const QWidget* context, const l10n::ArenaSessionFields& session);
// The mode line of a session; under Polish its mode label.
QString displayedArenaMode(const QWidget* context, const l10n::ArenaSessionFields& session);
// The source of the session's shots through the table.
QString displayedArenaSource(const QWidget* context, const l10n::ArenaSessionFields& session);

}  // namespace tarvona
