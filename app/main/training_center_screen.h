#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/main/training_center_entries.h"
#include "app/stage/core/shared_stage_list.h"
#include "app/stage/core/stage_background.h"
#include "app/stage/core/target_type_definition.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace tarvona {

class ActiveScenarioStrip;
class ScenarioCardGrid;
class StageBackgroundImage;
class TrText;
class TrainingCenterFilterChip;
class TrainingCenterTopBar;
class TrainingScenarioCard;
struct TrainingCenterGameContext;

// What the home hands the training centre on every rebuild.
struct TrainingCenterInput {
    SharedStageList stages;                    // the home's stage list
    std::vector<StageBackground> backgrounds;  // never empty
    std::vector<TargetTypeDefinition> targetTypes;  // never empty
    QString cameraStatus;   // Polish status lines of the home
    QString displayStatus;
    bool calibrationReady = false;
    std::set<std::string> reviewKeys;  // the review keys of the marked entries
    std::function<void(const std::string& reviewKey)> onToggleReview;
    std::int64_t selectedStageIndex = 0;  // the home's active stage
    std::function<void(std::int64_t stageIndex)> openStage;
    std::function<void()> openPanel;
    std::function<void()> openBuilder;
    std::function<void()> openSettings;
    std::function<void()> openHistory;
};

// The scenario catalogue on which the home opens: over the selected stage's
// background, darkened, the top bar with the camera, display and calibration
// state and the four buttons that open the projection stage with its panel,
// and under it a scrolling column: the title with the version and "Obejrzyj
// intro", the strip of the active stage, the filter chips, and a grid of cards
// of the entries the chosen filter lists, first the 26 built-in scenarios (each
// opens its own screen), then one per stage of the home's list (which hands its
// index to the home). A card is made only once it scrolls into view. The centre
// keeps nothing of its own but the chosen filter: marks, stages and the selected
// stage are the home's, and the cards are made again only when one of them
// changes or another filter is chosen. Main thread only.
class TrainingCenterScreen : public QWidget {
    Q_OBJECT
public:
    explicit TrainingCenterScreen(QWidget* parent = nullptr);

    void setInput(TrainingCenterInput input);
    const TrainingCenterInput& input() const { return _input; }

    TrainingCenterTopBar* topBar() const { return _topBar; }
    QScrollArea* catalogue() const { return _catalogue; }
    ActiveScenarioStrip* activeStrip() const { return _strip; }
    // "Brak scen w wybranej kategorii", shown in place of the grid when no entry passes the filter.
    TrText* emptyText() const { return _emptyText; }

    // The listed stages: the home's, or the built-in stage catalogue while the
    // home hands none (whose indexes are not the home's: nothing opens them).
    const std::vector<StageConfiguration>& stageSource() const;
    // The stage shown as the backdrop and in the strip: the selected one, its index clamped.
    std::int64_t clampedSelectedIndex() const;

    // The filter words in chip order, the chosen one and the chips.
    const std::vector<std::string>& filterWords() const { return _filterWords; }
    const std::string& selectedFilter() const { return _selectedFilter; }
    const std::vector<TrainingCenterFilterChip*>& filterChips() const { return _chips; }
    // The entries the chosen filter lists, in catalogue order.
    const std::vector<TrainingCenterEntry>& shownEntries() const { return _entries; }
    // One slot per listed entry: its card once it has scrolled into view, nullptr before.
    const std::vector<TrainingScenarioCard*>& cards() const { return _cards; }
    // Scrolls the catalogue until the card of listed entry index is in view and
    // gives it (nullptr for an index beyond the list).
    TrainingScenarioCard* revealCard(std::size_t index);

    // The home leaves the centre for the stage: the next visit starts again with
    // "ULUBIONE" at the top. A page pushed above the centre keeps both.
    void leave();

    // The review key of an entry and whether the chosen filter lists it.
    std::string _reviewKey(const TrainingCenterEntry& entry) const;
    bool _matchesFilter(const TrainingCenterEntry& entry) const;
    // Asks the home to switch the entry's mark; the card changes when the home hands the new marks.
    void _toggleReview(const TrainingCenterEntry& entry);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _rebuild();
    void _showBackdrop(const StageConfiguration& selected);
    void _categoryFilters(const std::vector<std::string>& words);
    void _buildCardVariant(std::int64_t selectedIndex, const StageConfiguration& selected,
                           std::vector<TrainingCenterEntry> entries);
    void _selectFilter(const std::string& word);
    // Places the made cards and makes those whose place has come into view.
    void _makeVisibleCards();
    TrainingScenarioCard* _makeCard(std::size_t slot);
    // What an entry's "OTWÓRZ SCENĘ" does; none when nothing can open it.
    std::function<void()> _openAction(const TrainingCenterEntry& entry);
    TrainingCenterGameContext _gameContext();
    const StageBackground& _backgroundAt(std::int64_t index) const;

    TrainingCenterInput _input;
    std::string _selectedFilter{favouritesFilter};
    std::vector<std::string> _filterWords;
    std::vector<TrainingCenterEntry> _entries;
    std::vector<TrainingScenarioCard*> _cards;
    bool _built = false;

    StageBackgroundImage* _backdrop = nullptr;
    QWidget* _backdropShade;
    TrainingCenterTopBar* _topBar;
    QScrollArea* _catalogue;
    QLabel* _version;
    QPushButton* _watchIntro;
    QWidget* _stripSlot;
    ActiveScenarioStrip* _strip = nullptr;
    QWidget* _chipRow;
    std::vector<TrainingCenterFilterChip*> _chips;
    ScenarioCardGrid* _grid;
    TrText* _emptyText;
};

}  // namespace tarvona
