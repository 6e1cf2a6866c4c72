#pragma once

#include <functional>
#include <optional>

#include "app/challenges/core/challenge_settings.h"
#include "app/training/game_settings_dialog.h"

namespace tarvona {

class ChallengeStore;

// Edits and stores the settings of one challenge kind: the time and target size
// of every kind, the field course's travel and tempo, the cascade's release
// delay, the memory sequence's length and light time, and the random order of
// the cascade and the memory. The store must outlive the dialog. Main thread only.
class ChallengeSettingsDialog : public GameSettingsDialog {
    Q_OBJECT
public:
    ChallengeSettingsDialog(ChallengeKind kind, const ChallengeSettings& settings, ChallengeStore& store,
                            QWidget* parent = nullptr);

    // Opens the dialog over context's window; done gets the saved settings or
    // nothing. See openGameSettingsDialog.
    static ChallengeSettingsDialog* open(QWidget* context, ChallengeKind kind, const ChallengeSettings& settings,
                                         ChallengeStore& store, QObject* opener,
                                         std::function<void(std::optional<ChallengeSettings>)> done);

    void save() override;

private:
    ChallengeStore& _store;
};

}  // namespace tarvona
