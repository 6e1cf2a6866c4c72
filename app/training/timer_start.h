#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/training/core/timer_settings.h"
#include "engine/core/scheduler.h"
#include "engine/core/seeded_random.h"
#include "engine/method_channel.h"

namespace tarvona {

enum class TimerStartPhase { idle, voice, waiting, signaling, running, error };

// The start-signal sounds, played by the host; every operation is tagged with the
// run id of one start sequence. A completion carries nothing on success, else the
// failure text.
class TimerAudio {
public:
    using Completion = std::function<void(std::optional<std::string> failure)>;
    virtual ~TimerAudio() = default;
    virtual void prepare(std::int64_t run, const TrainingTimerSettings& settings, Completion done) = 0;
    virtual void speakReady(std::int64_t run, double volume, Completion done) = 0;
    virtual void beep(std::int64_t run, Completion done) = 0;
    // Fire and forget: failures are ignored.
    virtual void cancel(std::int64_t run) = 0;
};

// The timer channel "tarvona_system/timer".
class NativeTimerAudio : public TimerAudio {
public:
    static constexpr const char* channelName = "tarvona_system/timer";
    static constexpr const char* unavailableText = "Audio anulowane lub niedostępne";

    // Reads the interface language of AppLanguage once per "prepare".
    NativeTimerAudio();
    // languageCode: the interface language ("pl" or "en"), read once per "prepare".
    explicit NativeTimerAudio(std::function<std::string()> languageCode);

    void prepare(std::int64_t run, const TrainingTimerSettings& settings, Completion done) override;
    void speakReady(std::int64_t run, double volume, Completion done) override;
    void beep(std::int64_t run, Completion done) override;
    void cancel(std::int64_t run) override;

    // The spoken ready call for a language code.
    static const char* voiceAsset(const std::string& languageCode);

private:
    void call(const std::string& method, const ChannelValue& arguments, Completion done);

    std::function<std::string()> _languageCode;
    MethodChannel _channel;
};

// Runs the start sequence of one timed run: optional spoken ready call, a fixed or
// random pause, then the beep; the run starts when the host has started the beep.
// When the sound output fails (an error, a refusal or no answer in time from the
// host), the sequence goes on without sound: the pause is kept and the start signal
// is shown instead of heard, for the beep's length, and the run starts with it. A
// trainer whose machine has no working sound still trains.
class TimerStartController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* failureText =
        "Nie udało się odtworzyć sygnału. Sprawdź odsłuch w ustawieniach i ponów start.";
    // What the shooter is told when the sequence goes on without sound.
    static constexpr const char* soundOffText =
        "Dźwięk nie działa: sygnał startu widać na ekranie. Aby go słyszeć, włącz dźwięk systemu i sprawdź go w TIMER I WIDOK.";
    static constexpr std::chrono::milliseconds prepareLimit{5000};
    static constexpr std::chrono::milliseconds speakLimit{15000};
    static constexpr std::chrono::milliseconds beepLimit{3000};

    TimerStartController(TimerAudio& audio, Scheduler& scheduler, QObject* parent = nullptr);
    ~TimerStartController() override;

    TimerStartPhase phase() const { return _phase; }
    const std::optional<std::string>& message() const { return _message; }
    // Voice, waiting and signalling: a start sequence is in progress.
    bool inProgress() const;
    // The sound output failed during the current sequence, which goes on without sound.
    bool soundOff() const { return _soundOff; }
    // A silent start signal is being shown: from the start of the run for the beep's length.
    bool showingSignal() const { return _showingSignal; }

    // onStart runs once the host has answered "beep" with true. It may throw; the
    // phase then turns from running into error.
    void start(const TrainingTimerSettings& settings, std::function<void()> onStart);
    void cancel();
    // Cancels and stops every notification for good.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    using Step = std::function<void(TimerAudio::Completion)>;
    void setPhase(TimerStartPhase phase);
    bool current(std::int64_t run) const { return !_disposed && run == _run; }
    // Runs step with a time limit; then runs next with the outcome, unless the run is stale.
    void limited(std::int64_t run, std::chrono::milliseconds limit, Step step,
                 std::function<void(std::optional<std::string>)> next);
    void afterPrepared(std::int64_t run, const TrainingTimerSettings& settings, std::function<void()> onStart);
    void armDelay(std::int64_t run, const TrainingTimerSettings& settings, std::function<void()> onStart);
    void signal(std::int64_t run, const TrainingTimerSettings& settings, std::function<void()> onStart);
    // The run starts on a shown signal that lasts the beep's length.
    void signalSilently(std::int64_t run, const TrainingTimerSettings& settings, std::function<void()> onStart);
    void beginRun(std::function<void()> onStart);
    void fail();
    void stopShowingSignal();

    TimerAudio& _audio;
    Scheduler& _scheduler;
    TimerStartPhase _phase = TimerStartPhase::idle;
    std::optional<std::string> _message;
    std::int64_t _run;
    std::optional<Scheduler::TimerId> _delayTimer;
    std::optional<Scheduler::TimerId> _signalTimer;
    bool _soundOff = false;
    bool _showingSignal = false;
    SeededRandom _random;
    bool _disposed = false;
};

}  // namespace tarvona
