/*
 * Lays out the scenario catalogue and keeps it in step with what the home hands over. setInput()
 * stores the input and passes statuses and actions to the top bar; _rebuild() follows for the
 * first input, or when stages, backgrounds, target types, marks or the selected stage differ, and
 * also after a change of filter. A rebuild picks the backdrop, filters the entries, replaces chips
 * and strip, and gives each entry an empty card slot. _makeVisibleCards() fills the slots whose
 * cells lie in view, after a rebuild and whenever the catalogue scrolls or the geometry changes.
 */
#include "app/main/training_center_screen.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QScrollArea>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_version/app_version.h"
#include "app/l10n/tr_text.h"
#include "app/main/active_scenario_strip.h"
#include "app/main/training_center_filter_chip.h"
#include "app/main/training_center_pictures.h"
#include "app/stage/core/built_in_stages.h"
#include "app/ui/app_theme.h"
#include "app/ui/flow_layout.h"
#include "app/ui/button_looks.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/ui/painted_icons.h"
#include "app/ui/painted_overlay.h"
#include "app/main/stage_background_image.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "app/scene/training_center_games.h"
#include "app/main/training_center_top_bar.h"
#include "app/main/training_scenario_card.h"
#include "app/startup/startup_intro.h"

namespace tarvona {

namespace {

constexpr int cardGap = 16;
constexpr int headWidest = 980;
constexpr int chipGap = 10;

// Takes a view out of the catalogue. A press on the view itself may have asked
// for the rebuild that drops it: it goes once the press is over.
void discard(QWidget* view) {
    view->hide();
    view->setParent(nullptr);
    // With its parent gone the view has no owner, so without this call it would never be freed.
    view->deleteLater();
}

// Columns for the width the grid has: 4 from 1320, 3 from 980, 2 from 680, else 1.
int columnsFor(int width) {
    if (width >= 1320) return 4;
    if (width >= 980) return 3;
    if (width >= 680) return 2;
    return 1;
}

// The backdrop's darkening: a vertical gradient and a faint gold glow from the upper right.
void paintBackdropShade(QPainter& painter, const QRect& area) {
    // Both gradients start from the point (0, 0) and take only their size from the area, so the
    // area has to be the overlay's whole rectangle.
    QLinearGradient dark(0, 0, 0, area.height());
    dark.setColorAt(0, QColor(7, 11, 13, 200));
    dark.setColorAt(0.5, QColor(7, 11, 13, 170));
    dark.setColorAt(1, QColor(7, 11, 13, 235));
    painter.fillRect(area, dark);
    // The radius follows the longer side: at 1920 by 1080 the glow fades out 1152 from the upper
    // right corner.
    QRadialGradient glow(QPointF(area.width(), 0), std::max(area.width(), area.height()) * 0.6);
    glow.setColorAt(0, QColor(212, 162, 62, 46));
    glow.setColorAt(1, QColor(212, 162, 62, 0));
    painter.fillRect(area, glow);
}

}  // namespace

// The catalogue's cards in rows, 16 apart both ways, each card as wide as its
// column and 1.18 times narrower than wide (1.42 with one column). It knows only
// how many cards it lays out and where each one goes; the centre makes a card
// when its place comes into view and is told whenever the grid moves or resizes.
class ScenarioCardGrid : public QWidget {
public:
    explicit ScenarioCardGrid(std::function<void()> geometryChanged, QWidget* parent)
        : QWidget(parent), _geometryChanged(std::move(geometryChanged)) {
        // The flag lets the column's layout ask heightForWidth(). The cards are placed by hand, so
        // no layout inside the grid could supply its height.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // The height needed depends on the count, so the surrounding layout has to ask for it again.
    void setCount(int count) {
        _count = count;
        updateGeometry();
    }
    int count() const { return _count; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        if (_count == 0) return 0;
        const int columns = columnsFor(width);
        // Rounded up, so a part-filled last row counts: 7 cards at width 1000 stand in 3 columns,
        // (7 + 2) / 3 = 3 rows of 272, and the height is 3 * 272 + 2 * 16 = 848.
        const int rows = (_count + columns - 1) / columns;
        return rows * cardSize(width).height() + (rows - 1) * cardGap;
    }
    QSize sizeHint() const override { return {960, heightForWidth(960)}; }

    // The place of card index at the grid's width.
    QRect cell(int index) const {
        // Cells fill row by row: at width 1000, card 4 falls in column 1 of row 1, at (322 + 16,
        // 272 + 16) = (338, 288).
        const int columns = columnsFor(width());
        const QSize card = cardSize(width());
        const int column = index % columns, row = index / columns;
        return {QPoint(column * (card.width() + cardGap), row * (card.height() + cardGap)), card};
    }

protected:
    void resizeEvent(QResizeEvent*) override { _geometryChanged(); }
    // A move counts too: when the head above wraps onto another line, the grid shifts under the
    // viewport and other cells come into view.
    void moveEvent(QMoveEvent*) override { _geometryChanged(); }

private:
    // The gaps come off before the division: (1000 - 2 * 16) / 3 gives cards 322 wide, and 322 /
    // 1.18 makes them 272 high, both rounded down. The lower limit keeps the width at 1 or more in
    // a grid that has no room yet.
    static QSize cardSize(int width) {
        const int columns = columnsFor(width);
        const int cardWidth = std::max(1, (width - (columns - 1) * cardGap) / columns);
        return {cardWidth, int(cardWidth / (columns == 1 ? 1.42 : 1.18))};
    }

    std::function<void()> _geometryChanged;
    int _count = 0;
};

// The children are made from the bottom up, shade, bar, catalogue, because a later child lies
// above an earlier one. Nothing is listed before the first setInput(): until then _cards is empty
// and _makeVisibleCards() finds nothing to place.
TrainingCenterScreen::TrainingCenterScreen(QWidget* parent)
    : QWidget(parent),
      _backdropShade(new PaintedOverlay(paintBackdropShade, this)),
      _topBar(new TrainingCenterTopBar(this)),
      _catalogue(new QScrollArea(this)) {
    setObjectName("TrainingCenterScreen");
    auto* column = new QWidget();
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(24, 20, 24, 30);
    rows->setSpacing(0);

    // The head, at most 980 wide: title, version and intro on one wrapping line,
    // the prompt, the active stage and the filter chips.
    auto* head = new QWidget(column);
    head->setMaximumWidth(headWidest);
    head->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* headRows = new QVBoxLayout(head);
    headRows->setContentsMargins(0, 0, 0, 0);
    headRows->setSpacing(0);
    auto* titleLine = new QWidget(head);
    auto* titleFlow = new FlowLayout(titleLine, 18, 4);
    titleFlow->setContentsMargins(0, 0, 0, 0);
    titleFlow->setLines(FlowLayout::Lines::centred);
    TrText* title = app_theme::translatedText(QStringLiteral("Centrum treningu"), 30, 0xFFFFFFFF, titleLine, QFont::Black);
    title->setMaxLines(1);
    _version = app_theme::plainTextLine(14, titleLine);
    _version->setObjectName("centre-version");
    app_theme::setTextColour(_version, app_theme::onSurfaceMuted);
    _watchIntro = makeButton(QStringLiteral("Obejrzyj intro"), ButtonLook::text, titleLine);
    _watchIntro->setObjectName("WatchIntro");
    _watchIntro->setIcon(paintedIcon(PaintedIcon::play, QColor::fromRgba(TrainingScenarioCard::gold), 18));
    // The replay is looked up at the moment of the click; if there is none, the click does
    // nothing.
    connect(_watchIntro, &QPushButton::clicked, this, [this] {
        if (const auto replay = AppStartupSplash::replayOf(this)) replay();
    });
    titleFlow->addWidget(title);
    titleFlow->addWidget(_version);
    titleFlow->addWidget(_watchIntro);
    TrText* line = app_theme::translatedText(
        QStringLiteral("Wybierz scenę, poznaj zasady i rozpocznij trening przyciskiem START."), 15,
        app_theme::onSurfaceMuted, head);
    // Each rebuild replaces the strip. The slot keeps its place between the prompt and the chips,
    // so the rest of the head is left alone.
    _stripSlot = new QWidget(head);
    auto* stripLayout = new QVBoxLayout(_stripSlot);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    _chipRow = new QWidget(head);
    auto* chipFlow = new FlowLayout(_chipRow, chipGap, chipGap);
    chipFlow->setContentsMargins(0, 0, 0, 0);
    headRows->addWidget(titleLine);
    headRows->addSpacing(6);
    headRows->addWidget(line);
    headRows->addSpacing(18);
    headRows->addWidget(_stripSlot);
    headRows->addSpacing(18);
    headRows->addWidget(_chipRow);
    rows->addWidget(head);
    rows->addSpacing(20);

    _grid = new ScenarioCardGrid([this] { _makeVisibleCards(); }, column);
    rows->addWidget(_grid);
    // Text and grid share the space under the head; _buildCardVariant() shows one and hides the
    // other.
    _emptyText = app_theme::translatedText(QStringLiteral("Brak scen w wybranej kategorii"), 18,
                                           app_theme::onSurfaceMuted, column, QFont::Bold);
    _emptyText->setObjectName("centre-empty");
    _emptyText->setAlignment(Qt::AlignHCenter);
    _emptyText->hide();
    rows->addWidget(_emptyText, 1, Qt::AlignCenter);

    _catalogue->setWidget(column);
    _catalogue->setWidgetResizable(true);
    _catalogue->setFrameShape(QFrame::NoFrame);
    _catalogue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so that the width left for the grid, and with it the number of columns, does
    // not depend on how long the list is.
    _catalogue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _catalogue->verticalScrollBar()->setStyleSheet(app_theme::thinScrollBarStyle(TrainingScenarioCard::gold));
    connect(_catalogue->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _makeVisibleCards(); });
    // The backdrop shows through the catalogue.
    _catalogue->viewport()->setAutoFillBackground(false);
    // This has to come after setWidget(), which turns the automatic background of its widget on.
    column->setAutoFillBackground(false);
}

// The result may refer into _input, so it must not be kept across a setInput().
const std::vector<StageConfiguration>& TrainingCenterScreen::stageSource() const {
    const std::vector<StageConfiguration>& stages = stagesOf(_input.stages);
    return stages.empty() ? builtInStages() : stages;
}

// _rebuild() uses this as an index without a further check, so the source must hold at least one
// stage.
std::int64_t TrainingCenterScreen::clampedSelectedIndex() const {
    return std::int64_t(clampedCatalogueIndex(_input.selectedStageIndex, stageSource().size()));
}

void TrainingCenterScreen::setInput(TrainingCenterInput input) {
    // Compared while _input still holds the old values. Statuses and callbacks are left out on
    // purpose: the bar receives its share on each call, and the actions of cards and strip read
    // their callbacks from _input when they run.
    const bool sameCards = _built && sameStages(input.stages, _input.stages) && input.backgrounds == _input.backgrounds &&
                           input.targetTypes == _input.targetTypes &&
                           input.selectedStageIndex == _input.selectedStageIndex &&
                           input.reviewKeys == _input.reviewKeys;
    _input = std::move(input);
    _topBar->setStatuses(_input.cameraStatus, _input.displayStatus, _input.calibrationReady);
    _topBar->setActions({_input.openPanel, _input.openBuilder, _input.openSettings, _input.openHistory});
    if (!sameCards) _rebuild();
}

// The scroll position is reset in any case, but cards are made again only if the filter really
// changes. Before the first input there is nothing to rebuild, and the new filter simply waits for
// it.
void TrainingCenterScreen::leave() {
    _catalogue->verticalScrollBar()->setValue(0);
    if (_selectedFilter == favouritesFilter) return;
    _selectedFilter = favouritesFilter;
    if (_built) _rebuild();
}

std::string TrainingCenterScreen::_reviewKey(const TrainingCenterEntry& entry) const { return centerReviewKey(entry); }

bool TrainingCenterScreen::_matchesFilter(const TrainingCenterEntry& entry) const {
    return centerEntryMatches(entry, _selectedFilter, _input.reviewKeys);
}

void TrainingCenterScreen::_toggleReview(const TrainingCenterEntry& entry) {
    // The home rebuilds the centre, which may delete the card that asked: call a copy.
    const auto toggle = _input.onToggleReview;
    if (toggle) toggle(_reviewKey(entry));
}

// _input and _selectedFilter must be up to date before this runs. source and selectedStage are
// references into the stage list, so nothing called from here may replace _input.
void TrainingCenterScreen::_rebuild() {
    _built = true;
    const std::vector<StageConfiguration>& source = stageSource();
    const std::int64_t selected = clampedSelectedIndex();
    const StageConfiguration& selectedStage = source[std::size_t(selected)];
    _showBackdrop(selectedStage);
    _filterWords = centerFilterWords(source);
    std::vector<TrainingCenterEntry> entries;
    // The built-in scenarios go first; their keys are negative, which is how later steps tell them
    // from stages.
    for (const TrainingCenterEntry& entry : builtInCenterEntries()) {
        if (_matchesFilter(entry)) entries.push_back(entry);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        // The key is the place in the whole source, not in the filtered list: if stage 5 alone
        // passes the filter, its slot is the first after the built-in ones but its key is still 5,
        // the index the home expects.
        TrainingCenterEntry entry{std::int64_t(i), {}, source[i]};
        if (_matchesFilter(entry)) entries.push_back(std::move(entry));
    }
    _categoryFilters(_filterWords);
    _buildCardVariant(selected, selectedStage, std::move(entries));
}

void TrainingCenterScreen::_showBackdrop(const StageConfiguration& selected) {
    // The backdrop is the selected stage's background, made again only when it changes.
    if (_input.backgrounds.empty()) {
        // With no background at all, the flat colour from paintEvent() is what lies under the
        // shade.
        delete _backdrop;
        _backdrop = nullptr;
        return;
    }
    const StageBackground& backdrop = _backgroundAt(selected.backgroundIndex);
    if (_backdrop && _backdrop->background() == backdrop) return;
    delete _backdrop;
    _backdrop = new StageBackgroundImage(backdrop, this);
    // The backdrop stands outside any layout and may be made long after the last resize, so it
    // takes the centre's size here. Made last, it would cover everything, hence lower(); and a
    // child added to a visible parent stays hidden until it is shown.
    _backdrop->setGeometry(rect());
    _backdrop->lower();
    _backdrop->show();
}

void TrainingCenterScreen::_categoryFilters(const std::vector<std::string>& words) {
    for (TrainingCenterFilterChip* chip : _chips) {
        _chipRow->layout()->removeWidget(chip);
        discard(chip);
    }
    _chips.clear();
    // A discarded chip no longer has a parent and can outlive the centre until its deferred
    // deletion, so its action holds a guarded pointer.
    QPointer<TrainingCenterScreen> self(this);
    for (const std::string& word : words) {
        auto* chip = new TrainingCenterFilterChip(QString::fromStdString(word), word == _selectedFilter,
                                                  [self, word] {
                                                      if (self) self->_selectFilter(word);
                                                  },
                                                  _chipRow);
        _chipRow->layout()->addWidget(chip);
        _chips.push_back(chip);
    }
}

void TrainingCenterScreen::_selectFilter(const std::string& word) {
    // The word is copied before the rebuild, as the reference leads into the action of the pressed
    // chip, which the rebuild discards.
    _selectedFilter = word;
    _rebuild();
}

void TrainingCenterScreen::_buildCardVariant(std::int64_t selectedIndex, const StageConfiguration& selected,
                                             std::vector<TrainingCenterEntry> entries) {
    // The strip of the active stage, which opens it as its card would.
    if (_strip) {
        _stripSlot->layout()->removeWidget(_strip);
        discard(_strip);
    }
    // With a stage index as its key, the entry takes the same path through _openAction() as the
    // card of that stage.
    const TrainingCenterEntry activeEntry{selectedIndex, {}, selected};
    _strip = new ActiveScenarioStrip(selected, _openAction(activeEntry), _stripSlot);
    _stripSlot->layout()->addWidget(_strip);

    // The old cards are children of the grid and would go on showing there if the slots were
    // merely overwritten. Slots never scrolled into view are still null.
    for (TrainingScenarioCard* card : _cards) {
        if (card) discard(card);
    }
    _entries = std::move(entries);
    // _cards and _entries run in parallel: the same index means the same entry, and _makeCard()
    // and revealCard() rely on it.
    _cards.assign(_entries.size(), nullptr);
    _grid->setCount(int(_entries.size()));
    _grid->setVisible(!_entries.empty());
    _emptyText->setVisible(_entries.empty());
    // Called directly, because a new list that leaves the grid's size as it was brings no resize
    // event.
    _makeVisibleCards();
}

// A card once made stays until the next rebuild, even when scrolled out of view. It is placed
// again on each pass, since a change in the number of columns moves and resizes the cells.
void TrainingCenterScreen::_makeVisibleCards() {
    if (_grid->width() <= 0) return;
    QWidget* viewport = _catalogue->viewport();
    // The viewport's rectangle in the grid's coordinates: with the grid 300 below the top of the
    // column and the catalogue scrolled by 500, it starts at y = 200.
    const QRect visible =
        QRect(_grid->mapFrom(viewport, QPoint(0, 0)), viewport->size()).intersected(_grid->rect());
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        const QRect cell = _grid->cell(int(i));
        if (!_cards[i]) {
            if (!visible.intersects(cell)) continue;
            _cards[i] = _makeCard(i);
        }
        _cards[i]->setGeometry(cell);
        // The grid has no layout that would show a child added later.
        _cards[i]->show();
    }
}

