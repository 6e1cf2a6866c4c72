/*
 * Runs each reservation as a file task and passes its result, success or failure, to the caller's
 * callback.
 */
#include "app/journeys/journey_memory.h"

#include "engine/core/log.h"
#include "engine/file_tasks.h"

namespace tarvona {

JourneyMemory::JourneyMemory(std::string file, VariantDraw draw, QObject* parent)
    : QObject(parent), _file(std::move(file)), _draw(std::move(draw)) {}

void JourneyMemory::reserve(JourneyKind kind, Reserved done) {
    // The task works on its own copies of the path and the draw, so it does not reach into this
    // object while it runs.
    runFileTask<JourneyReservation>(
        this,
        [file = _file, kind, draw = _draw]() {
            JourneyReservation reservation = reserveOpeningVariant(file, kind, draw);
            if (!reservation.variant) {
                // The path is appended only when the error text lacks it, so the log line names
                // the file without repeating it.
                const bool named = reservation.error.find(file) != std::string::npos;
                logLine("no journey opening variant reserved: " + reservation.error + (named ? "" : " (" + file + ")"));
            }
            return reservation;
        },
        std::move(done));
}

}  // namespace tarvona
