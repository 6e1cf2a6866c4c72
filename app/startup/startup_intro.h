#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/startup/cinematic_intro_frame.h"
#include "app/startup/desktop_animation_setting.h"
#include "engine/core/scheduler.h"

namespace tarvona {

class IntroAnimation;
class NativeIntroAudio;
class StartupFilmLayer;

struct AppStartupSplashOptions {
    // The film's clock (the program's main-thread clock when none).
    Scheduler* scheduler = nullptr;
    // Asks the desktop whether it wants animations, once, as one more task of
    // the first preparation; an answer of false shows the film's still frame.
    // None, or no answer within the preparation's limit: the film moves.
    AnimationsSettingReader animationsSetting;
    // False: the splash starts as after its film, with the content alone (a
    // replay still shows the film).
    bool filmShown = true;
    // The sound track's file (the application's asset when empty).
    std::string soundFile;
    // False: only applicationStateChanged calls tell the splash of the
    // application's life cycle (tests drive it themselves).
    bool followsApplicationState = true;
};

// The first screen: the start-up film playing over its content (the trainer
// home, built and started beneath it at once), then the content alone. The
// film can be skipped (button, Escape or Space), its sound muted, and it can be
// shown again. It pauses while the application is not active. Every pending
// preparation or resume carries the generation it was started in, so a late
// one of an earlier showing or play request does nothing. Main thread only.
class AppStartupSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds filmLength{8400};
    static constexpr std::chrono::milliseconds preparationLimit{3000};
    // After a skip: the film runs to its end, the content fades in, the film out.
    static constexpr std::chrono::milliseconds skipFinish{280};
    static constexpr std::chrono::milliseconds skipFilmFade{250};
    // Reduced motion jumps to the still frame (6.9 s of 8.4).
    static constexpr double stillFrameValue = 0.8214285714285714;

    // content and logo: what the film lies over and the logo it reveals; the
    // splash owns content.
    AppStartupSplash(QWidget* content, CinematicIntroFrame::LogoPainter logo, AppStartupSplashOptions options = {},
                     QWidget* parent = nullptr);
    ~AppStartupSplash() override;

    // The replay action of the nearest start-up film that holds place, or an
    // empty function when there is none.
    static std::function<void()> replayOf(const QWidget* place);

    QWidget* content() const { return _content; }
    bool filmVisible() const { return _filmVisible; }
    bool prepared() const { return _prepared; }
    bool skipped() const { return _skipped; }
    bool introMuted() const { return _introMuted; }
    bool reducedMotion() const { return _reducedMotion; }
    double filmTime() const;
    std::optional<double> skippedAt() const { return _skippedAt; }
    // The time the film frame shows: frozen at the skip, else the film time.
    double shownFilmTime() const { return _skippedAt.value_or(filmTime()); }
    // The content's opacity and the film layer's over it.
    double contentOpacity() const;
    double filmOpacity() const;
    NativeIntroAudio& audio() const { return *_audio; }
    IntroAnimation& controller() const { return *_controller; }
    const CinematicIntroFrame::LogoPainter& logo() const { return _logo; }

    void _skip();
    void _replay();
    void _toggleMute();
    // A change of the application's life-cycle state; a state that leaves the
    // application as active or as inactive as it was changes nothing.
    void applicationStateChanged(Qt::ApplicationState state);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void readEnvironment();
    void _prepare();
    void preparationDone(int showingGeneration);
    void _resume();
    void filmCompleted();
    void showFilmLayer(bool shown);
    double skipProgress(std::chrono::milliseconds fade) const;

    Scheduler& _scheduler;
    std::string _soundFile;
    QWidget* _content;
    CinematicIntroFrame::LogoPainter _logo;
    IntroAnimation* _controller;
    NativeIntroAudio* _audio;
    StartupFilmLayer* _focusNode;
    bool _filmVisible;
    bool _dependenciesSeen = false;
    bool _prepared = false;
    bool _introMuted = false;
    bool _appInactive = false;
    bool _skipped = false;
    AnimationsSettingReader _animationsSetting;  // empty once asked
    bool _reducedMotion = false;
    int _playGeneration = 0;
    int _showingGeneration = 0;
    std::optional<double> _skippedAt;
    // When the skip came and the content's opacity then, for the fades after it.
    Scheduler::TimePoint _skipMoment{};
    double _contentOpacityAtSkip = 0;
};

}  // namespace tarvona
