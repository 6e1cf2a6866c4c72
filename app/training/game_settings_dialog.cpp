/*
 * Gives settings dialogs their buttons and row builders around one JSON map of values. The slider,
 * switch and choice builders each record a binding from a key to a control; a change by the user
 * goes to edit(), which writes the map and calls showState(), and that sets the bound controls
 * from the map again. The map is therefore the truth and the controls only mirror it. While a save
 * runs, edit() refuses changes and showState() disables the controls. Number fields are the
 * exception: their text never enters the map here.
 */
#include "app/training/game_settings_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/l10n/app_language.h"
#include "app/l10n/core/number_form.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/switch_row.h"
#include "app/ui/settings_rows.h"
#include "app/ui/stepped_slider.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

// The column's rows and the card's padding and scroll gutter around them.
constexpr int cardChrome = 2 * 22 + 14;
constexpr int captionPixels = 14;
constexpr int labelPixels = 14;

// A title "name — ustawienia": the whole text when the table knows it, else the
// name and the word after the dash each through the table.
QString shownTitle(const QWidget* context, const QString& polish) {
    const QString whole = localizedLiteral(context, polish);
    // A text that comes back unchanged counts as unknown to the table.
    if (whole != polish) return whole;
    static const QString dash = QStringLiteral(" — ");
    // The last dash is the one that splits, so a name may hold a dash itself: "A — B — ustawienia"
    // gives "A — B" and "ustawienia".
    const qsizetype at = polish.lastIndexOf(dash);
    if (at < 0) return polish;
    return localizedLiteral(context, polish.left(at)) + dash + localizedLiteral(context, polish.mid(at + dash.size()));
}

// The value of key in map; null when it has none.
const Json& valueOf(const Json& map, const QString& key) {
    // Static because a reference to it is returned and has to outlive the call.
    static const Json none;
    const auto found = map.find(key.toStdString());
    return found == map.end() ? none : *found;
}

// A slider's value on its decimal grid: the steps are decimal fractions, so the
// value is kept free of the binary remainder of the step arithmetic.
double onDecimalGrid(double value) { return std::round(value * 1e6) / 1e6; }

// Stacks the children from top to bottom without margins. The layout makes them children of the
// box, so they are destroyed with it.
QWidget* stacked(std::initializer_list<QWidget*> children, int spacing) {
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (QWidget* child : children) column->addWidget(child);
    return box;
}

}  // namespace

QString wholeNumberText(double value) { return QString::number(clampRound<qint64>(value)); }

QString oneDecimalText(double value) {
    return QString::fromStdString(l10n::localDecimalText(value, 1, GameSettingsDialog::viewIsEnglish()));
}

bool GameSettingsDialog::viewIsEnglish() { return AppLanguage::selected().languageCode() == QLatin1String("en"); }

// The value is a fraction: 0.25 becomes 25 before rounding and shows as "25%".
QString percentText(double value) { return QString::number(clampRound<qint64>(value * 100)) + QLatin1Char('%'); }

GameSettingsDialog::GameSettingsDialog(const QString& polishTitle, int contentWidth, Json values, QWidget* parent)
    : DialogCard(polishTitle, contentWidth + cardChrome, parent), _values(std::move(values)) {
    // With this function as its translator, a title can be shown in another language even when the
    // table knows only its parts.
    title()->setTranslation(shownTitle);
    auto* cancel = button(QStringLiteral("ANULUJ"), ButtonLook::text, this);
    cancel->setObjectName("settings-cancel");
    auto* save = button(QStringLiteral("ZAPISZ"), ButtonLook::filled, this);
    save->setObjectName("settings-save");
    _cancel = cancel;
    _save = save;
    actions()->addStretch(1);
    actions()->addWidget(cancel);
    actions()->addWidget(save);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // showState() also disables the button during a save; this test holds for a click that
        // arrives by another way.
        if (_saving) return;
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
}

