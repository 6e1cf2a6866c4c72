/*
 * Tests a whole showing of the startup film: settings question, sound preparation, play, fade and
 * end, with its skips, pauses and replays. The splash owns the order. It runs the film once the
 * preparation has ended or timed out and the play call has settled, so film and sound start
 * together. The fixture supplies a manual clock for film time and a fake host for the sound, while
 * replies and file reads still need the event loop. Most tests therefore alternate between pumping
 * events and advancing the clock. The film lasts 8.4 s, with the home fading in over the last
 * second.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/l10n/app_language.h"
#include "app/l10n/localization_scope.h"
#include "app/startup/desktop_animation_setting.h"
#include "app/startup/intro_animation.h"
#include "app/startup/intro_audio.h"
#include "app/startup/startup_film_layer.h"
#include "app/startup/startup_intro.h"
#include "tests/support/file_queue_hold.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using namespace std::chrono_literals;
using testing::FakeHost;
using testing::pumpEventsUntil;

// The content beneath the film: it counts the presses that reach it.
class CountingContent : public QWidget {
public:
    int presses = 0;

protected:
    // The base handler is not called, so the press stays accepted and goes no further up the
    // widget tree.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class StartupSplash : public ::testing::Test {
protected:
    void SetUp() override {
        AppLanguage::choose("pl");
        // Owned by the window, under which each splash is built, so the film's texts find the
        // chosen language.
        new LocalizationScope(&window);
    }
    // The splash's last "stop" reaches this test's host, not the next test's.
    void TearDown() override { closeSplash(); }
    void closeSplash() {
        // Deleting the splash may still send a stop, so events are drained while the host is
        // alive.
        delete splash;
        splash = nullptr;
        testing::drainEvents();
    }

    // The host answers every intro method at once unless a test scripts it.
    void answerAll() {
        // The new host is built before the pointer lets go of the old one. A test that calls this
        // twice has to reset the host first, or two would share the channel for a moment.
        host = std::make_unique<FakeHost>(NativeIntroAudio::channelName);
        for (const char* method : {"prepare", "play", "pause", "mute", "stop"}) {
            host->answer(method, MethodResponse{ChannelValue{}});
        }
    }

    void show(AppStartupSplashOptions options = {}) {
        options.scheduler = &clock;
        // Keeps real focus changes on the test machine from pausing the film. Tests that need such
        // a change call applicationStateChanged themselves.
        options.followsApplicationState = false;
        content = new CountingContent;
        // The splash is a child of the window and would be deleted with it, but closeSplash
        // deletes it earlier.
        splash = new AppStartupSplash(content, {}, options, &window);
        window.resize(640, 360);
        splash->resize(window.size());
        splash->show();
        window.show();
    }

    // Shows the film and waits until it runs.
    void showRunning(AppStartupSplashOptions options = {}) {
        show(options);
        // Running depends on the replies to prepare and play, which arrive through the event loop.
        // The manual clock does not move meanwhile, so film time is still at its start here.
        ASSERT_TRUE(pumpEventsUntil([&] { return splash->controller().running(); }));
    }

    StartupFilmLayer* layer() const { return splash->findChild<StartupFilmLayer*>(); }
    // Zero without a host, so tests of a silent film can use it too.
    std::size_t callsOf(const char* method) const { return host ? host->callsOf(method).size() : 0; }
    // Needs at least one play at the host, as does lastPlayMuted; both read the latest call.
    double lastPlaySeconds() const { return *host->callsOf("play").back().arguments.find("seconds")->asNumber(); }
    bool lastPlayMuted() const { return *host->callsOf("play").back().arguments.find("muted")->asBool(); }

    // Members are destroyed in reverse order, so the window and whatever is left in it go before
    // the host and the clock they use.
    ManualScheduler clock;
    std::unique_ptr<FakeHost> host;
    QWidget window;
    CountingContent* content = nullptr;
    AppStartupSplash* splash = nullptr;
};

TEST_F(StartupSplash, AWholeShowingPlaysTheSoundFromTheStartThenLeavesTheContentAlone) {
    answerAll();
    showRunning();
    EXPECT_TRUE(splash->prepared());
    EXPECT_EQ(callsOf("prepare"), 1u);
    ASSERT_EQ(callsOf("play"), 1u);
    EXPECT_EQ(lastPlaySeconds(), 0.0);
    EXPECT_FALSE(lastPlayMuted());
    EXPECT_TRUE((window.focusWidget() == layer()));

    // The fade runs from 7.4 s to 8.4 s, so 7.904 s is 0.504 of the way. That small excess over
    // the middle is why the opacities are compared within 0.02.
    clock.advance(7904ms);
    EXPECT_NEAR(splash->filmTime(), 7.904, 1e-9);
    EXPECT_TRUE(splash->filmVisible());
    // Half-way through the last second the film and the home each show half.
    EXPECT_NEAR(splash->contentOpacity(), 0.5, 0.02);
    EXPECT_NEAR(splash->filmOpacity(), 0.5, 0.02);
    EXPECT_EQ(callsOf("stop"), 0u);

    // 7904 + 496 = 8400 ms, the end of the film. The stop goes out now and not earlier.
    clock.advance(496ms);
    EXPECT_FALSE(splash->filmVisible());
    EXPECT_FALSE(layer()->isVisible());
    EXPECT_EQ(splash->contentOpacity(), 1.0);
    EXPECT_TRUE(pumpEventsUntil([&] { return callsOf("stop") == 1; }));
}

TEST_F(StartupSplash, EscapeOrSpaceSkipsAndFreezesTheFrameWhileTheHomeFadesIn) {
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        answerAll();
        showRunning();
        clock.advance(2000ms);
        QTest::keyClick(layer(), key);
        EXPECT_TRUE(splash->skipped());
        EXPECT_TRUE(splash->audio().stopped());
        EXPECT_TRUE(pumpEventsUntil([&] { return callsOf("stop") == 1; }));
        ASSERT_TRUE(splash->skippedAt().has_value());
        EXPECT_NEAR(*splash->skippedAt(), 2.0, 1e-9);

        // After a skip, film time runs on but the picture stays at 2.0 s. The film fades out over
        // 250 ms and the home fades in over 280 ms: at 128 ms that is 0.488 and about 0.457.
        clock.advance(128ms);
        EXPECT_NEAR(splash->shownFilmTime(), 2.0, 1e-9);
        EXPECT_GT(splash->filmTime(), 2.0);
        EXPECT_NEAR(splash->filmOpacity(), 1 - 128.0 / 250, 1e-9);
        EXPECT_NEAR(splash->contentOpacity(), 128.0 / 280, 1e-9);
        // At 256 ms the film is fully transparent, yet the home has reached only 256/280, so the
        // showing is not over. It ends with the step to 288 ms.
        clock.advance(128ms);
        EXPECT_EQ(splash->filmOpacity(), 0.0);
        EXPECT_LT(splash->contentOpacity(), 1.0);
        EXPECT_TRUE(splash->filmVisible());
        clock.advance(32ms);
        EXPECT_FALSE(splash->filmVisible());
        // A skipped showing never plays again.
        EXPECT_EQ(callsOf("play"), 1u);
        closeSplash();
        // Frees the channel for the next round's host, whose counts start again at zero.
        host.reset();
    }
}

TEST_F(StartupSplash, OtherKeysPassAndTheContentTakesNoPressWhileTheFilmShows) {
    answerAll();
    showRunning();
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Tab}) QTest::keyClick(layer(), key);
    EXPECT_FALSE(splash->skipped());
    EXPECT_TRUE((window.focusWidget() == layer()));
    // Sent to the window rather than to a widget, so Qt picks the receiver as it would for a real
    // press. The film layer must cover the content here.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(content->presses, 0);

    clock.advance(8400ms);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(200, 200));
    // Exactly one press also shows that the earlier one was swallowed, not delivered late.
    EXPECT_EQ(content->presses, 1);
}

TEST_F(StartupSplash, TheSkipButtonSkipsAndTheToggleMutesBeforeAndDuringTheSound) {
    answerAll();
    // The host keeps the sound's preparation waiting, so the toggle comes first.
    host->setTiming("prepare", FakeHost::Timing::held);
    show();
    ASSERT_TRUE(pumpEventsUntil([&] { return host->held("prepare") == 1; }));
    QPushButton* mute = layer()->muteButton();
    EXPECT_EQ(mute->toolTip(), "Wycisz intro");
    mute->click();
    EXPECT_TRUE(splash->introMuted());
    EXPECT_EQ(mute->toolTip(), "Włącz dźwięk intro");
    host->release("prepare");
    ASSERT_TRUE(pumpEventsUntil([&] { return splash->controller().running(); }));
    // The choice made before the sound began travels with the play call.
    EXPECT_TRUE(lastPlayMuted());

    mute->click();
    // The first mute message was sent before there was any sound to silence, the second while it
    // played.
    ASSERT_TRUE(pumpEventsUntil([&] { return callsOf("mute") == 2; }));
    const auto mutes = host->callsOf("mute");
    EXPECT_EQ(*mutes[0].arguments.find("muted"), ChannelValue{true});
    EXPECT_EQ(*mutes[1].arguments.find("muted"), ChannelValue{false});

    layer()->skipButton()->click();
    EXPECT_TRUE(splash->skipped());
}

TEST_F(StartupSplash, LeavingTheApplicationPausesFilmAndSoundAndReturningContinuesBoth) {
    answerAll();
    showRunning();
    clock.advance(3200ms);
    splash->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(splash->controller().running());
    ASSERT_TRUE(pumpEventsUntil([&] { return callsOf("pause") == 1; }));
    // Five seconds away leave the film at 3.2 s.
    clock.advance(5000ms);
    EXPECT_NEAR(splash->filmTime(), 3.2, 1e-9);

    splash->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(pumpEventsUntil([&] { return splash->controller().running(); }));
    // Returning sends a new play that carries the film's position, so the sound resumes where the
    // picture stands. The remaining 5.2 s then bring it to 8.4 s.
    EXPECT_EQ(callsOf("play"), 2u);
    EXPECT_NEAR(lastPlaySeconds(), 3.2, 1e-9);
    clock.advance(5200ms);
    EXPECT_FALSE(splash->filmVisible());
}

// Covers the race between a pause and a play reply still on its way. The late reply belongs to a
// start that the pause has overtaken, so the film must stay at zero.
TEST_F(StartupSplash, APlayAnsweredAfterThePauseDoesNotRunTheFilm) {
    answerAll();
    host->setTiming("play", FakeHost::Timing::held);
    show();
    ASSERT_TRUE(pumpEventsUntil([&] { return host->held("play") == 1; }));
    splash->applicationStateChanged(Qt::ApplicationInactive);
    host->release("play");
    testing::drainEvents();
    EXPECT_FALSE(splash->controller().running());
    EXPECT_EQ(splash->filmTime(), 0.0);
}

TEST_F(StartupSplash, ReturningAfterASkipWhileInactiveFinishesTheFilmIn280Ms) {
    answerAll();
    showRunning();
    clock.advance(1600ms);
    splash->applicationStateChanged(Qt::ApplicationInactive);
    splash->applicationStateChanged(Qt::ApplicationHidden);  // still away: nothing more
    ASSERT_TRUE(pumpEventsUntil([&] { return callsOf("pause") == 1; }));
    splash->_skip();
    // This time passes while the application is away and does not count towards the fade. 96 + 272
    // ms would exceed 280, yet the film still shows 272 ms after the return.
    clock.advance(96ms);
    splash->applicationStateChanged(Qt::ApplicationActive);
    clock.advance(272ms);
    EXPECT_TRUE(splash->filmVisible());
    // 288 ms after the return the fade is over. The skip also keeps the return from sending a
    // second play.
    clock.advance(16ms);
    EXPECT_FALSE(splash->filmVisible());
    EXPECT_EQ(callsOf("play"), 1u);
    testing::drainEvents();
    EXPECT_EQ(callsOf("pause"), 1u);
}

TEST_F(StartupSplash, AnimationsTurnedOffShowTheStillFrameSilentlyForTheLastSecondAndAHalf) {
    answerAll();
    AppStartupSplashOptions options;
    int asked = 0;
    // Answers from the event loop, as a real D-Bus reply would, not from inside the question.
    options.animationsSetting = [&](AnimationsAnswer answer) {
        ++asked;
        QTimer::singleShot(0, [answer] { answer(false); });
    };
    showRunning(options);
    EXPECT_TRUE(splash->reducedMotion());
    // The still frame begins at 6.9 s, which leaves 1.5 s to the end at 8.4 s: it is visible after
    // 1488 ms and gone after 1504 ms. The player is stopped at once, so no play is sent.
    EXPECT_NEAR(splash->filmTime(), 6.9, 1e-9);
    EXPECT_EQ(callsOf("play"), 0u);
    EXPECT_TRUE(splash->audio().stopped());
    clock.advance(1488ms);
    EXPECT_TRUE(splash->filmVisible());
    EXPECT_EQ(splash->shownFilmTime(), splash->filmTime());
    clock.advance(16ms);
    EXPECT_FALSE(splash->filmVisible());

    // A replay keeps the answer without asking again.
    splash->_replay();
    ASSERT_TRUE(pumpEventsUntil([&] { return splash->controller().running(); }));
    EXPECT_NEAR(splash->filmTime(), 6.9, 1e-9);
    EXPECT_EQ(asked, 1);
}

// Three routes to a moving film: a bus that fails, a plain yes, and silence for the whole limit.
// Each must start with sound at zero and really advance.
TEST_F(StartupSplash, WithoutAnAnswerInTimeTheFilmMovesWithItsSound) {
    // A session bus that cannot be reached, as on a machine without a desktop.
    const QDBusConnection noBus = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                                QStringLiteral("startup-splash-no-bus"));
    // Keeps the reader's callback, so the test can answer after the splash has stopped waiting.
    AnimationsAnswer late;
    const struct {
        const char* what;
        AnimationsSettingReader reader;
        bool answerLate;
    } cases[] = {
        {"no bus", [&](AnimationsAnswer answer) { readDesktopAnimationsSetting(noBus, std::move(answer)); }, false},
        {"animations on", [](AnimationsAnswer answer) { answer(true); }, false},
        {"answer after the limit", [&](AnimationsAnswer answer) { late = std::move(answer); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.reset();  // this case's host alone answers the channel
        answerAll();
        AppStartupSplashOptions options;
        options.animationsSetting = c.reader;
        show(options);
        if (c.answerLate) {
            testing::drainEvents();
            EXPECT_FALSE(splash->prepared());
            // The wait ends after 3 s and the film is prepared without an answer. The false given
            // afterwards must not switch this showing to reduced motion.
            clock.advance(3000ms);
            ASSERT_TRUE(late);
            late(false);
        }
        ASSERT_TRUE(pumpEventsUntil([&] { return splash->controller().running(); }));
        EXPECT_FALSE(splash->reducedMotion());
        ASSERT_EQ(callsOf("play"), 1u);
        EXPECT_EQ(lastPlaySeconds(), 0.0);
        clock.advance(992ms);
        EXPECT_NEAR(splash->filmTime(), 0.992, 1e-9);
        closeSplash();
    }
    // Removes the named connection, which would otherwise stay registered for the rest of the
    // process.
    QDBusConnection::disconnectFromBus(QStringLiteral("startup-splash-no-bus"));
}

// A replay resets the skip and the film time but keeps the mute choice. It needs a new player
// because the skip stopped the first, and a stopped one sends no further prepare or play.
TEST_F(StartupSplash, AReplayPlaysTheWholeFilmAgainWithAFreshPlayerAndTheMuteChoice) {
    answerAll();
    showRunning();
    splash->_replay();  // while the film shows: nothing
    EXPECT_EQ(callsOf("prepare"), 1u);
    splash->_toggleMute();
    NativeIntroAudio* first = &splash->audio();
    QTest::keyClick(layer(), Qt::Key_Escape);
    clock.advance(288ms);
    ASSERT_FALSE(splash->filmVisible());

    // Found from the content alone, the way a button inside the home would look for it. The result
    // is an empty function when no splash encloses the widget or the widget is null.
    const auto replay = AppStartupSplash::replayOf(content);
    ASSERT_TRUE(replay);
    replay();
    EXPECT_TRUE(splash->filmVisible());
    EXPECT_FALSE(splash->skipped());
    EXPECT_FALSE(splash->skippedAt().has_value());
    EXPECT_NE(&splash->audio(), first);
    EXPECT_FALSE(splash->audio().stopped());
    ASSERT_TRUE(pumpEventsUntil([&] { return splash->controller().running(); }));
    EXPECT_EQ(callsOf("prepare"), 2u);
    EXPECT_EQ(lastPlaySeconds(), 0.0);
    EXPECT_TRUE(lastPlayMuted());
    // The film takes the keyboard focus back, so Escape and Space work in the second showing too.
    EXPECT_TRUE(pumpEventsUntil([&] { return (window.focusWidget() == layer()); }));
    clock.advance(8400ms);
    EXPECT_FALSE(splash->filmVisible());

    QWidget elsewhere;
    EXPECT_FALSE(AppStartupSplash::replayOf(&elsewhere));
    EXPECT_FALSE(AppStartupSplash::replayOf(nullptr));
}

// No host is created, so the sound calls find no handler. They settle all the same, and the film
// runs its full length.
TEST_F(StartupSplash, WithoutTheIntroChannelTheFilmPlaysSilently) {
    showRunning();
    clock.advance(8400ms);
    EXPECT_FALSE(splash->filmVisible());
}

TEST_F(StartupSplash, ASlowPreparationStartsTheFilmAfterThreeSecondsAndItsLateEndChangesNothing) {
    answerAll();
    // Blocks the reading of the sound file, so the preparation cannot end by itself.
    testing::FileQueueHold hold;
    show();
    testing::drainEvents();
    EXPECT_FALSE(splash->prepared());
    // 2992 ms is still inside the 3 s limit; 8 ms more reach it, and the film starts without
    // waiting for the sound.
    clock.advance(2992ms);
    EXPECT_FALSE(splash->prepared());
    clock.advance(8ms);
    EXPECT_TRUE(splash->prepared());
    ASSERT_TRUE(pumpEventsUntil([&] { return splash->controller().running(); }));
    clock.advance(1600ms);
    hold.release();
    // The sound read at last still reaches the host, but the film runs on.
    ASSERT_TRUE(pumpEventsUntil([&] { return callsOf("prepare") == 1; }));
    testing::drainEvents();
    // The late preparation neither restarts the film nor moves it: still the 1.6 s advanced since
    // it began.
    EXPECT_NEAR(splash->filmTime(), 1.6, 1e-9);
    EXPECT_TRUE(splash->controller().running());
}

// Two showings overlap on one held file queue. The first is skipped and ends while its sound is
// still unread; the second starts before either read can finish. Both reads complete when the hold
// ends, and only the second may count.
TEST_F(StartupSplash, APreparationOfAnEarlierShowingIsIgnored) {
    answerAll();
    show({.filmShown = false, .soundFile = {}, .followsApplicationState = false});
    EXPECT_FALSE(splash->filmVisible());
    testing::drainEvents();
    // A splash created without its film sends the host nothing until a replay.
    EXPECT_EQ(host->calls().size(), 0u);
    {
        testing::FileQueueHold hold;
        splash->_replay();
        // Skipped while its sound still loads, the first showing ends unprepared.
        QTest::keyClick(layer(), Qt::Key_Space);
        clock.advance(288ms);
        ASSERT_FALSE(splash->filmVisible());
        EXPECT_FALSE(splash->prepared());
        splash->_replay();
    }
    ASSERT_TRUE(pumpEventsUntil([&] { return splash->controller().running(); }));
    // Had the first showing's late end counted, the second would play before its sound was prepared.
    std::vector<std::string> sent;
    for (const MethodCall& call : host->calls()) {
        // Stops are left out because the skipped showing sends one as well. What remains must be
        // one prepare followed by one play, so the first showing's read led to no call.
        if (call.method != "stop") sent.push_back(call.method);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"prepare", "play"}));
    EXPECT_EQ(splash->filmTime(), 0.0);
}

// The texts change at once on the buttons that are already there, with no events pumped in
// between. Film time and the running state show that the layer's showing was kept.
TEST_F(StartupSplash, SwitchingTheLanguageChangesTheTextsWithoutRestartingTheFilm) {
    answerAll();
    showRunning();
    clock.advance(2000ms);
    EXPECT_EQ(layer()->skipButton()->text(), "POMIŃ");
    AppLanguage::choose("en");
    EXPECT_EQ(layer()->skipButton()->text(), "SKIP");
    EXPECT_EQ(layer()->muteButton()->toolTip(), "Mute intro");
    EXPECT_NEAR(splash->filmTime(), 2.0, 1e-9);
    EXPECT_TRUE(splash->controller().running());
}

}  // namespace
}  // namespace tarvona