// The card becomes a child of the grid, but the caller has to store, place and show it.
TrainingScenarioCard* TrainingCenterScreen::_makeCard(std::size_t slot) {
    const TrainingCenterEntry& entry = _entries[slot];
    const bool marked = _input.reviewKeys.contains(_reviewKey(entry));
    QPointer<TrainingCenterScreen> self(this);
    std::function<void()> mark;
    // The action keeps its own copy of the entry, because a rebuild replaces _entries while the
    // old card may still be alive. If the home gives no toggle, the card receives an empty action.
    if (_input.onToggleReview) {
        mark = [self, entry] {
            if (self) self->_toggleReview(entry);
        };
    }
    const bool selected = entry.key >= 0 && entry.key == clampedSelectedIndex();
    return new TrainingScenarioCard(trainingCenterPicture(entry), entry.record, marked, std::move(mark),
                                    _backgroundAt(entry.record.backgroundIndex), _input.targetTypes, selected,
                                    _openAction(entry), _grid);
}

TrainingScenarioCard* TrainingCenterScreen::revealCard(std::size_t index) {
    if (index >= _cards.size()) return nullptr;
    const QRect cell = _grid->cell(int(index));
    const QPoint middle = _grid->mapTo(_catalogue->widget(), cell.center());
    // The margin reaches from the cell's middle past its upper and lower edges: for a cell 272
    // high it is 137 each way, so the whole card comes into view and not just its centre.
    _catalogue->ensureVisible(middle.x(), middle.y(), 0, cell.height() / 2 + 1);
    // If the cell was in view already, the scroll bar does not move and sends no signal, so the
    // pass is made here as well.
    _makeVisibleCards();
    // Before the catalogue has been laid out nothing counts as in view: the card is made at its place.
    if (!_cards[index]) {
        _cards[index] = _makeCard(index);
        _cards[index]->setGeometry(cell);
        _cards[index]->show();
    }
    return _cards[index];
}

