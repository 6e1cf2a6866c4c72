#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/main/builder_fields.h"
#include "app/stage/core/gong_definition.h"
#include "app/stage/core/stage_background.h"
#include "app/stage/core/stage_configuration.h"
#include "app/stage/core/target_type_definition.h"

class QPushButton;
class QVBoxLayout;

namespace tarvona {

class QuickStartScenarioCard;
class SavedStageTile;
class TrText;
class TrainingCenterFilterChip;

// The home's lists the saved-stages panel is made from.
struct SavedStagesValues {
    std::vector<StageConfiguration> stages;
    std::vector<StageBackground> backgrounds;
    std::vector<double> distances;
    std::vector<TargetTypeDefinition> targetTypes;
    const std::array<GongDefinition, 3>* gongs = &gongCatalogue();
    friend bool operator==(const SavedStagesValues&, const SavedStagesValues&) = default;
};

// The home's operations the panel calls; a stage is named by its place in the list.
struct SavedStagesActions {
    std::function<void(std::int64_t)> apply;
    std::function<void(std::int64_t)> open;
    std::function<void()> saveCurrent;
    std::function<void(std::int64_t)> remove;
    std::function<void(std::int64_t)> toggleFavourite;
    std::function<void()> exportPackage;
    std::function<void()> importPackage;
};

// The saved-stages panel: the heading with "ZAPISZ BIEŻĄCY", the package
// export and import, then the list section (the quick starts, the filter
// chips and a tile per stage that passes the filter) and the note on package
// files. It keeps nothing but the filter, which starts at "WSZYSTKIE" and
// falls back to it when its chip is gone; a chip rebuilds the list section
// alone. Every index a stage holds is clamped into its catalogue. Main thread only.
class SavedStagesConfig : public PlacedTextsView {
    Q_OBJECT
public:
    static constexpr int windowMargin = 144;
    static constexpr int narrowest = 320;
    static constexpr int widest = 1140;

    SavedStagesConfig(SavedStagesValues values, SavedStagesActions actions, QWidget* parent = nullptr);

    const std::string& filter() const { return _filter; }
    // Makes filter the chosen one (as its chip does) and rebuilds the list section.
    void chooseFilter(const std::string& filter);

    QPushButton* saveCurrentButton() const { return _saveCurrent; }
    QPushButton* exportButton() const { return _export; }
    QPushButton* importButton() const { return _import; }
    QWidget* listSection() const { return _list; }
    const std::vector<QuickStartScenarioCard*>& quickStarts() const { return _quickStarts; }
    const std::vector<TrainingCenterFilterChip*>& chips() const { return _chips; }
    const std::vector<SavedStageTile*>& tiles() const { return _tiles; }
    // "Brak scenariuszy w tej kategorii.", or nullptr while a stage is listed.
    TrText* emptyLine() const { return _empty; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showTexts() override;
    void buildList();
    QuickStartScenarioCard* quickStart(std::size_t index, QWidget* parent) const;
    SavedStageTile* tile(std::size_t index, QWidget* parent) const;

    SavedStagesValues _values;
    SavedStagesActions _actions;
    std::string _filter;
    QPushButton* _saveCurrent;
    QPushButton* _export;
    QPushButton* _import;
    QVBoxLayout* _column;
    QWidget* _list = nullptr;
    std::vector<QuickStartScenarioCard*> _quickStarts;
    std::vector<TrainingCenterFilterChip*> _chips;
    std::vector<SavedStageTile*> _tiles;
    TrText* _empty = nullptr;
};

}  // namespace tarvona
