#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/scene/reactive_scene_controller.h"

class QLabel;
class QPushButton;

namespace tarvona {

class ArenaHistory;
class ReactiveSceneDefinition;
class ReactiveTrainingScreen;

// What a game's load hands to its page: the scene's definition and, for a game
// that reads its history itself, that history.
struct GameSceneLoaded {
    std::shared_ptr<const ReactiveSceneDefinition> definition;
    std::shared_ptr<ArenaHistory> history{};
};

// A game's Polish texts on its page, shown through the string table.
struct GameScreenTexts {
    QString title;    // the app bar's title while the load runs
    QString failure;  // shown above the retry button; empty: the button alone
    QString retry;    // the retry button
    bool titleTranslated = true;  // false: the title is a name, shown as written
};

// Starts one load of a game: done gets the loaded scene, or nothing when the
// load failed. done may be called after the page has gone; it then does nothing.
using GameSceneLoad = std::function<void(std::function<void(std::optional<GameSceneLoaded>)> done)>;

// The full-screen page every game screen opens in. It starts the game's load
// when created; while the load runs it shows an app bar with the title and a
// back control over a centred progress indicator; after a failure the game's
// text and its retry button, which starts the whole load again (the failure
// stays shown until the new attempt ends); after a success the scene shell,
// filling the page, with the loaded definition and the inputs the page was
// given. The page is the shell's place on the route stack: the shell counts as
// topmost while its page is, and leaving pops the page. Main thread only.
class GameScreenPage : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, failed, shown };

    // inputs: everything of the shell's but the definition and history, which the load gives.
    GameScreenPage(GameScreenTexts texts, GameSceneLoad load, ReactiveSceneInputs inputs, QWidget* parent = nullptr);
    ~GameScreenPage() override;

    State state() const { return _state; }
    // The shell once a load has succeeded; nullptr before.
    ReactiveTrainingScreen* shell() const { return _shell; }
    // Starts the whole load again (the retry button).
    void retry();

Q_SIGNALS:
    // The shell has been shown.
    void shellShown();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The texts in the language of the root the page lies under (Polish before it lies under one).
    void showTexts();
    void startLoad();
    void finishLoad(std::optional<GameSceneLoaded> loaded);
    void showFailure();
    void leave();

    GameScreenTexts _texts;
    GameSceneLoad _load;
    ReactiveSceneInputs _inputs;
    State _state = State::loading;
    int _attempt = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    QLabel* _title = nullptr;
    QLabel* _failure = nullptr;
    QWidget* _loadingView = nullptr;
    QWidget* _failureView = nullptr;
    QPushButton* _retryButton = nullptr;
    ReactiveTrainingScreen* _shell = nullptr;
};

}  // namespace tarvona
