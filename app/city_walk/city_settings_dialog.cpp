/*
 * Builds the dialog around the "mode" value held by its base class. Choosing a segment edits that
 * value, showState turns it into the visible row, and save reads it to decide which field to
 * parse.
 */
#include "app/city_walk/city_settings_dialog.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "app/city_walk/city_settings_store.h"
#include "app/training/core/settings_field_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/segmented_buttons.h"

namespace tarvona {

namespace {

constexpr int contentWidth = 440;

}  // namespace

CitySettingsDialog::CitySettingsDialog(const CitySessionSettings& settings, CitySettingsStore& store, QWidget* parent)
    : GameSettingsDialog(QStringLiteral("City Walk — długość sesji"), contentWidth, settings.toJson(), parent),
      _opening(settings),
      _store(store),
      _mode(new SegmentedButtons()) {
    setObjectName("CitySettingsDialog");
    _mode->setObjectName("city-mode");
    _mode->addSegment(QStringLiteral("shots"), QStringLiteral("Liczba strzałów"));
    _mode->addSegment(QStringLiteral("time"), QStringLiteral("Czas"));
    // The segment ids double as the stored mode names that showState and save compare with. The
    // error is cleared because it speaks of the field of the mode being left.
    connect(_mode, &SegmentedButtons::chosen, this, [this](const QString& mode) {
        edit(QStringLiteral("mode"), mode.toStdString());
        setError({});
    });
    column()->addWidget(_mode);
    _shots = addField(QStringLiteral("Liczba strzałów"), QStringLiteral("1–1000; pudła i NO-SHOOT też się liczą."),
                      QString::number(settings.shots), QStringLiteral("city-shot-limit"));
    _shots.field->setInputMethodHints(Qt::ImhDigitsOnly);
    _minutes = addField(QStringLiteral("Czas sesji w minutach"), QStringLiteral("0,1–180 min; np. 2,5 = 2 min 30 s."),
                        QString::fromStdString(fieldDecimalText(settings.minutes, viewIsEnglish())),
                        QStringLiteral("city-minute-limit"));
    addNote(QStringLiteral("Kolejne pary przeciwników pojawiają się do wybranego limitu. Dotarcie przeciwnika kończy "
                           "sesję wcześniej. Zapis kończy bieżącą serię i przygotowuje nową — START pozostaje ręczny."));
    addErrorLine(app_theme::error);
    setSavingLabel(QStringLiteral("ZAPISYWANIE…"));
    // Comes last because it touches the selector and both rows, which must exist by then.
    showState();
}

CitySettingsDialog* CitySettingsDialog::open(QWidget* context, const CitySessionSettings& settings,
                                             CitySettingsStore& store, QObject* opener,
                                             std::function<void(std::optional<CitySessionSettings>)> done) {
    auto* dialog = new CitySettingsDialog(settings, store);
    // The caller gets null when the dialog was not opened, so the result needs a check before use.
    return openGameSettingsDialog<CitySessionSettings>(context, dialog, opener, std::move(done)) ? dialog : nullptr;
}

void CitySettingsDialog::showState() {
    const bool shots = values().at("mode") == "shots";
    _mode->setSelected(shots ? QStringLiteral("shots") : QStringLiteral("time"));
    // Locked while saving, so the mode cannot change under a write in progress.
    _mode->setEnabled(!isSaving());
    _shots.row->setVisible(shots);
    _minutes.row->setVisible(!shots);
    GameSettingsDialog::showState();
}

void CitySettingsDialog::save() {
    // Only the shown field is read; the hidden limit is saved as the dialog was opened with it.
    const bool shots = values().at("mode") == "shots";
    // Opened with 30 shots and 3 minutes, then switched to time with 2,5 typed, the map holds mode
    // "time", shots 30 and minutes 2.5.
    Json map = _opening.toJson();
    map["mode"] = values().at("mode");
    if (shots) {
        const auto typed = integerFieldValue(_shots.field->text().toStdString());
        // Text that is no integer becomes a JSON null instead of a default, so it cannot pass for
        // a limit: CitySessionSettings::fromJson demands an integer from 1 to 1000.
        map["shots"] = typed ? Json(*typed) : Json();
    } else {
        const auto typed = decimalFieldValue(_minutes.field->text().toStdString());
        map["minutes"] = typed ? Json(*typed) : Json();
    }
    // The first message must match the field just read, since each one states its own range.
    saveThrough<CitySessionSettings>(_store, map, QString::fromUtf8(shots ? shotsError : minutesError),
                                     QString::fromUtf8(writeFailure), true);
}

}  // namespace tarvona