// Builds a caption above a slider. The caption stays empty and the slider unset until showState()
// runs, because label and value are joined there into one text. Each move writes the map, and
// showState() then puts the slider on the value actually stored.
QWidget* GameSettingsDialog::addSlider(const char* key, const QString& polishLabel, SliderScale scale,
                                       ValueText valueText, const QString& objectName, SliderValue stored) {
    QLabel* caption = app_theme::plainTextLine(captionPixels, nullptr, QFont::DemiBold);
    caption->setObjectName(objectName + QStringLiteral("-caption"));
    auto* slider = new SteppedSlider(scale);
    slider->setObjectName(objectName);
    slider->setBubbleText(valueText);
    const QString name = QString::fromLatin1(key);
    connect(slider, &SteppedSlider::moved, this, [this, name, stored](double value) {
        // JSON keeps integers and fractions apart, so the caller chooses the stored type: a slider
        // value of 12.0 is written as 12 for an integer setting.
        if (stored == SliderValue::integer) {
            edit(name, clampRound<int>(value));
        } else {
            // A step sum such as 0.30000000000000004 is rounded at the sixth decimal and stored as
            // 0.3.
            edit(name, onDecimalGrid(value));
        }
    });
    // valueText is moved away here, so the slider must have been given it before this line.
    _sliders.push_back({name, polishLabel, std::move(valueText), caption, slider});
    QWidget* row = stacked({caption, slider}, 2);
    column()->addWidget(row);
    return row;
}

SwitchRow* GameSettingsDialog::addSwitch(const char* key, const QString& polishTitle, const QString& polishSubtitle) {
    auto* row = new SwitchRow(polishTitle, polishSubtitle);
    const QString name = QString::fromLatin1(key);
    row->setObjectName(name);
    connect(row, &SwitchRow::clicked, this, [this, name](bool on) { edit(name, on); });
    _switches.push_back({name, row});
    column()->addWidget(row);
    return row;
}

QWidget* GameSettingsDialog::addChoice(const char* key, const QString& polishLabel, std::vector<Choice> items,
                                       const QString& objectName) {
    auto* label = new TrText(polishLabel);
    label->setFont(app_theme::pixelFont(labelPixels, QFont::DemiBold));
    label->setTextColor(QColor::fromRgba(app_theme::onSurface));
    auto* box = new QComboBox();
    box->setObjectName(objectName);
    box->setCursor(Qt::PointingHandCursor);
    styleField(box);
    for (const Choice& item : items) {
        box->addItem(item.polishLabel, item.value);
        // The item's default data holds the value to store, and this second role keeps the Polish
        // label. showState() translates from it each time, since the visible text may already be
        // in another language.
        box->setItemData(box->count() - 1, item.polishLabel, Qt::UserRole + 1);
    }
    const QString name = QString::fromLatin1(key);
    // activated comes only from a choice by the user. A signal that also reports changes made in
    // code would send the setCurrentIndex() of showState() back into edit().
    connect(box, &QComboBox::activated, this, [this, box, name](int index) {
        const QVariant value = box->itemData(index);
        if (value.isValid()) edit(name, value.toString().toStdString());
    });
    _choices.push_back({name, box});
    QWidget* row = stacked({label, box}, 6);
    column()->addWidget(row);
    return row;
}

// The field has no key: showState() only enables or disables it, and the caller reads its text
// through the returned row. The enabled function is asked again on each refresh outside a save, so
// whatever it captures must live as long as the dialog; an empty function means the field depends
// on saving alone.
GameSettingsDialog::FieldRow GameSettingsDialog::addField(const QString& polishLabel, const QString& polishHelp,
                                                          const QString& text, const QString& objectName,
                                                          std::function<bool()> enabled) {
    auto* label = new TrText(polishLabel);
    label->setFont(app_theme::pixelFont(labelPixels, QFont::DemiBold));
    label->setTextColor(QColor::fromRgba(app_theme::onSurface));
    auto* field = new QLineEdit(text);
    field->setObjectName(objectName);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    styleField(field);
    TrText* help = settingsNote(polishHelp);
    _fields.push_back({field, std::move(enabled)});
    QWidget* row = stacked({label, field, help}, 6);
    column()->addWidget(row);
    return {row, label, field, help};
}

TrText* GameSettingsDialog::addNote(const QString& polish) {
    TrText* note = settingsNote(polish);
    column()->addWidget(note);
    return note;
}