// Entries with keys from 0 up are stages and go to the home by index; the others are looked up by
// identityKey. Both actions read the centre's state when they run, so a later input reaches cards
// already made.
std::function<void()> TrainingCenterScreen::_openAction(const TrainingCenterEntry& entry) {
    QPointer<TrainingCenterScreen> self(this);
    if (entry.key >= 0) {
        // The built-in catalogue listed in place of the home's stages has indexes the home does not know.
        if (stagesOf(_input.stages).empty()) return {};
        return [self, index = entry.key] {
            // The home's rebuild may replace this input: call a copy of the action.
            if (!self) return;
            const auto open = self->_input.openStage;
            if (open) open(index);
        };
    }
    const auto open = trainingCenterGameOpener(entry.identityKey);
    if (!open) return {};
    return [self, open] {
        if (self) open(self->_gameContext());
    };
}

// Gathered afresh at each opening, so the calibration state is the current one. The climb stops at
// the nearest TrainerHomeScreen; without one, audio, store and scheduler keep their initial
// values.
TrainingCenterGameContext TrainingCenterScreen::_gameContext() {
    TrainingCenterGameContext context{this, _input.calibrationReady};
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* homeScreen = qobject_cast<TrainerHomeScreen*>(w)) {
            context.timerAudio = &homeScreen->home().trainingAudio();
            context.timerStore = &homeScreen->home().timerStore();
            context.scheduler = &homeScreen->home().scheduler();
            break;
        }
    }
    return context;
}

