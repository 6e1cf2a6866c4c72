/*
 * Builds the settings form of a walk and turns it back into settings on save. The mode, sliders
 * and switch live in the base dialog's values() under their JSON keys, while the two limits stay
 * as typed text until save() parses the one in use. showState() derives the selected segment and
 * the visible limit row from the "mode" value, so that value, not the buttons, decides what is
 * shown and saved.
 */
#include "app/walk_route/patrol_settings_dialog.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ui/segmented_buttons.h"
#include "app/training/core/settings_field_text.h"
#include "app/walk_route/patrol_store.h"

namespace tarvona {

namespace {

constexpr int contentWidth = 440;

}  // namespace

PatrolSettingsDialog::PatrolSettingsDialog(const PatrolSettings& settings, PatrolStore& store, bool rangeJourney,
                                           const QString& sceneName, QWidget* parent)
    : GameSettingsDialog(sceneName + QStringLiteral(" — ustawienia"), contentWidth, settings.toJson(), parent),
      _opening(settings),
      _store(store),
      _mode(new SegmentedButtons()) {
    setObjectName("PatrolSettingsDialog");
    _mode->setObjectName("patrol-mode");
    _mode->addSegment(QStringLiteral("time"), QStringLiteral("Czas"));
    _mode->addSegment(QStringLiteral("shots"), QStringLiteral("Liczba strzałów"));
    connect(_mode, &SegmentedButtons::chosen, this,
            [this](const QString& mode) { edit(QStringLiteral("mode"), mode.toStdString()); });
    column()->addWidget(_mode);
    _minutes = addField(QStringLiteral("Czas sesji (min)"), QStringLiteral("0,1–60 min, np. 2,5"),
                        QString::fromStdString(fieldDecimalText(settings.minutes, viewIsEnglish())),
                        QStringLiteral("patrol-minutes"));
    _shots = addField(QStringLiteral("Limit strzałów"), QStringLiteral("1–500; pudła też zużywają limit"),
                      QString::number(settings.shots), QStringLiteral("patrol-shots"));
    // Only a hint to the input method: a hardware keyboard can still enter other characters, so
    // save() has to parse the text.
    _shots.field->setInputMethodHints(Qt::ImhDigitsOnly);
    // The braces give the lowest value, the highest and the number of steps: (2 − 0.5) / 15 moves
    // the tempo by 0.1, which one decimal shows exactly.
    addSlider("speed", QStringLiteral("Tempo spaceru (×)"), {0.5, 2, 15}, oneDecimalText,
              QStringLiteral("patrol-speed"));
    addSlider("gapMin", QStringLiteral("Najkrótsza przerwa między pojawieniami (s)"), {1, 12, 22}, oneDecimalText,
              QStringLiteral("patrol-gapMin"));
    addSlider("gapMax", QStringLiteral("Najdłuższa przerwa między pojawieniami (s)"), {1, 12, 22}, oneDecimalText,
              QStringLiteral("patrol-gapMax"));
    // Both wordings edit the same "reaction" key, so the range journey changes the label and not
    // the shape of the settings.
    addSlider(
        "reaction",
        rangeJourney ? QStringLiteral("Czas ekspozycji tarczy (s)") : QStringLiteral("Czas dotarcia przeciwnika (s)"),
        {4, 12, 16}, oneDecimalText, QStringLiteral("patrol-reaction"));
    // The top value equals PatrolModel::slotCount, which also caps the slots the model uses.
    addSlider("opponents", QStringLiteral("Maksymalnie jednocześnie"), {1, 2, 1}, wholeNumberText,
              QStringLiteral("patrol-opponents"), SliderValue::integer);
    addSwitch("sway", QStringLiteral("Delikatne kołysanie podczas spaceru"));
    addNote(
        rangeJourney
            ? QStringLiteral("Ruch odbywa się na ekranie. Czas ekspozycji dotyczy pojedynczej tarczy; sesja trwa do "
                             "limitu czasu lub strzałów. Zapis przygotowuje nową serię uruchamianą przyciskiem START.")
            : QStringLiteral("Ruch odbywa się na ekranie — nie musisz chodzić przed projektorem. Osłony blokują "
                             "trafienia. Dotarcie przeciwnika kończy sesję wcześniej. Zapis przygotowuje nową "
                             "sesję, uruchamianą przyciskiem START."));
    addErrorLine(orangeErrorColour);
    // Has to follow the addField calls, since it uses both rows; during the base constructor a
    // virtual call would not reach this override.
    showState();
}

PatrolSettingsDialog* PatrolSettingsDialog::open(QWidget* context, const PatrolSettings& settings, PatrolStore& store,
                                                 bool rangeJourney, const QString& sceneName, QObject* opener,
                                                 std::function<void(std::optional<PatrolSettings>)> done) {
    auto* dialog = new PatrolSettingsDialog(settings, store, rangeJourney, sceneName);
    return openGameSettingsDialog<PatrolSettings>(context, dialog, opener, std::move(done)) ? dialog : nullptr;
}

void PatrolSettingsDialog::showState() {
    const bool shots = values().at("mode") == "shots";
    _mode->setSelected(shots ? QStringLiteral("shots") : QStringLiteral("time"));
    // Locked during a save so that the visible limit stays the one save() has read.
    _mode->setEnabled(!isSaving());
    _minutes.row->setVisible(!shots);
    _shots.row->setVisible(shots);
    GameSettingsDialog::showState();
}

void PatrolSettingsDialog::save() {
    Json map = values();
    // Both limits start from the opening values and only the active one is replaced. Opened with
    // 40 shots and 2.5 minutes, then saved in shots mode with 60 typed, the map holds 60 and 2.5,
    // whatever the hidden minutes field contains.
    map["shots"] = _opening.shots;
    map["minutes"] = _opening.minutes;
    if (map.at("mode") == "shots") {
        const auto shots = integerFieldValue(_shots.field->text().toStdString());
        // Text that does not parse becomes a JSON null instead of silently keeping the opening
        // limit.
        map["shots"] = shots ? Json(*shots) : Json();
    } else {
        const auto minutes = decimalFieldValue(_minutes.field->text().toStdString());
        map["minutes"] = minutes ? Json(*minutes) : Json();
    }
    saveThrough<PatrolSettings>(_store, map, QString::fromUtf8(invalidText), QString::fromUtf8(saveFailureText), true);
}

}  // namespace tarvona