// Call this after the rows are added, because the stretch at its end pushes what follows to the
// bottom. A dialog without this line still works; setError() then keeps the text but shows
// nothing.
void GameSettingsDialog::addErrorLine(QRgb colour) {
    _errorLine = app_theme::plainTextLine(13, nullptr, QFont::DemiBold);
    _errorLine->setObjectName("settings-error");
    app_theme::setTextColour(_errorLine, colour);
    column()->addWidget(_errorLine);
    column()->addStretch(1);
}

QString GameSettingsDialog::shownErrorText() const {
    return _errorLine && !_error.isEmpty() ? _errorLine->text() : QString();
}

void GameSettingsDialog::setError(const QString& polish) {
    _error = polish;
    showState();
}

// Marks the start or end of a save. With clearError false an earlier error stays on show. The flag
// changes before showState() runs, as the enabled state and the save button's label are derived
// from it.
void GameSettingsDialog::setSaving(bool saving, bool clearError) {
    _saving = saving;
    if (clearError) _error.clear();
    if (DialogOverlay* overlay = dialogOverlayOf(this)) {
        // During a save the overlay is told to leave closing to the dialog itself; afterwards a
        // background click or Escape may close it again.
        overlay->setDismiss(this, saving ? DialogDismiss::onlyByDialog : DialogDismiss::byBackgroundOrEscape);
    }
    showState();
}

void GameSettingsDialog::edit(const QString& key, Json value) {
    // Keeps the map unchanged while a save runs, even if a control still sends a change.
    if (_saving) return;
    _values[key.toStdString()] = std::move(value);
    showState();
}

// Brings captions, controls, error line and buttons in line with the map, the saving flag and the
// language. It does not write the map, so it can be called repeatedly.
void GameSettingsDialog::showState() {
    const bool idle = !_saving;
    for (const SliderRow& row : _sliders) {
        const Json& value = valueOf(_values, row.key);
        // A missing value or one that is not a number shows as the slider's minimum. The map keeps
        // what it had until the slider is moved.
        const double number = value.is_number() ? value.get<double>() : row.slider->scale().minimum;
        row.caption->setText(localizedLiteral(this, row.polishLabel) + QStringLiteral(": ") + row.valueText(number));
        row.slider->setRealValue(number);
        row.slider->setEnabled(idle);
    }
    for (const SwitchBinding& binding : _switches) {
        const Json& value = valueOf(_values, binding.key);
        // The type is tested before the value is read, so a missing or non-boolean entry shows as
        // off.
        binding.row->setChecked(value.is_boolean() && value.get<bool>());
        binding.row->setEnabled(idle);
    }
    for (const ChoiceBinding& binding : _choices) {
        const Json& value = valueOf(_values, binding.key);
        const QString chosen = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
        for (int i = 0; i < binding.box->count(); ++i) {
            binding.box->setItemText(i, localizedLiteral(this, binding.box->itemData(i, Qt::UserRole + 1).toString()));
            // If no item matches the stored string, the box keeps the selection it has.
            if (binding.box->itemData(i).toString() == chosen) binding.box->setCurrentIndex(i);
        }
        binding.box->setEnabled(idle);
    }
    for (const FieldBinding& binding : _fields) {
        // The field's own condition is asked only when no save is running.
        binding.field->setEnabled(idle && (!binding.enabled || binding.enabled()));
    }
    if (_errorLine) {
        _errorLine->setText(localizedLiteral(this, _error));
        _errorLine->setVisible(!_error.isEmpty());
    }
    _cancel->setEnabled(idle);
    _save->setEnabled(idle);
    // Without a saving label the button's text is left alone.
    if (!_savingLabel.isEmpty()) setButtonLabel(_save, _saving ? _savingLabel : QStringLiteral("ZAPISZ"));
}

bool GameSettingsDialog::event(QEvent* event) {
    // The row builders fill in no values, so the first showing does it. A new parent calls for
    // another pass because texts are translated with this widget as context.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) showState();
    return DialogCard::event(event);
}

void GameSettingsDialog::changeEvent(QEvent* event) {
    // Captions, choice items and the error hold text already translated, so they are built again
    // from their Polish sources.
    if (event->type() == QEvent::LanguageChange) showState();
    DialogCard::changeEvent(event);
}

}  // namespace tarvona
