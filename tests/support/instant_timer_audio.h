#pragma once

#include "app/training/timer_start.h"

namespace tarvona::testing {

// A start signal whose every sound is answered at once, for tests and still
// pictures that run a start sequence on a manual clock.
class InstantTimerAudio : public TimerAudio {
public:
    void prepare(std::int64_t, const TrainingTimerSettings&, Completion done) override { done(std::nullopt); }
    void speakReady(std::int64_t, double, Completion done) override { done(std::nullopt); }
    void beep(std::int64_t, Completion done) override { done(std::nullopt); }
    void cancel(std::int64_t) override {}
};

}  // namespace tarvona::testing
