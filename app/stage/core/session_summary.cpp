/*
 * Prepares one session record as ready-made text for display: a row of summary tiles and one row
 * per shot. Split statistics are gathered in a first pass over the shots, then the tiles and rows
 * are filled from them and from the record. Values that do not exist, such as the average split of
 * a single shot, become a dash instead of a zero.
 */
#include "app/stage/core/session_summary.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>

#include "app/stage/core/shown_date_time.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

const char* const dash = "—";

std::string secondsOrDash(const std::optional<double>& value) {
    return value ? fixedDecimalText(*value, 2) + " s" : std::string(dash);
}

// The target's number counted from 1; a stored index may be any 64-bit value.
std::string targetNumber(std::int64_t index) {
    // A negative index is safe to raise while signed: -1 gives 0. From 0 up the sum is made
    // unsigned, because the largest 64-bit index plus 1 would overflow a signed value.
    if (index < 0) return std::to_string(index + 1);
    return std::to_string(static_cast<std::uint64_t>(index) + 1);
}

}  // namespace

SessionSummary sessionSummary(const SessionRecord& record) {
    std::vector<double> splits;
    const int hits = tallyShots(record.shots).hits;
    for (const ShotRow& shot : record.shots) {
        // The first shot has no shot before it, so its split stays out of the average and the
        // best.
        if (shot.number > 1) splits.push_back(shot.split);
    }
    std::optional<double> first, average, best;
    if (!record.shots.empty()) first = record.shots.front().time;
    // Guards the division by the count and the dereference of min_element, which would be the end
    // iterator for an empty list. Splits of 0.40 and 0.60 give an average of 0.50 and a best of
    // 0.40.
    if (!splits.empty()) {
        average = std::accumulate(splits.begin(), splits.end(), 0.0) / double(splits.size());
        best = *std::min_element(splits.begin(), splits.end());
    }

    SessionSummary summary;
    // The sizes are unsigned, so this relies on the tally never counting more hits than there are
    // shots.
    const std::size_t misses = record.shots.size() - std::size_t(hits);
    summary.tiles = {{"CZAS SERII", secondsOrDash(record.totalTime)},
                     {"PUNKTY", std::to_string(record.score)},
                     {"TRAFIENIA / PUDŁA", std::to_string(hits) + " / " + std::to_string(misses)},
                     {"PIERWSZY STRZAŁ", secondsOrDash(first)},
                     {"ŚREDNI SPLIT", secondsOrDash(average)},
                     {"NAJLEPSZY SPLIT", secondsOrDash(best)}};
    for (const ShotRow& shot : record.shots) {
        SessionSummary::Row row;
        row.number = std::to_string(shot.number);
        row.time = fixedDecimalText(shot.time, 2) + " s";
        row.split = shot.number == 1 ? std::string(dash) : fixedDecimalText(shot.split, 2) + " s";
        row.target = shot.stageTargetIndex ? targetNumber(*shot.stageTargetIndex) : std::string(dash);
        row.points = std::to_string(shot.points);
        row.zone = shot.zone;
        row.hit = countsAsHit(shot);
        summary.rows.push_back(std::move(row));
    }
    return summary;
}

std::string sessionFinishedText(const SessionRecord& record) {
    return shownDateTime(localDateTimeAt(record.finishedAt));
}

}  // namespace tarvona
