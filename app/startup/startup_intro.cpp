/*
 * Runs a showing of the film over the content: preparation, playback with sound, and the fade to
 * the content alone. The first show event or a replay starts _prepare; preparationDone passes to
 * _resume, which starts the clock once the sound call has settled. The clock's changes refresh the
 * film layer, and its completion, after a full run or a skip, ends in filmCompleted. Late
 * callbacks are turned away by two generation counters and the state flags. Opacities are computed
 * on demand from the clock and those flags.
 */
#include "app/startup/startup_intro.h"

#include <QGuiApplication>
#include <QTimer>
#include <memory>
#include <utility>

#include "app/startup/intro_animation.h"
#include "app/startup/intro_audio.h"
#include "app/startup/startup_film_layer.h"
#include "app/training/target_picture.h"
#include "engine/asset_path.h"
#include "engine/qt_scheduler.h"

namespace tarvona {

AppStartupSplash::AppStartupSplash(QWidget* content, CinematicIntroFrame::LogoPainter logo,
                                   AppStartupSplashOptions options, QWidget* parent)
    : QWidget(parent), _scheduler(options.scheduler ? *options.scheduler : QtScheduler::mainThread()),
      _soundFile(options.soundFile.empty() ? assetPath(NativeIntroAudio::soundAsset).string() : options.soundFile),
      _content(content), _logo(std::move(logo)), _controller(new IntroAnimation(_scheduler, filmLength, this)),
      _audio(new NativeIntroAudio(_scheduler, _soundFile, this)), _focusNode(nullptr),
      _filmVisible(options.filmShown), _animationsSetting(std::move(options.animationsSetting)) {
    setObjectName("AppStartupSplash");
    _content->setParent(this);
    _content->show();
    // Made in the body, because its constructor already asks the splash for mute state and
    // opacities, which need the controller.
    _focusNode = new StartupFilmLayer(*this);
    showFilmLayer(_filmVisible);
    if (options.followsApplicationState) {
        connect(qApp, &QGuiApplication::applicationStateChanged, this, &AppStartupSplash::applicationStateChanged);
    }
    connect(_controller, &IntroAnimation::valueChanged, _focusNode, &StartupFilmLayer::refresh);
    connect(_controller, &IntroAnimation::completed, this, &AppStartupSplash::filmCompleted);
}

AppStartupSplash::~AppStartupSplash() {
    // QPointers to the splash still hold while this destructor runs, so the counters are what
    // turns away a callback that comes now.
    ++_showingGeneration;
    ++_playGeneration;
    disconnect(qApp, nullptr, this, nullptr);
    _controller->stop();
    _audio->stop();
}

std::function<void()> AppStartupSplash::replayOf(const QWidget* place) {
    for (const QWidget* w = place; w; w = w->parentWidget()) {
        if (auto* splash = qobject_cast<AppStartupSplash*>(const_cast<QWidget*>(w))) {
            QPointer<AppStartupSplash> guard(splash);
            return [guard] {
                if (guard) guard->_replay();
            };
        }
    }
    return {};
}

double AppStartupSplash::filmTime() const { return _controller->value() * CinematicIntroFrame::length_s; }

double AppStartupSplash::skipProgress(std::chrono::milliseconds fade) const {
    // 140 ms after a skip the 280 ms fade is at 0.5 and the 250 ms one at 0.56.
    const double elapsed = std::chrono::duration<double, std::milli>(_scheduler.now() - _skipMoment).count();
    return std::clamp(elapsed / double(fade.count()), 0.0, 1.0);
}

double AppStartupSplash::contentOpacity() const {
    if (!_filmVisible) return 1;
    if (!_skipped) return _ease(filmTime(), 7.4, 8.4);
    // Starts from the opacity at the skip to avoid a jump: from 0.2, halfway through, 0.2 + 0.8 *
    // 0.5 = 0.6.
    return _contentOpacityAtSkip + (1 - _contentOpacityAtSkip) * skipProgress(skipFinish);
}

double AppStartupSplash::filmOpacity() const {
    if (!_filmVisible) return 0;
    if (!_skipped) return 1 - _ease(filmTime(), 7.4, 8.4);
    return (1 - _contentOpacityAtSkip) * (1 - skipProgress(skipFilmFade));
}

void AppStartupSplash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_dependenciesSeen) readEnvironment();
}

void AppStartupSplash::readEnvironment() {
    _dependenciesSeen = true;
    if (!_filmVisible) return;
    _focusNode->setFocus();
    _prepare();
}

void AppStartupSplash::resizeEvent(QResizeEvent*) {
    _content->setGeometry(rect());
    _focusNode->setGeometry(rect());
}

void AppStartupSplash::showFilmLayer(bool shown) {
    _focusNode->setVisible(shown);
    if (shown) {
        _focusNode->raise();
        _focusNode->forgetFrame();
        _focusNode->refresh();
    }
}

