/*
 * Loads the timer settings and the target zoom through their stores and reports a failed load as
 * status text. Both callbacks change the home only while it exists and is mounted, but signal
 * their completion in any case.
 */
#include <QPointer>

#include "app/main/trainer_home.h"
#include "app/training/target_zoom.h"
#include "app/training/timer_settings.h"

namespace tarvona {

void TrainerHome::_loadTrainingSettings(bool applySceneRounds, std::function<void()> done) {
    QPointer<TrainerHome> self(this);
    timerStore().load([self, applySceneRounds, done = std::move(done)](TimerSettingsStore::LoadResult result) {
        if (self && self->_mounted) {
            if (result.settings) {
                self->_timerSettings = std::move(*result.settings);
                if (applySceneRounds) {
                    // Unlike roundsFor, a scene without an entry keeps the rounds the stage set.
                    const std::string key = self->_zoomSceneKey();
                    // Runs after the new settings are in place, because it looks the scene up in
                    // the list just loaded.
                    for (const auto& [scene, rounds] : self->_timerSettings.sceneRounds) {
                        if (scene == key) self->_roundCount = rounds;
                    }
                }
            } else {
                self->_statusText = QString::fromUtf8(timerSettingsFailureText);
            }
            Q_EMIT self->changed();
        }
        // Outside the check above, so the caller hears back even if the load failed or the home is
        // gone.
        if (done) done();
    });
}

void TrainerHome::_loadTargetZoom() {
    auto loaded = std::make_shared<PendingCompletion>();
    // The callback holds its own reference to this completion, so it can complete it after the
    // home has gone or a later load has replaced the member.
    _zoomLoaded = loaded;
    QPointer<TrainerHome> self(this);
    zoomStore().load([self, loaded](WriteOutcome outcome) {
        if (self && self->_mounted) {
            if (!outcome) self->_statusText = QString::fromUtf8(targetZoomFailureText);
            Q_EMIT self->changed();
        }
        loaded->complete();
    });
}

}  // namespace tarvona
