/*
 * Runs a game's load and moves the page between a busy indicator, a failure view with a retry
 * button, and the scene shell. startLoad numbers the attempt and hands the load a callback;
 * finishLoad then builds the shell or calls showFailure, from where retry begins the next attempt.
 * The _attempt counter and the shared _alive flag decide whether a late callback still counts.
 */
#include "app/scene/game_screen_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/l10n/translated_literals.h"
#include "app/scene/reactive_training_screen.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"

namespace tarvona {

namespace {

// The selectors match the object names set in the constructor, so a name has to change in both
// places. The text is read as Latin-1; keep it to plain ASCII.
const char* pageStyle =
    "QWidget#game-page { background: #0B1116; }"
    "QWidget#game-page-bar { background: #131C23; }"
    "QLabel#game-page-title { color: #F2F5F7; font: bold 18px; }"
    "QToolButton#game-page-back { color: #F2F5F7; font: bold 22px; border: none; padding: 6px 14px; }"
    "QLabel#game-page-failure { color: #F2F5F7; font: 17px; }"
    "QPushButton#game-page-retry { color: #0B1116; background: #FFB547; font: bold 15px; border: none;"
    " border-radius: 6px; padding: 10px 28px; }"
    "QPushButton#game-page-retry:disabled { background: #7A6440; }"
    "QProgressBar#game-page-progress { background: #1D2830; border: none; border-radius: 3px; max-height: 6px; }"
    "QProgressBar#game-page-progress::chunk { background: #FFB547; border-radius: 3px; }";

}  // namespace

GameScreenPage::GameScreenPage(GameScreenTexts texts, GameSceneLoad load, ReactiveSceneInputs inputs, QWidget* parent)
    : QWidget(parent), _texts(std::move(texts)), _load(std::move(load)), _inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("game-page"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(pageStyle));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("game-page-bar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(64);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 0, 24, 0);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("game-page-back"));
    back->setText(QStringLiteral("←"));
    back->setFocusPolicy(Qt::NoFocus);
    connect(back, &QToolButton::clicked, this, &GameScreenPage::leave);
    _title = new QLabel(bar);
    _title->setObjectName(QStringLiteral("game-page-title"));
    barLayout->addWidget(back);
    barLayout->addWidget(_title, 1);
    layout->addWidget(bar);

    _loadingView = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(_loadingView);
    auto* progress = new QProgressBar(_loadingView);
    progress->setObjectName(QStringLiteral("game-page-progress"));
    // An empty range turns the bar into a busy indicator, as the load reports no progress.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedWidth(260);
    loadingLayout->addWidget(progress, 0, Qt::AlignCenter);
    layout->addWidget(_loadingView, 1);

    _failureView = new QWidget(this);
    auto* failureLayout = new QVBoxLayout(_failureView);
    failureLayout->addStretch(1);
    // Without a failure text no label is made and _failure stays null, which showTexts has to
    // check.
    if (!_texts.failure.isEmpty()) {
        _failure = new QLabel(_failureView);
        _failure->setObjectName(QStringLiteral("game-page-failure"));
        _failure->setAlignment(Qt::AlignCenter);
        _failure->setWordWrap(true);
        failureLayout->addWidget(_failure);
        failureLayout->addSpacing(18);
    }
    _retryButton = new QPushButton(_failureView);
    _retryButton->setObjectName(QStringLiteral("game-page-retry"));
    _retryButton->setFocusPolicy(Qt::NoFocus);
    connect(_retryButton, &QPushButton::clicked, this, &GameScreenPage::retry);
    failureLayout->addWidget(_retryButton, 0, Qt::AlignCenter);
    failureLayout->addStretch(1);
    layout->addWidget(_failureView, 1);
    _failureView->hide();
    showTexts();

    // Comes last because a load may call done before it returns, and finishLoad needs the views
    // and the layout in place.
    startLoad();
}

// Lowered before the members are destroyed, so a done that arrives later stops at its check.
GameScreenPage::~GameScreenPage() { *_alive = false; }

void GameScreenPage::showTexts() {
    _title->setText(_texts.titleTranslated ? localizedLiteral(this, _texts.title) : _texts.title);
    if (_failure) _failure->setText(localizedLiteral(this, _texts.failure));
    _retryButton->setText(localizedLiteral(this, _texts.retry));
}

void GameScreenPage::showEvent(QShowEvent* event) {
    // Made before it lay under the root, the page learns its language here.
    showTexts();
    QWidget::showEvent(event);
}

void GameScreenPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QWidget::changeEvent(event);
}

void GameScreenPage::retry() {
    // _state stays failed while a retry runs, so the disabled button is what marks an attempt
    // under way and keeps a second call from starting another.
    if (_state != State::failed || !_retryButton->isEnabled()) return;
    // Disabled before the load starts: if done reports failure at once, showFailure enables the
    // button again, and the reverse order would leave it dead.
    _retryButton->setEnabled(false);
    startLoad();
}

void GameScreenPage::startLoad() {
    const int attempt = ++_attempt;
    // The page may be gone, or a newer attempt under way, when the load ends.
    _load([this, alive = std::weak_ptr<bool>(_alive), attempt](std::optional<GameSceneLoaded> loaded) {
        const std::shared_ptr<bool> living = alive.lock();
        // The flag is tested before _attempt because reading a member needs a living page. A
        // result from attempt 1 that arrives once attempt 2 has begun is dropped.
        if (!living || !*living || attempt != _attempt) return;
        finishLoad(std::move(loaded));
    });
}

void GameScreenPage::finishLoad(std::optional<GameSceneLoaded> loaded) {
    // A load that answers without a definition counts as failed too, since the shell is built from
    // it.
    if (!loaded || !loaded->definition) {
        showFailure();
        return;
    }
    ReactiveSceneInputs inputs = _inputs;
    inputs.definition = std::move(loaded->definition);
    inputs.history = std::move(loaded->history);
    _state = State::shown;
    // Runs before the shell exists, as the shell becomes a direct child as well. Hidden widgets
    // take no room in the layout, so the shell gets the whole page.
    for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) part->hide();
    _shell = new ReactiveTrainingScreen(std::move(inputs), this);
    layout()->addWidget(_shell);
    _shell->show();
    _shell->setFocus();
    Q_EMIT shellShown();
}

void GameScreenPage::showFailure() {
    _state = State::failed;
    _loadingView->hide();
    _failureView->show();
    _retryButton->setEnabled(true);
}

void GameScreenPage::leave() {
    TarvonaSystemApp* root = TarvonaSystemApp::of(this);
    // Pops only while this page is on top and another route lies beneath it, so a late click
    // cannot remove a different page or empty the stack. Outside a root the page is a window of
    // its own and closes.
    if (root && root->routes()->top() == this && root->routes()->depth() > 1) {
        root->routes()->pop();
    } else if (!root) {
        close();
    }
}

}  // namespace tarvona
