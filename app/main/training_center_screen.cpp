#include "app/main/training_center_screen.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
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

// Columns for the width the grid has: 4 from 1320, 3 from 980, 2 from 680, else 1.
int columnsFor(int width) {
    if (width >= 1320) return 4;
    if (width >= 980) return 3;
    if (width >= 680) return 2;
    return 1;
}

// The backdrop's darkening: a vertical gradient and a faint gold glow from the upper right.
void paintBackdropShade(QPainter& painter, const QRect& area) {
    QLinearGradient dark(0, 0, 0, area.height());
    dark.setColorAt(0, QColor(7, 11, 13, 200));
    dark.setColorAt(0.5, QColor(7, 11, 13, 170));
    dark.setColorAt(1, QColor(7, 11, 13, 235));
    painter.fillRect(area, dark);
    QRadialGradient glow(QPointF(area.width(), 0), std::max(area.width(), area.height()) * 0.6);
    glow.setColorAt(0, QColor(212, 162, 62, 46));
    glow.setColorAt(1, QColor(212, 162, 62, 0));
    painter.fillRect(area, glow);
}

}  // namespace

// The catalogue's cards in rows, 16 apart both ways, each card as wide as its
// column and 1.18 times narrower than wide (1.42 with one column). The cards are
// placed whenever the grid's width or its set of cards changes: new cards made
// at an unchanged width get no resize event of the grid.
class ScenarioCardGrid : public QWidget {
public:
    explicit ScenarioCardGrid(QWidget* parent) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const int count = int(cards().size());
        if (count == 0) return 0;
        const int columns = columnsFor(width);
        const int rows = (count + columns - 1) / columns;
        return rows * cardSize(width).height() + (rows - 1) * cardGap;
    }
    QSize sizeHint() const override { return {960, heightForWidth(960)}; }

    void placeCards() {
        const int columns = columnsFor(width());
        const QSize card = cardSize(width());
        const auto shown = cards();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int column = int(i) % columns, row = int(i) / columns;
            shown[i]->setGeometry(column * (card.width() + cardGap), row * (card.height() + cardGap), card.width(),
                                  card.height());
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { placeCards(); }

private:
    std::vector<QWidget*> cards() const {
        std::vector<QWidget*> found;
        for (QObject* child : children()) {
            if (auto* card = qobject_cast<TrainingScenarioCard*>(child)) found.push_back(card);
        }
        return found;
    }
    static QSize cardSize(int width) {
        const int columns = columnsFor(width);
        const int cardWidth = std::max(1, (width - (columns - 1) * cardGap) / columns);
        return {cardWidth, int(cardWidth / (columns == 1 ? 1.42 : 1.18))};
    }
};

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
    TrText* title = app_theme::translatedText(QStringLiteral("Centrum treningu"), 30, 0xFFFFFFFF, column, QFont::Black);
    TrText* line = app_theme::translatedText(
        QStringLiteral("Wybierz scenę, poznaj zasady i rozpocznij trening przyciskiem START."), 15,
        app_theme::onSurfaceMuted, column);
    for (TrText* text : {title, line}) text->setMaximumWidth(headWidest);
    rows->addWidget(title);
    _watchIntro = makeButton(QStringLiteral("Obejrzyj intro"), ButtonLook::text, column);
    _watchIntro->setObjectName("WatchIntro");
    _watchIntro->setIcon(paintedIcon(PaintedIcon::play, QColor::fromRgba(TrainingScenarioCard::gold), 18));
    // Its icon lines up with the title's first letter.
    _watchIntro->setStyleSheet(_watchIntro->styleSheet() + QStringLiteral("QPushButton { padding-left: 0px; }"));
    connect(_watchIntro, &QPushButton::clicked, this, [this] {
        if (const auto replay = AppStartupSplash::replayOf(this)) replay();
    });
    rows->addWidget(_watchIntro, 0, Qt::AlignLeft);
    rows->addSpacing(6);
    rows->addWidget(line);
    rows->addSpacing(20);
    _grid = new ScenarioCardGrid(column);
    rows->addWidget(_grid);
    rows->addStretch(1);

    _catalogue->setWidget(column);
    _catalogue->setWidgetResizable(true);
    _catalogue->setFrameShape(QFrame::NoFrame);
    _catalogue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _catalogue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _catalogue->verticalScrollBar()->setStyleSheet(app_theme::thinScrollBarStyle(TrainingScenarioCard::gold));
    // The backdrop shows through the catalogue.
    _catalogue->viewport()->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
}

