#pragma once

#include <QString>
#include <memory>
#include <string>

#include "app/scene/core/arena_session.h"
#include "app/stage/core/session_record.h"
#include "app/training/core/history_days.h"

class QWidget;

namespace tarvona {

// One entry of the session history card: a run of the home (legacy) or a
// session of a scene (arena), never both. A home run is filed under the time
// it finished, a scene session under the time it started. Cheap to copy.
class _CalendarSession {
public:
    static _CalendarSession legacy(std::shared_ptr<const SessionRecord> record);
    static _CalendarSession arena(std::shared_ptr<const ArenaSession> session);

    // Exactly one of the two is set.
    const std::shared_ptr<const SessionRecord>& record() const { return _record; }
    const std::shared_ptr<const ArenaSession>& arenaSession() const { return _arenaSession; }

    // The filing time as an instant (a scene's start read in local time), for ordering.
    RecordTime time() const { return _time; }
    // The filing time on the local clock, and its day.
    const LocalDateTime& localTime() const { return _localTime; }
    CalendarDay day() const { return historyDay(_localTime); }

    // The scenario of a home run, the scene's name of a scene session.
    const std::string& title() const;
    int shots() const;
    int hits() const;
    double durationSeconds() const;
    // "shooter • score pkt • status" for a home run, "mode • result" for a scene
    // session, in the language of context's place.
    QString summary(const QWidget* context) const;

private:
    _CalendarSession(std::shared_ptr<const SessionRecord> record, std::shared_ptr<const ArenaSession> session,
                     RecordTime time, LocalDateTime localTime);

    std::shared_ptr<const SessionRecord> _record;
    std::shared_ptr<const ArenaSession> _arenaSession;
    RecordTime _time;
    LocalDateTime _localTime;
};

}  // namespace tarvona
