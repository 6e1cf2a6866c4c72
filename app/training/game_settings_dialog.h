#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "app/ui/dialog_card.h"
#include "app/ui/dialog_overlay.h"
#include "app/training/core/settings_reader.h"
#include "app/ui/core/slider_scale.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tarvona {

class SteppedSlider;
class SwitchRow;
class TrText;

// The error line of most settings dialogs.
inline constexpr QRgb orangeErrorColour = 0xFFFF9F43;

// The value texts of the dialogs' slider captions.
QString wholeNumberText(double value);  // 5
QString oneDecimalText(double value);   // 15,0 in Polish, 15.0 in English
QString percentText(double value);      // 1.55 → 155%

// The common frame of the scenario games' settings dialogs: a title, a scrolling
// column of rows bound to the keys of an editing map (a copy of the settings'
// JSON map), notes, an error line and the actions "ANULUJ" and "ZAPISZ". Every
// user change writes the map and shows the dialog again; nothing is stored until
// the game's save runs. While a save runs every control is disabled and the
// dialog cannot be dismissed; a failure returns it to idle with an error text;
// a successful save closes it with the new settings. Texts are Polish and shown
// through the string table. Main thread only.
class GameSettingsDialog : public DialogCard {
    Q_OBJECT
public:
    static constexpr const char* saveFailureText = "Nie udało się zapisać ustawień.";

    // The edited map.
    const Json& values() const { return _values; }
    bool isSaving() const { return _saving; }
    // The error text as written (Polish); empty without one.
    const QString& errorText() const { return _error; }
    // The error line as shown; empty without one.
    QString shownErrorText() const;
    QAbstractButton* cancelButton() const { return _cancel; }
    QAbstractButton* saveButton() const { return _save; }

    // "ZAPISZ": checks the edited values and stores them.
    virtual void save() = 0;

    // Where the window has room the card shows its whole column (its size hint);
    // the height its layout would give follows the scroll area's small hint.
    bool hasHeightForWidth() const override { return false; }

    // Whether the dialogs write their numbers in the English form (a decimal
    // point) rather than the Polish one (a decimal comma).
    static bool viewIsEnglish();

protected:
    using ValueText = std::function<QString(double value)>;
    enum class SliderValue { real, integer };

    // contentWidth: the width of the column's rows.
    GameSettingsDialog(const QString& polishTitle, int contentWidth, Json values, QWidget* parent = nullptr);

    // A caption "label: value" above a slider bound to values[key]; the slider is
    // named objectName. Returns the row (caption and slider).
    QWidget* addSlider(const char* key, const QString& polishLabel, SliderScale scale, ValueText valueText,
                       const QString& objectName, SliderValue stored = SliderValue::real);
    // A switch bound to the boolean values[key].
    SwitchRow* addSwitch(const char* key, const QString& polishTitle, const QString& polishSubtitle = {});
    // A drop-down under a label, bound to the text values[key]; items are
    // (Polish label, stored text). changed runs after each choice.
    struct Choice {
        QString polishLabel;
        QString value;
    };
    QWidget* addChoice(const char* key, const QString& polishLabel, std::vector<Choice> items,
                       const QString& objectName);
    // A text field with a label above and a help text below; its text is the
    // dialog's to read. Enabled only while no save runs (and enabled() holds).
    struct FieldRow {
        QWidget* row = nullptr;
        TrText* label = nullptr;
        QLineEdit* field = nullptr;
        TrText* help = nullptr;
    };
    FieldRow addField(const QString& polishLabel, const QString& polishHelp, const QString& text,
                      const QString& objectName, std::function<bool()> enabled = {});
    TrText* addNote(const QString& polish);
    // Ends the column with the error line.
    void addErrorLine(QRgb colour);
    // The saving state shows this label on "ZAPISZ" (none: the label stays).
    void setSavingLabel(const QString& polish) { _savingLabel = polish; }

    Json& editedValues() { return _values; }
    // Writes values[key] (not while saving) and shows the dialog again.
    void edit(const QString& key, Json value);
    void setError(const QString& polish);
    // Shows the edited values, the saving state and the error; subclasses add
    // what depends on the values (rows shown or hidden) and call this.
    virtual void showState();

    // Reads map with Settings::fromJson; when it fails, shows invalidText and
    // stops. Then sets the saving flag (clearing the error when clearError) and
    // saves through store; success closes the dialog with the settings, failure
    // shows writeFailureText.
    template <typename Settings, typename Store>
    void saveThrough(Store& store, const Json& map, const QString& invalidText, const QString& writeFailureText,
                     bool clearError) {
        if (_saving) return;
        Settings settings;
        try {
            settings = Settings::fromJson(map);
        } catch (const GameSettingsFormatError&) {
            setError(invalidText);
            return;
        }
        setSaving(true, clearError);
        const QPointer<GameSettingsDialog> self(this);
        store.save(settings, [self, settings, writeFailureText](const WriteOutcome& outcome) {
            if (!self) return;
            if (outcome) {
                // The saving flag stays set: the dialog is leaving.
                if (DialogOverlay* overlay = dialogOverlayOf(self)) overlay->finish(self.data(), settings);
                return;
            }
            self->setSaving(false, false);
            self->setError(writeFailureText);
        });
    }

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct SliderRow {
        QString key;
        QString polishLabel;
        ValueText valueText;
        QLabel* caption;
        SteppedSlider* slider;
    };
    struct SwitchBinding {
        QString key;
        SwitchRow* row;
    };
    struct ChoiceBinding {
        QString key;
        QComboBox* box;
    };
    struct FieldBinding {
        QLineEdit* field;
        std::function<bool()> enabled;
    };

    void setSaving(bool saving, bool clearError);

    Json _values;
    bool _saving = false;
    QString _error;
    QString _savingLabel;
    std::vector<SliderRow> _sliders;
    std::vector<SwitchBinding> _switches;
    std::vector<ChoiceBinding> _choices;
    std::vector<FieldBinding> _fields;
    QLabel* _errorLine = nullptr;
    QAbstractButton* _cancel;
    QAbstractButton* _save;
};

// Opens dialog on the dialog layer of context's window; done gets the saved
// settings, or nothing when the dialog is cancelled or dismissed. It runs once,
// and not after opener is gone. False when context lies in no window with a
// dialog layer (the dialog is deleted then).
template <typename Settings>
bool openGameSettingsDialog(QWidget* context, GameSettingsDialog* dialog, QObject* opener,
                            std::function<void(std::optional<Settings>)> done) {
    DialogOverlay* overlay = dialogOverlayOf(context);
    if (!overlay) {
        delete dialog;
        return false;
    }
    overlay->open<Settings>(dialog, opener, std::move(done));
    return true;
}

}  // namespace tarvona
