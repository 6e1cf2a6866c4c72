/*
 * Builds the clay settings form over a JSON copy of the settings. Choices, switches and sliders
 * are added under their JSON keys, while five numbers are typed as text and turned into JSON only
 * by a save. showState decides from the mode and the random-delay switch which typed rows are
 * shown, and save reads just those rows, so a change to the visibility rules also changes what is
 * saved.
 */
#include "app/clay_range/clay_settings_dialog.h"

#include <QLineEdit>

#include "app/clay_range/clay_settings_store.h"
#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/training/core/settings_field_text.h"

namespace tarvona {

namespace {

constexpr int contentWidth = 460;

// An integer such as a count of 25 is printed as it is. The other typed values are stored as
// floating-point numbers even when whole, so they take the decimal path, in the form of the view's
// language. The key must exist, which holds for the keys toJson writes.
QString fieldText(const Json& values, const char* key) {
    const Json& value = values.at(key);
    if (value.is_number_integer()) return QString::number(value.get<std::int64_t>());
    return QString::fromStdString(fieldDecimalText(value.get<double>(), GameSettingsDialog::viewIsEnglish()));
}

}  // namespace

ClaySettingsDialog::ClaySettingsDialog(const QString& title, const ClaySettings& settings, ClaySettingsStore& store,
                                       QWidget* parent)
    : GameSettingsDialog(title, contentWidth, settings.toJson(), parent), _store(store) {
    setObjectName("ClaySettingsDialog");
    const Json& opening = values();
    addChoice("mode", QStringLiteral("Koniec sesji"),
              {{QStringLiteral("Liczba rzutek"), QStringLiteral("targets")},
               {QStringLiteral("Liczba strzałów"), QStringLiteral("shots")},
               {QStringLiteral("Limit czasu"), QStringLiteral("time")}},
              QStringLiteral("clay-mode"));
    _minutes = addField(QStringLiteral("Czas sesji (minuty)"), QStringLiteral("Np. 2,5 = 2 min 30 s"),
                        fieldText(opening, "minutes"), QStringLiteral("clay-minutes"));
    _count = addField(QStringLiteral("Liczba rzutek"),
                      QStringLiteral("Sesja kończy się po rozstrzygnięciu ostatniego lotu."),
                      fieldText(opening, "count"), QStringLiteral("clay-count"));
    addSwitch("randomDelay", QStringLiteral("Losowy odstęp wyrzutów"));
    _minInterval = addField(QStringLiteral("Minimalny odstęp (s)"), QStringLiteral("0,4–30 s"),
                            fieldText(opening, "minInterval"), QStringLiteral("clay-minInterval"));
    _maxInterval = addField(QStringLiteral("Maksymalny odstęp (s)"), QStringLiteral("Co najmniej tyle, co minimum"),
                            fieldText(opening, "maxInterval"), QStringLiteral("clay-maxInterval"));
    _interval = addField(QStringLiteral("Odstęp między wyrzutami (s)"), QStringLiteral("0,4–30 s"),
                         fieldText(opening, "interval"), QStringLiteral("clay-interval"));
    addChoice("direction", QStringLiteral("Kierunek lotu"),
              {{QStringLiteral("Losowy — lewo / prawo / w głąb"), QStringLiteral("random")},
               {QStringLiteral("W lewo"), QStringLiteral("left")},
               {QStringLiteral("W prawo"), QStringLiteral("right")},
               {QStringLiteral("W głąb strzelnicy"), QStringLiteral("away")}},
              QStringLiteral("clay-direction"));
    // The ends equal the limits ClaySettings::fromJson accepts, as do those of the speed slider
    // below. Widening one side alone would let the slider offer a value that cannot be read back.
    addSlider("clayScale", QStringLiteral("Wielkość rzutek"), {0.5, 2.0, 30}, percentText,
              QStringLiteral("clay-clayScale"));
    addNote(QStringLiteral("Zmienia wielkość celu i jego obszar trafienia."));
    addSlider("speed", QStringLiteral("Prędkość lotu"), {0.6, 1.6, 10}, percentText, QStringLiteral("clay-speed"));
    addSwitch("pairs", QStringLiteral("Dublet — dwie rzutki naraz"));
    addNote(
        QStringLiteral("Timer, komendę Dorviego i sygnał startu ustawisz w „Timer i widok”. Zapis kończy obecną "
                       "serię. Nową uruchamiasz przyciskiem START."));
    addErrorLine(app_theme::error);
    setSavingLabel(QStringLiteral("ZAPISYWANIE…"));
    // Comes last because it shows, hides and relabels rows, which must all have been added by
    // then.
    showState();
}

ClaySettingsDialog* ClaySettingsDialog::open(QWidget* context, const QString& title, const ClaySettings& settings,
                                             ClaySettingsStore& store, QObject* opener,
                                             std::function<void(std::optional<ClaySettings>)> done) {
    auto* dialog = new ClaySettingsDialog(title, settings, store);
    // The pointer returned is null when the dialog did not open, so callers can tell that case
    // from an opened one.
    return openGameSettingsDialog<ClaySettings>(context, dialog, opener, std::move(done)) ? dialog : nullptr;
}

// The pairs hold the addresses of the dialog's own rows, which lets save recognise the count row
// by its address; they are valid only as long as the dialog.
std::array<std::pair<const char*, const GameSettingsDialog::FieldRow*>, 5> ClaySettingsDialog::fields() const {
    return {{{"count", &_count},
             {"minutes", &_minutes},
             {"interval", &_interval},
             {"minInterval", &_minInterval},
             {"maxInterval", &_maxInterval}}};
}

QLineEdit* ClaySettingsDialog::field(const QString& key) const {
    for (const auto& [name, row] : fields()) {
        if (key == QLatin1String(name)) return row->field;
    }
    return nullptr;
}

// One row serves both clays and shots, so its label and help change with the mode. For example,
// mode "shots" with a random delay shows the count as a number of shots and the two interval
// limits, and hides the minutes and the fixed interval.
void ClaySettingsDialog::showState() {
    const bool time = values().at("mode") == "time";
    const bool shots = values().at("mode") == "shots";
    const bool random = values().at("randomDelay") == true;
    _minutes.row->setVisible(time);
    _count.row->setVisible(!time);
    _count.label->setPolish(shots ? QStringLiteral("Liczba strzałów") : QStringLiteral("Liczba rzutek"));
    _count.help->setPolish(shots ? QStringLiteral("Pudła również zużywają limit strzałów.")
                                 : QStringLiteral("Sesja kończy się po rozstrzygnięciu ostatniego lotu."));
    _minInterval.row->setVisible(random);
    _maxInterval.row->setVisible(random);
    _interval.row->setVisible(!random);
    GameSettingsDialog::showState();
}

void ClaySettingsDialog::save() {
    // The fields in the order count, minutes, interval, minInterval, maxInterval;
    // a field not shown keeps the value the dialog was opened with.
    Json map = values();
    for (const auto& [key, row] : fields()) {
        // isHidden tells whether the row itself was hidden by showState. isVisible would also be
        // false while the dialog is not on screen, and each field would then be skipped.
        if (row->row->isHidden()) continue;
        const std::string text = row->field->text().toStdString();
        // The count must be a whole number, so its text is read by the integer parser; the other
        // four accept decimals.
        if (row == &_count) {
            const auto count = integerFieldValue(text);
            // Text that is not a number becomes JSON null, which ClaySettings::fromJson does not
            // accept. The wrong entry thus takes the old value's place instead of being silently
            // replaced by it.
            map[key] = count ? Json(*count) : Json();
        } else {
            const auto number = decimalFieldValue(text);
            map[key] = number ? Json(*number) : Json();
        }
    }
    // Limits are not compared in the loop above: a minimum of 6 with a maximum of 5 reaches this
    // call as typed, and the rule against it stands in ClaySettings::fromJson.
    saveThrough<ClaySettings>(_store, map, QString::fromUtf8(invalidText), QString::fromUtf8(saveFailureText), true);
}

}  // namespace tarvona
