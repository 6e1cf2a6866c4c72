/*
 * Builds the widgets of an animated scene around one controller and keeps them in step with it. A
 * change of the controller leads to rebuild(), which throws the chrome away and makes it anew,
 * while a change of the model leads to showModelParts(), which refreshes what is already there.
 * Both end in layOut(), which places the parts by hand in pixels, since the screen has no Qt
 * layout. The backdrop, the targets and the start signal are made once and outlive the rebuilds.
 * Dialog requests come back from the controller through the view interface, and their callback
 * runs even when no dialog could open.
 */
#include "app/scene/reactive_training_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "app/calibration/laser_tuning_overlay.h"
#include "app/calibration/laser_tuning_panel.h"
#include "app/ui/collapsible_section.h"
#include "app/calibration/training_projection_palette.h"
#include "app/l10n/session_translators.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "app/scene/arena_statistics_view.h"
#include "app/scene/scene_bottom_bar.h"
#include "app/scene/scene_buttons.h"
#include "app/scene/scene_chrome.h"
#include "app/scene/scene_layers.h"
#include "app/scene/scene_shell_texts.h"
#include "app/training/scene_briefing.h"
#include "app/training/start_signal_flash.h"
#include "app/training/target_zoom_dialog.h"
#include "app/training/timer_settings_view.h"
#include "app/ui/training_hud.h"

