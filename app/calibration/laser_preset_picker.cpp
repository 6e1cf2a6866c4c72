/*
 * Offers laser presets in a combo box and saves the live detector numbers as a new one. The list
 * starts with the built-in presets, a file task merges in the stored ones, and until it answers
 * both controls stay disabled. Choosing a row hands that preset to the detection runtime; saving
 * asks for a name, writes the extended list in a second file task and extends the list in memory
 * once the write has succeeded. State changes end in refresh, which brings the widgets in line
 * with the list, the message and the two busy flags.
 */
#include "app/calibration/laser_preset_picker.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/calibration/laser_detection_runtime.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/dialog_card.h"
#include "app/ui/painted_icons.h"
#include "app/ui/simple_name_dialog.h"
#include "engine/core/file_store.h"
#include "engine/core/json_file.h"
#include "engine/core/storage_paths.h"
#include "engine/file_tasks.h"

namespace tarvona {

namespace {

constexpr int notePixels = 11;
constexpr int messagePixels = 12;
constexpr int nameLength = 80;

// What a read of the preset file found.
struct PresetFileRead {
    enum class Found { missing, unreadable, wrongShape, presets };
    Found found = Found::missing;
    LaserPresetList presets;

    // Gives a task that failed the same state as a file that could not be decoded, so the picker
    // reports both with one message. The error text itself is dropped.
    static PresetFileRead failed(const std::string&) { return {Found::unreadable, {}}; }
};

// Reads the preset file; a file present but not usable is noted in keeper.
PresetFileRead readPresetFile(const std::string& path, UnreadableFileKeeper& keeper) {
    const JsonFileRead read = readJsonObjectFile(path, &keeper);
    // No file is a normal start: the default result says missing, and the picker keeps its
    // built-in presets without a message.
    if (!read.present()) return {};
    if (!read.isObject()) {
        // A JSON value that is not an object has the wrong shape; anything else could not be decoded.
        const bool decoded = read.state == JsonFileState::malformed && read.validJson;
        return {decoded ? PresetFileRead::Found::wrongShape : PresetFileRead::Found::unreadable, {}};
    }
    auto presets = readLaserPresets(read.object);
    if (!presets) {
        // The file is valid JSON here, so the reader had no reason to note it. Noting it now makes
        // the next save put it aside instead of writing over it.
        keeper.noteUnreadable(path, "not a list of laser presets");
        return {PresetFileRead::Found::wrongShape, {}};
    }
    return {PresetFileRead::Found::presets, std::move(*presets)};
}

}  // namespace

std::string LaserPresetPicker::_file() { return storage_paths::laserFolderFile("laser_profiles.json"); }

LaserPresetPicker::LaserPresetPicker(QWidget* parent)
    : QWidget(parent), _presets(builtInLaserPresets()), _keeper(std::make_shared<UnreadableFileKeeper>()) {
    setObjectName("LaserPresetPicker");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* note = new TrText(QStringLiteral("Zestawy to gotowe wartości suwaków, nie modele laserów. Są punktem "
                                           "wyjścia do własnego strojenia."),
                            this);
    note->setFont(app_theme::pixelFont(note->font(), notePixels));
    note->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    column->addWidget(note);

    _choice = new QComboBox(this);
    _choice->setObjectName("presetChoice");
    DialogCard::styleField(_choice);
    _choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _choice->setMinimumContentsLength(10);
    _choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(_choice);
    // activated comes from the user's choice and not from setCurrentIndex, so refresh can restore
    // the shown row without putting a preset in force. It also comes when the row already shown is
    // picked again, which reloads that preset.
    connect(_choice, &QComboBox::activated, this, &LaserPresetPicker::choose);

    _save = makeButton(QStringLiteral("ZAPISZ WŁASNY ZESTAW"), ButtonLook::outlined, this);
    _save->setObjectName("savePreset");
    _save->setIcon(paintedIcon(PaintedIcon::bookmarkAdd, QColor::fromRgba(app_theme::seed), 18));
    column->addWidget(_save, 0, Qt::AlignLeft);
    connect(_save, &QPushButton::clicked, this, &LaserPresetPicker::_savePreset);

    _messageText = new TrText(QString(), this);
    // "Wczytano: " carries the preset's name: the status translators render it.
    _messageText->setTranslation(displayedNativeStatus);
    _messageText->setFont(app_theme::pixelFont(_messageText->font(), messagePixels));
    column->addWidget(_messageText);

    // The first refresh shows the built-in presets with the controls disabled, since _loading
    // starts true. It runs before the read starts so that the picker is complete while the file
    // task works.
    refresh();
    _loadProfiles();
}

LaserPresetPicker::~LaserPresetPicker() = default;

void LaserPresetPicker::_loadProfiles() {
    const std::string path = _file();
    // The task holds its own share of the keeper, because it may still be running when the picker
    // is destroyed. The same keeper later serves store, which is how a save learns that this read
    // found the file damaged.
    auto keeper = _keeper;
    runFileTask<PresetFileRead>(
        this, [path, keeper] { return readPresetFile(path, *keeper); },
        [this](PresetFileRead read) {
            _loading = false;
            if (read.found == PresetFileRead::Found::presets) {
                _presets = mergedLaserPresets(std::move(_presets), read.presets);
            } else if (read.found == PresetFileRead::Found::unreadable) {
                _message = QStringLiteral("Nie udało się odczytać zapisanych zestawów.");
            }
            refresh();
        });
}

void LaserPresetPicker::choose(int index) {
    // The combo box rows stand in the order of _presets, so a row number is also a list index. The
    // test for a negative index comes first, since the cast would turn -1 into a huge number.
    if (index < 0 || std::size_t(index) >= _presets.size()) return;
    const auto& preset = _presets[std::size_t(index)];
    LaserDetectionRuntime::instance().setSettings(preset);
    setMessage(QStringLiteral("Wczytano: ") + QString::fromStdString(preset->profileName) +
               QStringLiteral(". Zapisz dla sceny, jeśli chcesz zachować zmianę."));
}

void LaserPresetPicker::_savePreset() {
    // A save writes the whole list, so one started before the read has answered would leave the
    // stored presets out of the new file. The _saving flag keeps a second save from starting from
    // a list that lacks the first one's preset.
    if (_saving || _loading) return;
    NameDialogForm form;
    form.title = QStringLiteral("Zapisz zestaw ustawień");
    form.fieldLabel = QStringLiteral("Nazwa zestawu");
    form.confirmLabel = QStringLiteral("ZAPISZ");
    form.maxLength = nameLength;
    form.trimmedAndRequired = true;
    SimpleNameDialog::open(this, form, QString(), this, [this](std::optional<QString> name) {
        if (name) store(*name);
    });
}

void LaserPresetPicker::store(const QString& name) {
    // The list holds built-in and stored presets alike, so a new preset can take the name of
    // neither. The message is set before anything is written.
    if (findLaserPreset(_presets, name.toStdString())) {
        setMessage(QStringLiteral("Ta nazwa już istnieje. Wpisz inną nazwę zestawu."));
        return;
    }
    // The live numbers under the new name; the live settings keep theirs.
    const auto preset = LaserDetectionRuntime::instance().settings()->copyWith({.profileName = name.toStdString()});
    // The new preset goes into a copy. _presets stays as it is until the write has succeeded, so a
    // failed save offers no preset that the file lacks and leaves the name free for another try.
    LaserPresetList list = _presets;
    list.push_back(preset);
    _saving = true;
    refresh();
    const std::string path = _file();
    // The text is made here, on the main thread, so the task works on its own strings and does not
    // touch the picker's list.
    const std::string contents = prettyJson(laserPresetFileJson(list));
    auto keeper = _keeper;
    runFileTask<WriteOutcome>(
        this,
        [path, contents, keeper] {
            // A damaged file goes aside first; when it cannot, it is not written over.
            if (!keeper->keepAsideBeforeWrite()) return WriteOutcome::failed("the unreadable file stays in place");
            return writeFileAtomically(path, contents);
        },
        [this, preset](WriteOutcome outcome) {
            _saving = false;
            if (outcome) {
                _presets.push_back(preset);
                _message = QStringLiteral("Zestaw zapisany. Zapis dla sceny wykonasz osobno na dole panelu.");
            } else {
                _message = QStringLiteral("Nie udało się zapisać zestawu.");
            }
            refresh();
        });
}

void LaserPresetPicker::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) refresh();
    QWidget::changeEvent(event);
}

