#pragma once

#include <array>
#include <string>

namespace tarvona {

// One stage of the qualification course: its distance, its rounds, its time
// limit and, in Polish, how it is shot (start position, hands, reload, body
// position). Nothing checks the instruction: the laser cannot see any of it.
struct QualificationStage {
    int yards = 0;
    int rounds = 0;
    int limit = 0;  // seconds
    std::string instruction;

    // "3 yd / 2.74 m": the yards and the metres with two decimals.
    std::string distanceLabel() const;
};

// The ten stages of the 2019 course in the order they are shot, 50 rounds in all.
const std::array<QualificationStage, 10>& qualificationCourse();

// Where a run of the course stands.
enum class QualificationPhase {
    briefing,     // the stage is shown; its clock has not started
    running,      // the stage clock runs
    review,       // a stage of the full course is over; the next is not brought up yet
    complete,     // the run is over
    interrupted,  // the run was stopped before its end
};

}  // namespace tarvona