void AppStartupSplash::_prepare() {
    const int showing = _showingGeneration;
    // The plates and the sound get ready together, and the first time the
    // desktop is asked about animations; the film starts when all are done or
    // the limit has passed, whichever comes first.
    struct Waiting {
        // Two plates and the sound; the animations question below adds a fourth.
        int left = 3;
        bool finished = false;
        std::optional<Scheduler::TimerId> limit;
    };
    auto waiting = std::make_shared<Waiting>();
    QPointer<AppStartupSplash> self(this);
    auto finish = [self, showing, waiting] {
        if (waiting->finished) return;
        waiting->finished = true;
        if (!self) return;
        if (waiting->limit) self->_scheduler.cancel(*waiting->limit);
        self->preparationDone(showing);
    };
    auto oneDone = [waiting, finish] {
        if (--waiting->left == 0) finish();
    };
    // Set before the tasks start, as one of them may answer at once. The count cannot run out
    // early: an immediate animations answer takes it from 4 to 3.
    waiting->limit = _scheduler.singleShot(preparationLimit, finish);
    if (_animationsSetting) {
        ++waiting->left;
        // Asked once: a replay keeps the answer. An answer after the limit is not heard.
        std::exchange(_animationsSetting, {})([self, waiting, oneDone](bool animationsEnabled) {
            if (waiting->finished || !self) return;
            // Stored before oneDone, which may go straight on to preparationDone, where it is
            // read.
            self->_reducedMotion = !animationsEnabled;
            oneDone();
        });
    }
    // A plate that cannot be read is ignored: the film paints a plain plate.
    for (const char* plate : {CinematicIntroFrame::shooterPlate, CinematicIntroFrame::steelPlate}) {
        loadAssetPicture(plate, [oneDone](const QImage&) { oneDone(); }, this);
    }
    _audio->prepare(oneDone);
}

void AppStartupSplash::preparationDone(int showingGeneration) {
    // A skip during the preparation has already set the clock running to its end, so nothing may
    // be started here.
    if (!_filmVisible || _skipped || showingGeneration != _showingGeneration) return;
    _prepared = true;
    _focusNode->forgetFrame();
    if (_reducedMotion) {
        // The clock runs on from here without sound: (1 - 0.8214) * 8400 leaves about 1500 ms
        // until the film ends.
        _controller->setValue(stillFrameValue);
        _audio->stop();
    }
    if (!_appInactive) _resume();
}

void AppStartupSplash::_resume() {
    const int play = ++_playGeneration;
    QPointer<AppStartupSplash> self(this);
    auto runFilm = [self, play] {
        // The sound's answer can take up to its reply limit; a pause, a skip or a newer request in
        // that time makes this start void.
        if (!self || !self->_filmVisible || self->_appInactive || play != self->_playGeneration) return;
        self->_controller->forward();
    };
    if (!_reducedMotion && !_skipped) {
        // The sound starts at the film's current position.
        _audio->play(_introMuted, filmTime(), runFilm);
    } else {
        runFilm();
    }
}

void AppStartupSplash::applicationStateChanged(Qt::ApplicationState state) {
    const bool inactive = state != Qt::ApplicationActive;
    if (inactive == _appInactive) return;
    _appInactive = inactive;
    if (!_filmVisible) return;
    if (_appInactive) {
        // A play call still waiting for its answer must not start the clock in the background.
        ++_playGeneration;
        _controller->stop();
        _audio->pause();
    } else if (_prepared && !_skipped) {
        _resume();
    } else if (_skipped) {
        // The run after a skip starts again with its full 280 ms. When neither branch applies, the
        // preparation is still under way and starts the film itself.
        _controller->animateToEnd(skipFinish);
    }
}

void AppStartupSplash::_skip() {
    if (!_filmVisible || _skipped) return;
    ++_playGeneration;
    _skippedAt = filmTime();
    // Must be read before _skipped is set: from then on contentOpacity builds on this very value.
    _contentOpacityAtSkip = contentOpacity();
    _skipMoment = _scheduler.now();
    _skipped = true;
    // This player will not prepare or play again.
    _audio->stop();
    _focusNode->refresh();
    _controller->animateToEnd(skipFinish);
}

void AppStartupSplash::_toggleMute() {
    // The choice outlasts a replay, as _replay does not reset it and _resume passes it to play.
    _introMuted = !_introMuted;
    _focusNode->showControls();
    _audio->setMuted(_introMuted);
}

void AppStartupSplash::filmCompleted() {
    if (!_filmVisible) return;
    _audio->stop();
    _focusNode->clearFocus();
    _filmVisible = false;
    showFilmLayer(false);
}

void AppStartupSplash::_replay() {
    if (_filmVisible) return;
    ++_showingGeneration;
    _audio->deleteLater();
    // A stopped player does not prepare or play again, so a new showing needs its own.
    _audio = new NativeIntroAudio(_scheduler, _soundFile, this);
    _controller->setValue(0);
    _prepared = false;
    _skipped = false;
    _skippedAt.reset();
    _filmVisible = true;
    showFilmLayer(true);
    // The film takes the keys once it is on screen.
    QPointer<AppStartupSplash> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->_filmVisible) self->_focusNode->setFocus();
    });
    _prepare();
}

}  // namespace tarvona
