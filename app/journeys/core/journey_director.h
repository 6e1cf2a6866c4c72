#pragma once

#include <cstdint>
#include <string>

#include "app/journeys/core/journey_kind.h"

namespace tarvona {

// The timeline of a journey run. The run is cut into chapters of `cycle`
// seconds; each chapter stages one of the kind's three events, the first
// chapter the opening variant's and the next ones in rotation. On the
// stop-and-go journeys (factory, garage, range) the walker drives for the
// first D seconds of every chapter, easing in and out, and then stands at a
// post while the chapter's encounters happen.
//
// An immutable value without state of its own: every answer follows from the
// three fields and the run's active time t (seconds) it is asked about, so a
// model can make one whenever it needs it.
class JourneyDirector {
public:
    JourneyDirector(JourneyKind kind, int openingVariant, double reaction)
        : kind(kind), openingVariant(openingVariant), reaction(reaction) {}

    JourneyKind kind;
    int openingVariant;  // 0..2: the event of chapter 0
    double reaction;     // seconds, the walk settings' reaction

    // Seconds of driving at the start of a chapter: factory 6, garage 5, range 4, others 0.
    double driveTime() const;
    bool stopAndGo() const { return driveTime() > 0; }
    // Chapter length: D + 2 × reaction + 3 when stop-and-go; night 25; port and storm 22.
    double cycle() const;

    // floor(t / cycle), clamped into the integer range.
    std::int64_t chapter(double t) const;
    // t within its chapter, in [0, cycle).
    double phase(double t) const;
    // Metres walked at t at speed metres per second.
    double distance(double t, double speed) const;
    // True while the walker stands at the post of a stop-and-go chapter.
    bool stopped(double t) const;
    // The chapter's event 0..2.
    int event(double t) const;
    // Active time at which the chapter's encounter window opens.
    double start(double t) const;
    // Active time at which the chapter's window ends.
    double end(double t) const;
    // True while new encounters may appear: from start until 3 s before the chapter ends.
    bool active(double t) const;
    // The earliest time, not before t, at which encounters may appear.
    double nextWindow(double t) const;
    // The motion of the ordinal-th (1-based) encounter of t's chapter.
    EncounterAction action(int ordinal, double t) const;
    // The chapter's Polish text: the drive to the next post, the event, or on the
    // night journey outside its window the quiet stretch.
    std::string label(double t) const;
};

}  // namespace tarvona
