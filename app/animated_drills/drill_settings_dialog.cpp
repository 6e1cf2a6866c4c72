/*
 * Builds the settings form of a drill kind and saves it through that kind's store. The base dialog
 * starts from the settings as JSON, and each control names the key it edits. open makes the dialog
 * and passes it to openGameSettingsDialog; save sends the edited values to the store through
 * saveThrough.
 */
#include "app/animated_drills/drill_settings_dialog.h"

#include <QVBoxLayout>

#include "app/animated_drills/drill_store.h"

namespace tarvona {

namespace {

constexpr int contentWidth = 440;

}  // namespace

DrillSettingsDialog::DrillSettingsDialog(DrillKind kind, const DrillSettings& settings, DrillStore& store,
                                         QWidget* parent)
    : GameSettingsDialog(QString::fromStdString(DrillInfo::of(kind).title) + QStringLiteral(" — ustawienia"),
                         contentWidth, settings.toJson(), parent),
      _store(store) {
    setObjectName("DrillSettingsDialog");
    const bool biathlon = kind == DrillKind::biathlon;
    const bool tunnel = kind == DrillKind::tunnel;
    const bool command = kind == DrillKind::command;
    // The three numbers are the lowest value, the highest and the steps between them: 29 steps
    // from 1 to 30 move by one round.
    addSlider("rounds", QStringLiteral("Liczba rund"), {1, 30, 29}, wholeNumberText, QStringLiteral("drill-rounds"),
              SliderValue::integer);
    // A tunnel round is timed by the target's travel and hold, so it gets those two sliders in
    // place of the limit.
    if (!tunnel) {
        addSlider("limit", QStringLiteral("Czas na rundę (s)"), {2, 60, 58}, oneDecimalText,
                  QStringLiteral("drill-limit"));
    } else {
        // 14 steps over the 7 seconds from 1 to 8 give half seconds.
        addSlider("travel", QStringLiteral("Czas dojazdu i powrotu (s)"), {1, 8, 14}, oneDecimalText,
                  QStringLiteral("drill-travel"));
        addSlider("hold", QStringLiteral("Postój tarczy (s)"), {1, 10, 18}, oneDecimalText,
                  QStringLiteral("drill-hold"));
    }
    addSlider("size", QStringLiteral("Wielkość celów (×)"), {0.5, 1.5, 20}, oneDecimalText,
              QStringLiteral("drill-size"));
    if (biathlon) addSwitch("snow", QStringLiteral("Animowany śnieg"));
    if (!biathlon) addSwitch("random", QStringLiteral("Losowy układ / tor"));
    if (command) {
        // The first string of each pair is shown, the second is the value set under "rule";
        // translating the second would change the stored settings.
        addChoice("rule", QStringLiteral("Rodzaj komendy"),
                  {{QStringLiteral("Kolory"), QStringLiteral("color")},
                   {QStringLiteral("Symbole"), QStringLiteral("symbol")},
                   {QStringLiteral("Naprzemiennie: kolor i symbol"), QStringLiteral("mixed")}},
                  QStringLiteral("drill-rule"));
        addSwitch("voice", QStringLiteral("Dorvi odczytuje komendy"));
        addSlider("volume", QStringLiteral("Głośność komend"), {0, 1, 10}, oneDecimalText,
                  QStringLiteral("drill-volume"));
        addNote(
            QStringLiteral("Czas na odpowiedź zaczyna się po zakończeniu komendy. Komenda jest też widoczna na "
                           "ekranie."));
    }
    // The column still puts its own spacing between the widgets, so only the rest is added: with a
    // spacing of 8 this adds 4, and the gap comes to 12.
    column()->addSpacing(12 - column()->spacing());
    addNote(QStringLiteral("Zapis przygotowuje nowy trening. Rozpocznij przyciskiem START."));
    addErrorLine(orangeErrorColour);
    // Comes after the last control is added, so that all of them exist when the state is shown.
    showState();
}

DrillSettingsDialog* DrillSettingsDialog::open(QWidget* context, DrillKind kind, const DrillSettings& settings,
                                               DrillStore& store, QObject* opener,
                                               std::function<void(std::optional<DrillSettings>)> done) {
    auto* dialog = new DrillSettingsDialog(kind, settings, store);
    // The dialog was made without a parent; if it is not opened, the caller gets null and never
    // sees the pointer.
    return openGameSettingsDialog<DrillSettings>(context, dialog, opener, std::move(done)) ? dialog : nullptr;
}

void DrillSettingsDialog::save() {
    const QString failure = QString::fromUtf8(saveFailureText);
    saveThrough<DrillSettings>(_store, values(), failure, failure, false);
}

}  // namespace tarvona
