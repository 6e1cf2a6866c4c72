/*
 * Steps a run through its phases: the signal moves briefing to running, the time limit moves
 * running to review or complete, and nextStage returns to briefing. While a stage runs its shots
 * collect in _shots; when it ends, finishStage freezes them into a JSON record. Totals and the
 * verdict are computed from those records, with the live shots added only while a stage is
 * running.
 */
#include "app/qualification/core/qualification_model.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "app/qualification/core/qit99_geometry.h"

namespace tarvona {

namespace {

// Index of the last row of the course table; the two must change together.
constexpr int lastStage = 9;

int pointsOf(const std::vector<ArenaShot>& shots) {
    int sum = 0;
    for (const ArenaShot& shot : shots) sum += shot.points.value_or(0);
    return sum;
}

}  // namespace

std::string issueQualificationId(std::chrono::sys_time<std::chrono::microseconds> startedAt) {
    static std::atomic<long long> lastIssued{std::numeric_limits<long long>::min()};
    const long long wanted = startedAt.time_since_epoch().count();
    long long last = lastIssued.load();
    long long issued = 0;
    // When another thread issues an id in between, the exchange fails and reloads last, so the
    // next pass picks a fresh number. With 500 issued last, a wanted 500 or 499 both become 501.
    do {
        issued = wanted > last ? wanted : last + 1;
    } while (!lastIssued.compare_exchange_weak(last, issued));
    return std::to_string(issued) + "_fbi";
}

QualificationModel::QualificationModel(TrainingTimerSettings settings, double targetScale,
                                       std::optional<int> practiceStage, std::chrono::system_clock::time_point now)
    : _settings(std::move(settings)), _targetScale(targetScale) {
    // The practice stage comes from the screen's fixed list; a wrong index still names a stage.
    if (practiceStage) _practiceStage = std::clamp(*practiceStage, 0, lastStage);
    // Date and id are both taken from this one instant, cut to the microsecond.
    const auto start = std::chrono::floor<std::chrono::microseconds>(now);
    _startedAt = localDateTimeAt(start);
    _id = issueQualificationId(start);
}

const QualificationStage& QualificationModel::stage() const { return qualificationCourse()[currentIndex()]; }

int QualificationModel::currentPoints() const { return pointsOf(_shots); }

int QualificationModel::totalPoints() const {
    int sum = 0;
    for (const Json& record : _stageRecords) sum += record.at("points").get<int>();
    // An ended stage's shots stay in _shots until nextStage although its record already holds
    // their points; adding them outside the running phase would count them twice.
    return active() ? sum + currentPoints() : sum;
}

int QualificationModel::extras() const {
    int sum = 0;
    for (const Json& record : _stageRecords) sum += record.at("extra").get<int>();
    return sum;
}

int QualificationModel::maximumPoints() const {
    return _practiceStage ? 2 * qualificationCourse()[*_practiceStage].rounds : 100;
}

std::string QualificationModel::outcome() const {
    if (_phase == QualificationPhase::interrupted) return "PRZERWANO";
    if (_phase != QualificationPhase::complete) return "NIEUKOŃCZONY";
    // A scale that is not a number is not the standard one either.
    if (!(_targetScale == 1.0)) return "TRENING ZE ZMIENIONĄ SKALĄ";
    if (practice()) return "TRENING SERII";
    if (extras() > 0) return "POZA STANDARDEM — NADMIAR STRZAŁÓW";
    if (!_proceduresConfirmed) return "WYNIK STRZELECKI • PROCEDURY NIEPOTWIERDZONE";
    const int total = totalPoints();
    if (total >= 90) return "PRÓG 90% OSIĄGNIĘTY";
    if (total < 80) return "PONIŻEJ PROGU 80%";
    return "PRÓG 80% OSIĄGNIĘTY";
}

void QualificationModel::beginOnSignal() {
    if (_phase != QualificationPhase::briefing) return;
    _started = true;
    _clock = 0;
    _phase = QualificationPhase::running;
}

void QualificationModel::advanceTo(double t) {
    if (_phase != QualificationPhase::running || !std::isfinite(t)) return;
    const double limit = stage().limit;
    // Time never runs backwards and stops at the limit: with a limit of 6, a call with 9 leaves
    // the clock at 6 and ends the stage.
    _clock = std::clamp(std::max(_clock, t), 0.0, limit);
    if (t >= limit) finishStage();
}

bool QualificationModel::shoot(Point point, const std::string& source) {
    const QualificationStage& current = stage();
    if (_phase != QualificationPhase::running || !(_clock < current.limit)) return false;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    const int before = static_cast<int>(_shots.size());
    // Misses use up the quota too. In a stage of 6 rounds the seventh shot gets 0 points wherever
    // it lands, yet is stored and later counted as extra.
    const bool scores = before < current.rounds && Qit99Geometry::isScoring(point);
    // Built before the push, so back() is still the previous shot when the split is taken.
    ArenaShot shot{.points = scores ? 2 : 0,
                   .x = point.x,
                   .y = point.y,
                   .number = before + 1,
                   .time = _clock,
                   .split = _shots.empty() ? std::nullopt : std::optional<double>(_clock - _shots.back().time),
                   .target = scores ? std::optional<int>(0) : std::nullopt,
                   .source = source};
    _shots.push_back(std::move(shot));
    return true;
}

void QualificationModel::nextStage() {
    if (_phase != QualificationPhase::review) return;
    // Cannot run past the table, since review is entered only from a stage before the last and not
    // in practice.
    ++_stageIndex;
    _shots.clear();
    _clock = 0;
    _phase = QualificationPhase::briefing;
}

void QualificationModel::interrupt() {
    // Before the first signal there is nothing to stop. Later, between stages, only the phase
    // changes and the stage not yet begun gets no record.
    if (_phase == QualificationPhase::complete || _phase == QualificationPhase::interrupted || !_started) return;
    if (_phase == QualificationPhase::running) {
        finishStage(true);
        return;
    }
    _phase = QualificationPhase::interrupted;
}

void QualificationModel::finishStage(bool interrupted) {
    _stageRecords.push_back(stageRecord(interrupted));
    if (interrupted) {
        _phase = QualificationPhase::interrupted;
    } else if (!practice() && _stageIndex != lastStage) {
        _phase = QualificationPhase::review;
    } else {
        _phase = QualificationPhase::complete;
    }
}

Json QualificationModel::stageRecord(bool interrupted) const {
    const QualificationStage& current = stage();
    const int count = static_cast<int>(_shots.size());
    Json shots = Json::array();
    for (const ArenaShot& shot : _shots) shots.push_back(shot.toJson());
    Json record = Json::object();
    record["index"] = currentIndex();
    record["yards"] = current.yards;
    record["rounds"] = current.rounds;
    record["limit"] = current.limit;
    record["instruction"] = current.instruction;
    record["duration"] = _clock;
    record["points"] = currentPoints();
    // At most one of missing and extra is above zero: of 6 rounds, 4 shots give missing 2 and 8
    // shots give extra 2.
    record["missing"] = std::max(0, current.rounds - count);
    record["extra"] = std::max(0, count - current.rounds);
    record["interrupted"] = interrupted;
    record["shots"] = std::move(shots);
    return record;
}

Json QualificationModel::provisionalRecord() const {
    // Takes the fields of an ended stage but leaves out "interrupted" and adds "active", which
    // marks the stage as still running.
    Json finished = stageRecord(false);
    Json record = Json::object();
    for (const char* key : {"index", "yards", "rounds", "limit", "instruction", "duration"}) record[key] = finished[key];
    record["active"] = true;
    for (const char* key : {"points", "missing", "extra", "shots"}) record[key] = std::move(finished[key]);
    return record;
}

}  // namespace tarvona
