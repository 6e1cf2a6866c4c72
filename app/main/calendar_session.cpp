/*
 * Wraps a home run or a scene session in one entry, so the history can list both kinds alike. The
 * two factories fill exactly one of the pointers and work out the filing time both as an instant
 * and as local clock time. The accessors then choose their source by testing which pointer is set,
 * and compute their results on each call.
 */
#include "app/main/calendar_session.h"

#include <algorithm>

#include "app/l10n/session_translators.h"
#include "app/l10n/translated_literals.h"

namespace tarvona {

_CalendarSession::_CalendarSession(std::shared_ptr<const SessionRecord> record,
                                   std::shared_ptr<const ArenaSession> session, RecordTime time,
                                   LocalDateTime localTime)
    : _record(std::move(record)), _arenaSession(std::move(session)), _time(time), _localTime(localTime) {}

// The record must not be null. Its time is read before the move, because afterwards the parameter
// no longer holds the record.
_CalendarSession _CalendarSession::legacy(std::shared_ptr<const SessionRecord> record) {
    const RecordTime finished = record->finishedAt;
    return _CalendarSession(std::move(record), nullptr, finished, localDateTimeAt(finished));
}

// Works the other way round from legacy: the session holds local clock time, and the instant is
// derived from it. The session must not be null.
_CalendarSession _CalendarSession::arena(std::shared_ptr<const ArenaSession> session) {
    const LocalDateTime started = session->startedAt();
    return _CalendarSession(nullptr, std::move(session), instantOf(DateTimeText{started, std::nullopt}), started);
}

const std::string& _CalendarSession::title() const {
    return _record ? _record->scenarioName : _arenaSession->sceneName();
}

int _CalendarSession::shots() const {
    return _record ? int(_record->shots.size()) : _arenaSession->shotCount();
}

int _CalendarSession::hits() const {
    // Counts only rows flagged as hits, so five rows with three flagged give 3 here and 5 from
    // shots().
    if (!_record) return _arenaSession->hits();
    return int(std::count_if(_record->shots.begin(), _record->shots.end(),
                             [](const ShotRow& shot) { return shot.isHit; }));
}

double _CalendarSession::durationSeconds() const { return _record ? _record->totalTime : _arenaSession->duration(); }

QString _CalendarSession::summary(const QWidget* context) const {
    const QString separator = QStringLiteral(" • ");
    if (_arenaSession) {
        return displayedArenaMode(context, *_arenaSession) + separator + displayedArenaSummary(context, *_arenaSession);
    }
    // Only the unit and the status go through the string table; the shooter's name stays as
    // stored. A score of 87 by Anna begins "Anna • 87 pkt" before translation.
    return QString::fromStdString(_record->shooterName) + separator + QString::number(_record->score) +
           QLatin1Char(' ') + localizedLiteral(context, QStringLiteral("pkt")) + separator +
           localizedLiteral(context, QString::fromStdString(_record->statusLabel()));
}

}  // namespace tarvona