std::int64_t TrainingCenterScreen::clampedSelectedIndex() const {
    return std::int64_t(clampedCatalogueIndex(_input.selectedStageIndex, stagesOf(_input.stages).size()));
}

void TrainingCenterScreen::setInput(TrainingCenterInput input) {
    const bool sameCards = _cardsMade && sameStages(input.stages, _input.stages) && input.backgrounds == _input.backgrounds &&
                           input.targetTypes == _input.targetTypes && input.selectedStageIndex == _input.selectedStageIndex;
    _input = std::move(input);
    _topBar->setStatuses(_input.cameraStatus, _input.displayStatus, _input.calibrationReady);
    _topBar->setActions({_input.openPanel, _input.openBuilder, _input.openSettings, _input.openHistory});
    if (!sameCards) makeCards();
}

void TrainingCenterScreen::makeCards() {
    _cardsMade = true;
    // A card's own button may have asked for this rebuild: the old cards go once the press is over.
    for (TrainingScenarioCard* card : _cards) {
        card->hide();
        card->setParent(nullptr);
        card->deleteLater();
    }
    _cards.clear();
    QPointer<TrainingCenterScreen> self(this);
    const auto& games = trainingCenterGames();
    for (std::size_t i = 0; i < games.size(); ++i) {
        const TrainingCenterGame& game = games[i];
        QWidget* picture = game.picture ? game.picture() : nullptr;
        const StageBackground& background = catalogueEntry(_input.backgrounds, game.record.backgroundIndex);
        _cards.push_back(new TrainingScenarioCard(picture, game.record, false, {}, background, _input.targetTypes, false,
                                                  [self, i] {
                                                      if (self) self->openGame(i);
                                                  },
                                                  _grid));
    }
    const std::int64_t selected = clampedSelectedIndex();
    const std::vector<StageConfiguration>& stages = stagesOf(_input.stages);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const StageConfiguration& stage = stages[i];
        const StageBackground& background = catalogueEntry(_input.backgrounds, stage.backgroundIndex);
        const auto index = std::int64_t(i);
        _cards.push_back(new TrainingScenarioCard(nullptr, stage, false, {}, background, _input.targetTypes,
                                                  index == selected, [self, index] {
            // The home's rebuild may replace this input: call a copy of the action.
            if (!self) return;
            const auto open = self->_input.openStage;
            if (open) open(index);
        }, _grid));
    }
    _grid->placeCards();
    for (TrainingScenarioCard* card : _cards) card->show();
    _grid->updateGeometry();

    // The backdrop is the selected stage's background, made again only when it changes.
    if (stages.empty() || _input.backgrounds.empty()) {
        delete _backdrop;
        _backdrop = nullptr;
        return;
    }
    const StageBackground& backdrop =
        catalogueEntry(_input.backgrounds, stages[std::size_t(selected)].backgroundIndex);
    if (_backdrop && _backdrop->background() == backdrop) return;
    delete _backdrop;
    _backdrop = new StageBackgroundImage(backdrop, this);
    _backdrop->setGeometry(rect());
    _backdrop->lower();
    _backdrop->show();
}

void TrainingCenterScreen::openGame(std::size_t gameIndex) {
    const auto& games = trainingCenterGames();
    if (gameIndex >= games.size() || !games[gameIndex].open) return;
    TrainingCenterGameContext context{this, _input.calibrationReady};
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* homeScreen = qobject_cast<TrainerHomeScreen*>(w)) {
            context.timerAudio = &homeScreen->home().trainingAudio();
            context.timerStore = &homeScreen->home().timerStore();
            context.scheduler = &homeScreen->home().scheduler();
            break;
        }
    }
    games[gameIndex].open(context);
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
    QWidget::showEvent(event);
}

void TrainingCenterScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTranslatedLabels({_watchIntro});
    QWidget::changeEvent(event);
}

void TrainingCenterScreen::resizeEvent(QResizeEvent* event) {
    if (_backdrop) _backdrop->setGeometry(rect());
    _backdropShade->setGeometry(rect());
    const int barHeight = width() >= TrainingCenterTopBar::wideFrom ? TrainingCenterTopBar::wideHeight
                                                                    : TrainingCenterTopBar::compactHeight;
    _topBar->setGeometry(0, 0, width(), barHeight);
    _catalogue->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
    QWidget::resizeEvent(event);
}

}  // namespace tarvona
