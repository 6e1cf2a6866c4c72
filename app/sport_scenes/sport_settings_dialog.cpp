/*
 * Edits the settings of one sport kind as a set of JSON values and saves them through the store.
 * The constructor chooses the controls by kind and ties them to keys of that JSON. The target
 * order is the exception: it is typed as text with numbers from 1, and save() turns it back into
 * indices from 0 before the whole set is stored.
 */
#include "app/sport_scenes/sport_settings_dialog.h"

#include <QLineEdit>
#include <QStringList>
#include <limits>

#include "app/sport_scenes/sport_settings_store.h"
#include "app/training/core/settings_field_text.h"

namespace tarvona {

namespace {

constexpr int contentWidth = 460;

// The order 1-based, joined with ", ".
QString orderText(const SportSettings& settings) {
    // An order of {2, 0, 4, 1, 5, 3} becomes "3, 1, 5, 2, 6, 4", the form that save() reads back.
    QStringList numbers;
    for (const int index : settings.order) numbers << QString::number(index + 1);
    return numbers.join(QStringLiteral(", "));
}

}  // namespace

SportSettingsDialog::SportSettingsDialog(SportKind kind, const SportSettings& settings, SportSettingsStore& store,
                                         QWidget* parent)
    : GameSettingsDialog(QString::fromStdString(SportInfo::of(kind).displayName) + QStringLiteral(" — ustawienia"),
                         contentWidth, settings.toJson(), parent),
      _store(store) {
    setObjectName("SportSettingsDialog");
    addSlider("limit", QStringLiteral("Limit sesji (s)"), {10, 600, 59}, oneDecimalText, QStringLiteral("sport-limit"));
    addSlider("size", QStringLiteral("Wielkość celów (×)"), {0.5, 2, 15}, oneDecimalText, QStringLiteral("sport-size"));
    addSlider("speed", QStringLiteral("Tempo mechanizmów (×)"), {0.5, 2, 15}, oneDecimalText,
              QStringLiteral("sport-speed"));
    // The JSON holds the settings of all kinds, so one that gets no control here keeps the value
    // it was opened with.
    if (kind == SportKind::pendulum) {
        addSlider("delayMin", QStringLiteral("Minimalne opóźnienie zwolnienia (s)"), {0, 5, 50}, oneDecimalText,
                  QStringLiteral("sport-delayMin"));
        addSlider("delayMax", QStringLiteral("Maksymalne opóźnienie zwolnienia (s)"), {0, 5, 50}, oneDecimalText,
                  QStringLiteral("sport-delayMax"));
    }
    if (kind == SportKind::mechanical) {
        addSlider("exposure", QStringLiteral("Czas jednego okna (s)"), {0.5, 8, 30}, oneDecimalText,
                  QStringLiteral("sport-exposure"));
        // The order field's condition below reads this key for every kind, so toJson() has to
        // supply it even where the switch is not shown.
        addSwitch("randomOrder", QStringLiteral("Losowa kolejność"));
    }
    // The field exists for every kind: its text goes back into the order at every
    // save, so the opening order stays where the field is not shown.
    _order = addField(QStringLiteral("Kolejność celów 1–6"), QStringLiteral("Np. 3, 1, 5, 2, 6, 4. Cykl powtarza się."),
                      orderText(settings), QStringLiteral("sport-order"),
                      [this] { return values().at("randomOrder") != true; });
    _order.row->setVisible(kind == SportKind::mechanical);
    if (kind == SportKind::duel) {
        addChoice("difficulty", QStringLiteral("Poziom rywala"),
                  {{QStringLiteral("Dopasowany do historii"), QStringLiteral("adaptive")},
                   {QStringLiteral("Spokojny"), QStringLiteral("easy")},
                   {QStringLiteral("Średni"), QStringLiteral("medium")},
                   {QStringLiteral("Szybki"), QStringLiteral("hard")}},
                  QStringLiteral("sport-difficulty"));
    }
    addNote(
        QStringLiteral("Głos, sygnał i opóźnienie START ustawisz we wspólnym timerze. Zapis przygotuje nową serię."));
    addErrorLine(orangeErrorColour);
    showState();
}

SportSettingsDialog* SportSettingsDialog::open(QWidget* context, SportKind kind, const SportSettings& settings,
                                               SportSettingsStore& store, QObject* opener,
                                               std::function<void(std::optional<SportSettings>)> done) {
    // A null return tells the caller that no dialog is open. The settings opener of the scene
    // relies on it to answer its own callback.
    auto* dialog = new SportSettingsDialog(kind, settings, store);
    return openGameSettingsDialog<SportSettings>(context, dialog, opener, std::move(done)) ? dialog : nullptr;
}

void SportSettingsDialog::save() {
    const QString failure = QString::fromUtf8(invalidText);
    // Text that cannot be read as a list of integers stops the save here, before the edited values
    // or the store are touched.
    const auto typed = integerListFieldValue(_order.field->text().toStdString());
    if (!typed) {
        setError(failure);
        return;
    }
    // Typed "3, 1, 5, 2, 6, 4" becomes [2, 0, 4, 1, 5, 3]. Range and repeats are not checked in
    // this loop: a typed 7 goes on as 6. The lowest 64-bit number is left as it is because
    // subtracting 1 from it would be a signed overflow, which is undefined.
    Json order = Json::array();
    for (const std::int64_t number : *typed) {
        // The lowest number cannot go lower; it stays out of range as it is.
        order.push_back(number == std::numeric_limits<std::int64_t>::min() ? number : number - 1);
    }
    // The order has to be written before values() is read below, since saveThrough receives the
    // whole set at once.
    editedValues()["order"] = order;
    saveThrough<SportSettings>(_store, values(), failure, failure, false);
}

}  // namespace tarvona
