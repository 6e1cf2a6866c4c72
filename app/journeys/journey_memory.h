#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "app/journeys/core/journey_kind.h"
#include "app/journeys/core/journey_memory_file.h"

namespace tarvona {

// Remembers, per journey kind, the opening variant of its last visit in one
// small JSON file ("journey_event_memory.json"), so that each visit of a journey
// starts with another event than the one before.
//
// Reservations are read-modify-write tasks on the application's one file queue,
// which runs its tasks one after another: a reservation, of any kind and through
// any JourneyMemory, reads the file only after every earlier one has written it,
// and one that fails leaves the next to run as usual. A file that holds anything
// but a JSON object is never overwritten: every reservation fails until it is
// mended, each failure logged with the file's path. Main thread only.
class JourneyMemory : public QObject {
public:
    using Reserved = std::function<void(JourneyReservation)>;

    // draw gives r and the uniform choices; by default a new unseeded generator each time.
    explicit JourneyMemory(std::string file, VariantDraw draw = unseededDraw, QObject* parent = nullptr);

    const std::string& file() const { return _file; }

    // The opening variant for a new visit of kind, stored before done runs; done
    // is dropped when this object is gone by then.
    void reserve(JourneyKind kind, Reserved done);

private:
    std::string _file;
    VariantDraw _draw;
};

}  // namespace tarvona
