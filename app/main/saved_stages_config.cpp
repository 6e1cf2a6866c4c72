/*
 * Shows the saved stages as quick starts, filter chips and tiles between a fixed head and a
 * closing note. The constructor makes the fixed parts once; buildList makes the quick starts,
 * chips and tiles inside one new child widget and swaps it for the old one. Choosing a chip sets
 * _filter and goes through buildList again. Tiles and quick starts are bound to the stage's index
 * in _values.stages, which boundTo puts into the actions they call.
 */
#include "app/main/saved_stages_config.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/l10n/tr_text.h"
#include "app/main/saved_stage_tiles.h"
#include "app/main/training_center_filter_chip.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/saved_stage_filter.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/flow_layout.h"
#include "app/ui/frosted_panel.h"
#include "app/ui/window_width.h"

namespace tarvona {

namespace {

constexpr QRgb headingColour = 0xFFD4A23E;
constexpr int sectionSpacing = 14;
constexpr int tileSpacing = 8;

// The action bound to the stage at index, or nothing without an action.
std::function<void()> boundTo(const std::function<void(std::int64_t)>& action, std::size_t index) {
    // An empty result, not a wrapper around nothing, lets a tile see that the action is missing
    // and disable its bin.
    if (!action) return {};
    return [action, index] { action(std::int64_t(index)); };
}

}  // namespace

SavedStagesConfig::SavedStagesConfig(SavedStagesValues values, SavedStagesActions actions, QWidget* parent)
    : PlacedTextsView(parent),
      _values(std::move(values)),
      _actions(std::move(actions)),
      _filter(allStagesFilter),
      _saveCurrent(makeButton(QString::fromUtf8("ZAPISZ BIEŻĄCY"), ButtonLook::filled, this)),
      _export(makeButton(QString::fromUtf8("EKSPORTUJ SCENĘ"), ButtonLook::outlined, this)),
      _import(makeButton(QString::fromUtf8("IMPORTUJ SCENĘ"), ButtonLook::outlined, this)),
      _column(new QVBoxLayout(this)) {
    setObjectName("saved-stages");
    const auto press = [](QPushButton* button, const std::function<void()>& action) {
        // The lambda has its own copy of the action, and run is a second one that survives if the
        // press destroys the button.
        connect(button, &QPushButton::clicked, button, [action] {
            const std::function<void()> run = action;
            if (run) run();
        });
    };
    press(_saveCurrent, _actions.saveCurrent);
    press(_export, _actions.exportPackage);
    press(_import, _actions.importPackage);

    TrText* heading =
        app_theme::translatedText(QString::fromUtf8("Wybierz zapisaną konfigurację"), 15, headingColour, this, QFont::Black);
    heading->setMaxLines(1);
    heading->setOverflow(TextOverflow::Ellipsis);
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(heading, 1);
    headingRow->addWidget(_saveCurrent);
    auto* transfer = new QHBoxLayout;
    transfer->addWidget(_export);
    transfer->addWidget(_import);
    transfer->addStretch(1);
    TrText* note = app_theme::translatedText(
        QString::fromUtf8("Plik .tvscene zawiera jedną zapisaną scenę wraz z tłem i własnymi celami. Możesz go wysłać "
                          "innej osobie lub zaimportować paczkę pobraną ze strony OrvaneSystems."),
        12, app_theme::onSurfaceMuted, this);

    _column->setContentsMargins(FrostedPanel::padding, FrostedPanel::padding, FrostedPanel::padding,
                                FrostedPanel::padding);
    _column->setSpacing(sectionSpacing);
    _column->addLayout(headingRow);
    _column->addLayout(transfer);
    _column->addWidget(note);  // the list section goes in above it
    // Needs the note in the column already, because the first list is inserted just before the
    // last item.
    buildList();
    followWindowWidth(this, windowMargin, widest, narrowest);
}

void SavedStagesConfig::chooseFilter(const std::string& filter) {
    _filter = filter;
    buildList();
}

void SavedStagesConfig::buildList() {
    const std::vector<std::string> words = savedStageFilterWords(_values.stages);
    // A filter that is not among the words would leave no chip marked, so it falls back to
    // allStagesFilter.
    if (std::find(words.begin(), words.end(), _filter) == words.end()) _filter = allStagesFilter;

    auto* list = new QWidget(this);
    list->setObjectName("saved-stages-list");
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(tileSpacing);
    column->addWidget(app_theme::translatedText(QStringLiteral("Szybki start"), 14, app_theme::onSurface, list,
                                                QFont::Bold));
    // These pointers lead into the old list, which is about to go, so each group is emptied before
    // it is filled again.
    _quickStarts.clear();
    // The quick starts are picked from the whole stage list, so they stay the same whatever filter
    // is chosen.
    for (std::size_t index : quickStartStageIndexes(_values.stages)) {
        _quickStarts.push_back(quickStart(index, list));
        column->addWidget(_quickStarts.back());
    }
    auto* chipRow = new FlowLayout(nullptr, tileSpacing, tileSpacing);
    _chips.clear();
    for (const std::string& word : words) {
        auto* chip = new TrainingCenterFilterChip(QString::fromStdString(word), word == _filter,
                                                  [this, word] { chooseFilter(word); }, list);
        chip->setObjectName("saved-stages-filter");
        _chips.push_back(chip);
        chipRow->addWidget(chip);
    }
    column->addSpacing(6);
    column->addLayout(chipRow);
    _tiles.clear();
    // index counts all stages, not just the shown ones: if only stages 0 and 2 pass, the second
    // tile still acts on stage 2.
    for (std::size_t index = 0; index < _values.stages.size(); ++index) {
        if (!savedStagePasses(_values.stages[index], _filter)) continue;
        _tiles.push_back(tile(index, list));
        column->addWidget(_tiles.back());
    }
    _empty = nullptr;
    if (_tiles.empty()) {
        _empty = app_theme::translatedText(QStringLiteral("Brak scenariuszy w tej kategorii."), 13,
                                           app_theme::onSurfaceMuted, list);
        column->addWidget(_empty);
    }

    // A chip's press is still running in the old list: it goes once the press is over.
    if (_list) {
        // replaceWidget hands back the old layout item, which the caller owns. Deleting it frees
        // the item but not the widget, which is hidden and deleted separately.
        delete _column->replaceWidget(_list, list);
        _list->hide();
        _list->deleteLater();
    } else {
        // On the first build the column holds the heading row, the transfer row and the note, so
        // count() - 1 is 2 and the list lands above the note.
        _column->insertWidget(_column->count() - 1, list);
    }
    _list = list;
}

QuickStartScenarioCard* SavedStagesConfig::quickStart(std::size_t index, QWidget* parent) const {
    const StageConfiguration& stage = _values.stages[index];
    return new QuickStartScenarioCard(stage, catalogueEntry(_values.backgrounds, stage.backgroundIndex),
                                      catalogueEntry(_values.targetTypes, stage.targetTypeIndex),
                                      boundTo(_actions.open, index), parent);
}

SavedStageTile* SavedStagesConfig::tile(std::size_t index, QWidget* parent) const {
    const StageConfiguration& stage = _values.stages[index];
    SavedStageTileActions actions;
    actions.onApply = boundTo(_actions.apply, index);
    actions.onToggleFavourite = boundTo(_actions.toggleFavourite, index);
    // The last remaining stage cannot be removed: with one stage onDelete stays empty and the tile
    // disables its bin.
    if (_values.stages.size() >= 2) actions.onDelete = boundTo(_actions.remove, index);
    // gongs is a pointer and is dereferenced here, so it must be set whenever a tile is built.
    return new SavedStageTile(stage, catalogueEntry(_values.backgrounds, stage.backgroundIndex),
                              catalogueEntry(_values.distances, stage.distanceIndex),
                              catalogueEntry(_values.targetTypes, stage.targetTypeIndex),
                              catalogueEntry(*_values.gongs, stage.gongIndex), std::move(actions), parent);
}

void SavedStagesConfig::showTexts() { showTranslatedLabels({_saveCurrent, _export, _import}); }

void SavedStagesConfig::paintEvent(QPaintEvent*) { paintFrostedBox(*this); }

}  // namespace tarvona