namespace tarvona {

namespace {

// Takes a fresh copy of what the result panel shows; showModelParts() calls it on each model
// change, so the panel itself never reads the model.
TrainingHudFields hudFields(const ReactiveSceneController& controller, double sceneHeight, bool compact) {
    const ArenaModel& model = controller.model();
    TrainingHudFields fields;
    fields.elapsed = model.elapsed();
    // layOut() puts the panel's top at 86 px, so this leaves 139 px below it: a scene 800 px high
    // offers the panel 575 px.
    fields.availableHeight = sceneHeight - 225;
    // front() and back() are undefined on an empty list; before the first shot both fields keep
    // their defaults.
    if (!model.shots.empty()) {
        fields.firstShot = model.shots.front().time;
        fields.lastSplit = model.shots.back().split;
    }
    fields.shotCount = int(model.shots.size());
    fields.countValue = QString::fromStdString(model.hudResult());
    fields.countLabel = QString::fromStdString(model.hudLabel());
    fields.accuracy = model.accuracy();
    fields.demo = model.demonstration;
    fields.compact = compact;
    if (controller.timerSettings().recentShots) {
        // Walks backwards so that the newest shot gets the top row. With the setting off the rows
        // stay empty.
        for (auto shot = model.shots.rbegin(); shot != model.shots.rend(); ++shot) {
            fields.shotRows.push_back({shot->target.has_value(), shot->number, shot->split, shot->time});
        }
    }
    return fields;
}

}  // namespace

ReactiveTrainingScreen::ReactiveTrainingScreen(ReactiveSceneInputs inputs, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reactive-training-screen"));
    // Space, R and Escape reach keyPressEvent() only while the screen has the focus, so it must
    // accept the focus by click and by Tab.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor::fromRgba(app_theme::background));
    setPalette(dark);
    // The inputs are moved away here and must not be read below. The controller keeps calling this
    // screen as its view, which holds because the screen owns it.
    _controller = std::make_unique<ReactiveSceneController>(std::move(inputs), *this);
    _controller->sceneKey().attach(this);

    const ReactiveSceneDefinition& definition = _controller->definition();
    _backdrop = new SceneBackdropLayer(definition.environment(), QColor::fromRgba(app_theme::background));
    _backdropPalette = new TrainingProjectionPalette(_backdrop, this);
    // The painter starts empty; rebuild() sets it from the definition. A press goes straight to
    // the controller, which decides what it hits.
    _targets = new SceneTargetsLayer({}, [this](QPointF point) { _controller->pressAt(point); });
    _targetsPalette = new TrainingProjectionPalette(_targets, this);
    _startSignal = new StartSignalFlash(this);
    _startSignal->hide();

    // Three signals, three costs: the controller rebuilds the chrome, the model refreshes its
    // parts, and the history touches only the bottom bar, where saving and its errors are shown.
    connect(_controller.get(), &ReactiveSceneController::changed, this, &ReactiveTrainingScreen::rebuild);
    connect(&_controller->model(), &ArenaModel::changed, this, &ReactiveTrainingScreen::showModelParts);
    connect(&_controller->history(), &ArenaHistory::changed, this, [this] {
        if (_controls) _controls->showState(*_controller);
        if (_dashboard) _dashboard->showState(*_controller);
    });
    // The first build uses whatever size the widget has now; if the real size turns out to be in
    // another width or height class, resizeEvent() builds again.
    rebuild();
}

ReactiveTrainingScreen::~ReactiveTrainingScreen() {
    // Going away, perhaps with the whole window: the shut-down's last
    // notifications (the laser panel closing, the run saved) build nothing here.
    disconnect(_controller.get(), nullptr, this, nullptr);
    disconnect(&_controller->model(), nullptr, this, nullptr);
    disconnect(&_controller->history(), nullptr, this, nullptr);
    // Not left to the unique_ptr: _controller is declared first and so is destroyed last, when
    // _laserPanel is already gone, and a late hideLaserTuning() would touch a dead pointer.
    _controller->dispose();
    // The panel lives in the window's top layer, so it is not counted on to go with the screen's
    // children. The QPointer is null when the panel was closed or destroyed before.
    if (_laserPanel) delete _laserPanel.data();
}

LaserTuningPanel* ReactiveTrainingScreen::laserTuningPanel() const { return _laserPanel; }

namespace {

// The route stack's top screen is the screen itself or the page it is shown in.
bool onTopOfRoutes(const RouteStack& routes, const QWidget* screen) {
    const QWidget* top = routes.top();
    // isAncestorOf() is false for the widget itself, so both tests are needed. An empty stack
    // counts as not on top.
    return top && (top == screen || top->isAncestorOf(screen));
}

}  // namespace

bool ReactiveTrainingScreen::isTopmost() const {
    const TarvonaSystemApp* root = TarvonaSystemApp::of(this);
    // Outside the app's root widget there are no routes or dialogs to ask, so being visible is
    // enough.
    if (!root) return isVisible();
    return onTopOfRoutes(*root->routes(), this) && root->dialogs()->count() == 0;
}

// Pops only when this screen is on top and another lies beneath it, so a second call after the pop
// cannot take away the screen below. Without the app root the screen is a window of its own and
// closes.
void ReactiveTrainingScreen::leave() {
    TarvonaSystemApp* root = TarvonaSystemApp::of(this);
    if (root && onTopOfRoutes(*root->routes(), this) && root->routes()->depth() > 1) {
        root->routes()->pop();
    } else if (!root) {
        close();
    }
}

// Building ----------------------------------------------------------------------

void ReactiveTrainingScreen::clearChrome() {
    // The overlay is made by the game's definition, hence the QPointer, which turns null if the
    // widget is destroyed elsewhere. Parts that were not built are null and are skipped.
    for (QWidget* part : std::initializer_list<QWidget*>{_header, _overlay.data(), _title, _briefing, _hud, _status,
                                                         _controls, _dashboard, _messageLine, _guide}) {
        // Out of the screen at once (a press may still be running in it), deleted later.
        if (part) {
            part->hide();
            part->setParent(nullptr);
            part->deleteLater();
        }
    }
    // The old widgets live on until the event loop deletes them, and the next build may leave some
    // out. showModelParts() and layOut() take a non-null pointer to mean that the part is shown.
    _header = nullptr;
    _overlay = nullptr;
    _title = nullptr;
    _briefing = nullptr;
    _hud = nullptr;
    _status = nullptr;
    _controls = nullptr;
    _dashboard = nullptr;
    _messageLine = nullptr;
    _guide = nullptr;
}

void ReactiveTrainingScreen::rebuild() {
    ReactiveSceneController& controller = *_controller;
    // Once the controller has closed, the last chrome stays as it is.
    if (!controller.open()) return;
    clearChrome();
    const ReactiveSceneDefinition& definition = controller.definition();
    const TrainingTimerSettings& settings = controller.timerSettings();
    const double sceneWidth = width(), sceneHeight = height();
    // 899 px is narrow and 900 px is not. A screen of 1200 x 799 is compact without being narrow.
    // resizeEvent() repeats these tests and must stay equal to them.
    _narrow = !(sceneWidth >= narrowBelowWidth);
    _compact = _narrow || sceneHeight < compactBelowHeight;

    // A definition without a painter leaves the layer with the one it had.
    if (const auto& targetsPainter = definition.targetsPainter()) _targets->setPaint(targetsPainter(controller.model()));

    _header = new SceneHeader(controller, _narrow, [this] { leave(); }, this);
    // Both the factory and its result may be empty. The reset callback can hold the controller by
    // reference because the screen owns the controller and outlives its overlay.
    if (const auto& overlay = definition.overlay()) {
        _overlay = overlay(controller.model(), [&controller] { controller._reset({.arm = false}); });
        if (_overlay) _overlay->setParent(this);
    }
    _title = new SceneTitleBlock(controller, _narrow, this);
    _briefing = new SceneBriefing(displayedReactiveHint(this, definition), this);
    // Folding changes the size of the briefing alone, so nothing else is laid out again.
    connect(_briefing, &SceneBriefing::foldedChanged, this, &ReactiveTrainingScreen::placeBriefing);
    if (settings.hud == TrainingHudLayout::overlay) _hud = new TrainingHud({}, this);
    if (!_narrow) _status = new SceneStatusBlock(this);
    // Exactly one of dashboard and controls bar is built, and layOut() relies on that when it
    // picks the bar. With the bottom setting the dashboard also stands in for the result panel.
    if (settings.hud == TrainingHudLayout::bottom) {
        _dashboard = new SceneDashboard(controller, _narrow, this);
    } else {
        _controls = new SceneControlsBar(controller, _narrow, this);
    }
    if (_narrow) {
        // A start error goes before the controller's own message. The line is filled only here, so
        // a new text appears with the next rebuild and not with a model change.
        const auto& startError = controller.startController().message();
        const auto& message = startError ? startError : controller.message();
        if (message) {
            _messageLine = app_theme::plainTextLine(14, this, QFont::DemiBold);
            _messageLine->setObjectName(QStringLiteral("scene-message"));
            _messageLine->setText(QString::fromStdString(*message));
            _messageLine->setWordWrap(true);
            app_theme::setTextColour(_messageLine, scene_colours::amber);
        }
    }
    if (controller.guideVisible()) _guide = new SceneGuide(controller, this);
    // Without sound the start signal is shown over the scene, and the shooter is told once why.
    const TimerStartController& start = controller.startController();
    if (start.soundOff()) noticeSoundOffOnce(this);
    _startSignal->setVisible(start.showingSignal());
    // Raised before the parts below, so the signal covers the backdrop and the targets but stays
    // under the chrome.
    _startSignal->raise();

    // Each raise() puts a part above the earlier ones, so the list order is the stacking order,
    // with the guide on top.
    for (QWidget* part : std::initializer_list<QWidget*>{_header, _overlay.data(), _title, _briefing, _hud, _status,
                                                         _controls, _dashboard, _messageLine, _guide}) {
        if (part) {
            part->raise();
            part->show();
        }
    }
    // Must come before the two calls below, which return at once while it is false. From here on
    // _header, _title, _briefing and one of the two bars exist.
    _built = true;
    showModelParts();
    layOut();
}

void ReactiveTrainingScreen::showModelParts() {
    if (!_built || !_controller->open()) return;
    const ReactiveSceneController& controller = *_controller;
    _targets->showChanges();
    if (_controls) _controls->showState(controller);
    if (_dashboard) _dashboard->showState(controller);
    if (_hud) _hud->setFields(hudFields(controller, height(), _compact));
    if (_status) _status->showState(controller);
    const bool briefingShown = controller.model().awaitSignal && !startSequenceArming(controller);
    // isVisibleTo() asks whether the briefing would show with the screen; isVisible() would be
    // false for as long as the screen itself is hidden.
    if (_briefing->isVisibleTo(this) != briefingShown) _briefing->setVisible(briefingShown);
    // Comes last because new texts and fields change the sizes that layOut() reads, and because
    // placeBriefing() skips a hidden briefing.
    layOut();
}

// Layout ----------------------------------------------------------------------

void ReactiveTrainingScreen::layOut() {
    if (!_built) return;
    const int w = width(), h = height();
    _backdropPalette->setGeometry(rect());
    _targetsPalette->setGeometry(rect());
    _header->setGeometry(0, 0, w, SceneHeader::height);
    if (_overlay) _overlay->setGeometry(rect());
    const QSize titleSize = _title->sizeHint();
    _title->setGeometry(QRect(_narrow ? QPoint(24, 89) : QPoint(44, 106), titleSize));
    placeBriefing();
    // The right edge is held: at 1280 px wide, a panel of 240 px starts at 1280 - 30 - 240 = 1010.
    // Its fields must be set first, since they decide its width.
    if (_hud) _hud->move(w - (_narrow ? 18 : 30) - _hud->width(), 86);  // the panel sizes itself
    const int side = _narrow ? 20 : 44;
    const int barWidth = std::max(0, w - 2 * side);
    QWidget* bar = _dashboard ? static_cast<QWidget*>(_dashboard) : static_cast<QWidget*>(_controls);
    // A bar that wraps gets taller as the width shrinks, so its height is asked for this width.
    // The bottom edge stays 22 px above the screen's: with h = 800 and a bar of 56 px the top is
    // at 722.
    const int barHeight = bar->hasHeightForWidth() ? bar->heightForWidth(barWidth) : bar->sizeHint().height();
    bar->setGeometry(side, h - 22 - barHeight, barWidth, barHeight);
    if (_status) {
        const TrainingHudLayout hud = _controller->timerSettings().hud;
        // Over a clay scene the lines stand 220 px up, and on a large screen clear of the
        // machine, which rises 112 px above the bottom plus 0.13 of the shorter side.
        const int overClays = std::max(220, 112 + int(std::ceil(0.13 * std::min(w, h))) + 4);
        // Distance from the screen's bottom to the block's bottom; the dashboard setting goes
        // before the scoring mode. At 1920 x 1080 the dashboard gives 0.255 * 1080 + 60 = 335,
        // clays give 112 + 141 + 4 = 257, and the rest 118.
        const int above = hud == TrainingHudLayout::bottom ? int(std::lround(0.255 * h + 60))
                          : _controller->model().scoringMode() == "clays" ? overClays
                                                                         : 118;
        const int statusWidth = std::max(0, w - 48);
        const int statusHeight = _status->heightForWidth(statusWidth) > 0 ? _status->heightForWidth(statusWidth)
                                                                          : _status->sizeHint().height();
        _status->setGeometry(24, h - above - statusHeight, statusWidth, statusHeight);
    }
    if (_messageLine) {
        const int lineWidth = std::max(0, w - 48);
        // The wrapped message grows upwards: its bottom edge stays 155 px above the screen's,
        // however many lines it takes.
        const int lineHeight = _messageLine->heightForWidth(lineWidth);
        _messageLine->setGeometry(24, h - 155 - lineHeight, lineWidth, lineHeight);
    }
    if (_guide) _guide->setGeometry(rect());
    _startSignal->setGeometry(rect());
}

// Also called alone when the briefing is folded or unfolded. A hidden briefing keeps its old place
// until showModelParts() shows it and lays out again.
void ReactiveTrainingScreen::placeBriefing() {
    if (!_briefing->isVisibleTo(this)) return;
    const int w = width(), h = height();
    // The width limit is 610 px on a screen of 1280 and 240 px on one of 500, where 500 - 320
    // would leave too little. The height is cut at 30 % of the screen, 240 px of 800, so that a
    // long hint cannot cover the targets.
    const int briefingWidth = _briefing->preferredWidth(std::clamp(w - 320, 240, 610));
    const int briefingHeight = std::min(_briefing->heightForWidth(briefingWidth), int(0.3 * h));
    _briefing->setGeometry(24, h - 145 - briefingHeight, briefingWidth, briefingHeight);
}

void ReactiveTrainingScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The controller learns the new size first, so whatever is shown again below already rests on
    // it.
    _controller->setSceneSize(QSizeF(size()));
    const bool narrow = !(width() >= narrowBelowWidth);
    const bool compact = narrow || height() < compactBelowHeight;
    // Only crossing a threshold needs other widgets. From 1200 to 1000 px wide the chrome stays,
    // and showModelParts() passes the new height to the result panel and lays out.
    if (narrow != _narrow || compact != _compact) {
        rebuild();
    } else {
        showModelParts();
    }
}

void ReactiveTrainingScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Lets the keys work at once, without a click on the scene first.
    setFocus(Qt::OtherFocusReason);
}

bool ReactiveTrainingScreen::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The chrome takes its texts while it is built, with this screen as the context for the
    // lookup, so a new language or a new parent needs a new build.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) rebuild();
    return handled;
}

void ReactiveTrainingScreen::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space: _controller->_togglePause(); break;
        case Qt::Key_R: _controller->_reset({.arm = false}); break;
        case Qt::Key_Escape: leave(); break;
        // Other keys go to the base class and return before accept(), so they can still reach the
        // parent widgets.
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

// Dialogs ----------------------------------------------------------------------

void ReactiveTrainingScreen::showStatistics(ArenaModel& model, ArenaHistory& history, bool showHistory,
                                            std::function<void()> closed) {
    DialogOverlay* overlay = dialogOverlayOf(this);
    // With nowhere to open the dialog, closed is called at once, so that the controller is not
    // left waiting for an end that never comes.
    if (!overlay) {
        if (closed) closed();
        return;
    }
    overlay->open(new ArenaStatisticsDialog(model, history, showHistory), std::move(closed),
                  {.inset_px = ArenaStatisticsDialog::windowMargin});
}

void ReactiveTrainingScreen::showTimerSettings(const TrainingTimerSettings& settings, TimerSettingsStore& store,
                                               TimerAudio& audio, const std::string& sceneKey,
                                               std::function<void(std::optional<TrainingTimerSettings>)> closed) {
    // closed is passed without a move because it is still needed here: when the dialog does not
    // open, the controller gets the same answer as for a cancel.
    if (!TimerSettingsDialog::open(this, settings, store, audio, sceneKey, this, closed) && closed) {
        closed(std::nullopt);
    }
}

void ReactiveTrainingScreen::showTargetScale(const std::string& sceneKey, TargetZoomStore& store, double currentScale,
                                             std::function<void(std::optional<double>)> closed) {
    // As for the timer settings, a dialog that does not open counts as cancelled.
    if (!showTargetZoom(this, sceneKey, store, currentScale, closed) && closed) closed(std::nullopt);
}

void ReactiveTrainingScreen::showLaserTuning(const std::string& laserSceneKey, const std::string& label) {
    // Removes an earlier panel first, so at most one is open and _laserPanel refers to it.
    hideLaserTuning();
    // The panel may still be there when the controller is gone; the QPointer then makes its close
    // control do nothing.
    _laserPanel = openLaserTuningPanel(this, laserSceneKey, label, [controller = QPointer(_controller.get())] {
        if (controller) controller->_closeLaserTuning();
    });
}

void ReactiveTrainingScreen::hideLaserTuning() {
    // showLaserTuning() comes here even with no panel open, so the pointer may be null. It is
    // cleared afterwards so that the destructor does not delete a panel already released.
    closeLaserTuningPanel(_laserPanel);
    _laserPanel = nullptr;
}

}  // namespace tarvona