const StageBackground& TrainingCenterScreen::_backgroundAt(std::int64_t index) const {
    // Static, so that the reference given out for an empty list stays valid after the call.
    static const StageBackground none;
    return _input.backgrounds.empty() ? none : catalogueEntry(_input.backgrounds, index);
}

void TrainingCenterScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(app_theme::background));
}

void TrainingCenterScreen::showEvent(QShowEvent* event) {
    // The intro can be watched again only under a start-up film. Made before
    // it lay under the root's language, the button shows its label again here.
    _watchIntro->setEnabled(bool(AppStartupSplash::replayOf(this)));
    showTranslatedLabels({_watchIntro});
    _version->setText(displayedAppVersion(this));
    QWidget::showEvent(event);
}

void TrainingCenterScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The button and the version line are given finished text, so both have to be set anew in
        // the new language.
        showTranslatedLabels({_watchIntro});
        _version->setText(displayedAppVersion(this));
    }
    QWidget::changeEvent(event);
}

void TrainingCenterScreen::resizeEvent(QResizeEvent* event) {
    if (_backdrop) _backdrop->setGeometry(rect());
    _backdropShade->setGeometry(rect());
    // The same test as in the bar's arrange(), so that both agree on the height. The catalogue
    // below is placed by barHeight rather than the bar's own height, which can still be the old
    // fixed one until the bar has handled its resize.
    const int barHeight = width() >= TrainingCenterTopBar::wideFrom ? TrainingCenterTopBar::wideHeight
                                                                    : TrainingCenterTopBar::compactHeight;
    _topBar->setGeometry(0, 0, width(), barHeight);
    _catalogue->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
    QWidget::resizeEvent(event);
    // A taller viewport can uncover more rows without the grid itself moving or changing size.
    _makeVisibleCards();
}

}  // namespace tarvona
