#pragma once

#include "app/training/timer_start.h"

namespace tarvona::testing {

// A start signal whose every sound is answered at once, for tests and still
// pictures that run a start sequence on a manual clock; with soundWorks off,
// every sound fails at once, as on a machine whose sound server is down.
class InstantTimerAudio : public TimerAudio {
public:
    void prepare(std::int64_t, const TrainingTimerSettings&, Completion done) override { done(answer()); }
    void speakReady(std::int64_t, double, Completion done) override { done(answer()); }
    void beep(std::int64_t, Completion done) override { done(answer()); }
    void cancel(std::int64_t) override {}

    bool soundWorks = true;

private:
    std::optional<std::string> answer() const {
        return soundWorks ? std::nullopt : std::optional<std::string>("no sound server");
    }
};

}  // namespace tarvona::testing
