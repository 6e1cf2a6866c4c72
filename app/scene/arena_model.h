#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/core/arena_session.h"
#include "app/scene/core/arena_shot.h"
#include "app/stage/core/plane_geometry.h"
#include "engine/core/local_date_time.h"

namespace tarvona {

// Process-wide counter of scene sessions, read and then incremented at every
// construction and every reset of any scene model, so that two sessions started
// within one microsecond still get different ids. Main thread only.
extern std::uint64_t arenaSessionCounter;

// One short-lived mark of a shot: the clock value, whether it hit, the point.
struct ArenaHitEffect {
    double at = 0;
    bool hit = false;
    Point point;
};

// Named arguments of the model's operations.
struct ArenaResetOptions {
    bool awaitSignal = false;
    std::optional<bool> demonstration{};  // none keeps the current mode
    std::optional<bool> motion{};
};
struct ArenaShotOptions {
    bool automatic = false;  // the model's own demonstration shot
    std::string source = "mouse";
};
struct ArenaSnapshotOptions {
    bool interrupted = false;
};

// A scene model: the observable state of one animated shooting scene that the
// scene shell runs. It owns the scene clock, one run with its start signal, ready
// delay, demonstration, motion and pause, the session's identity, its shots and
// their hit effects; the shell reaches every scene only through the virtual
// operations and display getters below. A game derives from it, overrides what
// its targets do, and reads and writes the fields directly.
//
// The base's own targets are six round plates that rise one after another, may
// sway, and fall when hit (hitTimes, reveal, fall). The steel arena runs on the
// base unchanged; other games reuse the plates' fields for their own targets.
//
// The model has no timers: time moves only through advance. Times are seconds of
// the scene clock; points and sizes are logical pixels of the scene area.
// Main thread only.
class ArenaModel : public QObject {
    Q_OBJECT
public:
    static constexpr int plateCount = 6;

    explicit ArenaModel(QObject* parent = nullptr);

    double targetScale = 1.0;                                // 0.5..1.5, changed only by changeTargetScale
    double clock = 0;                                        // only advance moves it; a reset does not rewind it
    double runStart = 0;                                     // clock at the reset or the start signal
    double revealStart = 0;                                  // clock from which the plates rise
    std::optional<double> finishedAt;                        // clock at which the run was completed
    bool demonstration = true;                               // shoots by itself and refuses manual shots
    bool motion = false;                                     // the plates sway
    bool paused = false;                                     // time stands still, shots are refused
    bool awaitSignal = false;                                // waiting for the timer's start signal
    double readyDelay = 1.5;                                 // seconds after runStart before shots count
    LocalDateTime startedAt;                                 // start of the session
    std::string sessionId;                                   // identity of the session, name of its history file
    std::vector<ArenaShot> shots;                            // this session's shots in order
    std::array<std::optional<double>, plateCount> hitTimes;  // clock at which each plate fell
    std::vector<ArenaHitEffect> effects;                     // one per shot, pruned after 1 s

    // Overridable operations. Every override of reset runs its parent's reset;
    // overrides of beginOnSignal run the base first; overrides of advance keep the
    // frame order (nothing while paused or for a step of 0 or less; clock;
    // effects; game logic; demonstration; notification).
    virtual void reset(const ArenaResetOptions& options = {});
    virtual void advance(Size size, double dt);
    // The index of the hit target, or none for a miss or a refused shot.
    virtual std::optional<int> shoot(Point point, Size size, const ArenaShotOptions& options = {});
    virtual std::optional<int> targetAt(Point point, Size size) const;
    virtual Point center(int index, Size size) const;
    virtual double radius(Size size) const;
    virtual ArenaSession snapshot(const ArenaSnapshotOptions& options = {}) const;
    virtual void beginOnSignal();
    virtual void togglePause();
    virtual std::string sceneName() const;
    virtual std::string scoringMode() const;
    virtual int goalCount() const;
    virtual int cleared() const;
    virtual std::string modeLabel() const;
    virtual std::string hudLabel() const;
    virtual std::string hudResult() const;
    virtual int progress() const;
    virtual double progressFraction() const;
    virtual std::string progressValueLabel() const;
    virtual std::string progressGoalLabel() const;
    virtual std::string progressLabel() const;
    virtual bool continuousProgress() const;
    virtual int checkpointVersion() const;
    virtual void dispose();

    // Run time: 0 while awaiting the signal; otherwise the finish (or the clock)
    // minus the run start and the ready delay, never below 0.
    double elapsed() const;
    // Shots count from now on.
    bool ready() const;
    // Rise and fall progress of a plate, 0..1.
    double reveal(int index) const;
    double fall(int index) const;
    // A laser shot dated back by its capture latency (clamped to 0..0.8 s, never
    // before the previous shot or the run start); a latency that is absent or not
    // finite dates nothing back. The clock is restored afterwards.
    std::optional<int> shootObserved(Point point, Size size, std::optional<double> latency);
    // Clamped to 0.5..1.5; a value that is not finite gives 1.0.
    void changeTargetScale(double scale);
    // Cleared targets per shot in percent; 0 without shots.
    double accuracy() const;

Q_SIGNALS:
    void changed();

protected:
    // Emits changed() unless the model has been disposed.
    void notifyListeners();
    // Awaiting the signal, not ready, paused or finished: no shot is taken.
    bool refusesShots() const;
    // Removes the effects more than 1 s old.
    void pruneEffects();
    // The session record with the base's id, start time, mode label, status,
    // duration and shots; games add their settings, outcome or course to it.
    ArenaSession::Fields snapshotFields(const ArenaSnapshotOptions& options) const;
    // The next shot of the run at the current elapsed time: its number, time,
    // split from the previous shot (never below 0), target and source ("demo"
    // for the model's own shots). Games add their points or reaction time.
    ArenaShot nextShot(std::optional<int> target, const ArenaShotOptions& options) const;
    // The smallest clock at which elapsed() gives at least runTime (exactly it
    // whenever some clock gives it), for a run ended at a deadline: the clock that
    // rounding leaves one step short of it would otherwise never reach it.
    double clockAtRunTime(double runTime) const;

private:
    // A new session id and start time from one reading of the wall clock.
    void startSession();

    bool _disposed = false;
};

}  // namespace tarvona
