/*
 * Builds the form from sliders and a switch whose keys are those of ChallengeSettings::toJson, and
 * saves by passing the form's values to the store as ChallengeSettings. Each slider's range
 * matches the one fromJson gives for its key, so a range changed here must be changed there too.
 * Limit and size are shown for every kind; the other controls depend on the kind.
 */
#include "app/challenges/challenge_settings_dialog.h"

#include "app/challenges/challenge_store.h"

namespace tarvona {

namespace {

constexpr int contentWidth = 450;

}  // namespace

// The base gets all eight settings, also those this kind has no control for, since fromJson reads
// every key whatever the kind.
ChallengeSettingsDialog::ChallengeSettingsDialog(ChallengeKind kind, const ChallengeSettings& settings,
                                                 ChallengeStore& store, QWidget* parent)
    : GameSettingsDialog(QString::fromStdString(ChallengeInfo::of(kind).title) + QStringLiteral(" — ustawienia"),
                         contentWidth, settings.toJson(), parent),
      _store(store) {
    setObjectName("ChallengeSettingsDialog");
    const bool field = kind == ChallengeKind::field;
    const bool cascade = kind == ChallengeKind::cascade;
    const bool memory = kind == ChallengeKind::memory;
    // The three numbers fit a minimum, a maximum and a number of steps: (180 - 10) / 34 makes 5 s
    // a step, and for the size below (2 - 0.5) / 15 makes 0.1.
    addSlider("limit", field ? QStringLiteral("Czas na stanowisko (s)") : QStringLiteral("Czas na trafienia (s)"),
              {10, 180, 34}, oneDecimalText, QStringLiteral("challenge-limit"));
    addSlider("size", QStringLiteral("Wielkość celów (×)"), {0.5, 2, 15}, oneDecimalText,
              QStringLiteral("challenge-size"));
    if (field) {
        addSlider("transition", QStringLiteral("Przejście między stanowiskami (s)"), {1, 5, 8}, oneDecimalText,
                  QStringLiteral("challenge-transition"));
        addSlider("speed", QStringLiteral("Tempo ruchomych celów (×)"), {0.5, 2, 15}, oneDecimalText,
                  QStringLiteral("challenge-speed"));
    }
    if (cascade) {
        addSlider("release", QStringLiteral("Opóźnienie kolejnego celu (s)"), {0.2, 3, 28}, oneDecimalText,
                  QStringLiteral("challenge-release"));
    }
    if (memory) {
        // The integer mode suits fromJson, which reads the length with read.integer; 3 to 6 in 3
        // steps gives 3, 4, 5 and 6.
        addSlider("length", QStringLiteral("Długość sekwencji"), {3, 6, 3}, wholeNumberText,
                  QStringLiteral("challenge-length"), SliderValue::integer);
        addSlider("cue", QStringLiteral("Czas podświetlenia (s)"), {0.4, 2, 16}, oneDecimalText,
                  QStringLiteral("challenge-cue"));
    }
    if (!field) {
        addSwitch("random", QStringLiteral("Losowa kolejność"),
                  cascade ? QStringLiteral("Wyłącz, aby przechodzić od lewej do prawej.")
                          : QStringLiteral("Po pokazie wszystkie cele wyglądają tak samo."));
    }
    addNote(QStringLiteral("Zapis przygotowuje nową serię. START uruchomi wspólny głos i sygnał timera."));
    addErrorLine(orangeErrorColour);
    showState();
}

ChallengeSettingsDialog* ChallengeSettingsDialog::open(QWidget* context, ChallengeKind kind,
                                                       const ChallengeSettings& settings, ChallengeStore& store,
                                                       QObject* opener,
                                                       std::function<void(std::optional<ChallengeSettings>)> done) {
    auto* dialog = new ChallengeSettingsDialog(kind, settings, store);
    // The caller gets the pointer only when the helper reports success; the scene's settings
    // opener tests for the null given otherwise.
    return openGameSettingsDialog<ChallengeSettings>(context, dialog, opener, std::move(done)) ? dialog : nullptr;
}

void ChallengeSettingsDialog::save() {
    const QString failure = QString::fromUtf8(saveFailureText);
    saveThrough<ChallengeSettings>(_store, values(), failure, failure, false);
}

}  // namespace tarvona