void LaserPresetPicker::showEvent(QShowEvent* event) {
    // Shown in a place of its own, it shows its texts in that place's language.
    refresh();
    QWidget::showEvent(event);
}

void LaserPresetPicker::setMessage(std::optional<QString> message) {
    _message = std::move(message);
    refresh();
}

void LaserPresetPicker::refresh() {
    // The list is filled again only when the names differ, so the shown choice stays.
    QStringList names;
    for (const auto& preset : _presets) names << QString::fromStdString(preset->profileName);
    // Each row keeps the untranslated name as its data and the translated one as its text.
    // Comparing the data means that a change of language does not count as a change of the list.
    bool same = _choice->count() == names.size();
    for (int i = 0; same && i < names.size(); ++i) same = _choice->itemData(i).toString() == names[i];
    if (!same) {
        const int shown = _choice->currentIndex();
        _choice->clear();
        for (const QString& name : names) _choice->addItem(QString(), name);
        // The row number is put back after the refill: with row 1 shown and a fourth preset added,
        // row 1 stays shown. It is set even when it is -1, because filling an empty combo box can
        // select its first row.
        _choice->setCurrentIndex(shown < _choice->count() ? shown : -1);
    }
    // Texts are set in place on each refresh, which translates the rows anew without losing the
    // choice.
    for (int i = 0; i < names.size(); ++i) _choice->setItemText(i, localizedLiteral(this, names[i]));
    _choice->setPlaceholderText(localizedLiteral(this, QStringLiteral("Wczytaj zestaw")));
    const bool idle = !_saving && !_loading;
    _choice->setEnabled(idle);
    _save->setEnabled(idle);
    showTranslatedLabels({_save});
    _messageText->setPolish(_message.value_or(QString()));
    _messageText->setVisible(_message.has_value());
}

}  // namespace tarvona
