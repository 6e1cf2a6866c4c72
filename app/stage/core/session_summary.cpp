#include "app/stage/core/session_summary.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>

#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

const char* const dash = "—";

std::string secondsOrDash(const std::optional<double>& value) {
    return (value ? fixedDecimalText(*value, 2) : std::string(dash)) + " s";
}

// The target's number counted from 1; a stored index may be any 64-bit value.
std::string targetNumber(std::int64_t index) {
    if (index < 0) return std::to_string(index + 1);
    return std::to_string(static_cast<std::uint64_t>(index) + 1);
}

}  // namespace

SessionSummary sessionSummary(const SessionRecord& record, bool english) {
    std::vector<double> splits;
    const int hits = tallyShots(record.shots).hits;
    for (const ShotRow& shot : record.shots) {
        if (shot.number > 1) splits.push_back(shot.split);
    }
    std::optional<double> first, average, best;
    if (!record.shots.empty()) first = record.shots.front().time;
    if (!splits.empty()) {
        average = std::accumulate(splits.begin(), splits.end(), 0.0) / double(splits.size());
        best = *std::min_element(splits.begin(), splits.end());
    }

    SessionSummary summary;
    summary.totals = fixedDecimalText(record.totalTime, 2) + " s · " + std::to_string(record.score) + " " +
                     (english ? "pts" : "pkt") + " · " + std::to_string(hits) + "/" +
                     std::to_string(record.shots.size()) + " " + (english ? "hits" : "trafień");
    summary.splits = std::string(english ? "First" : "Pierwszy") + ": " + secondsOrDash(first) + " · " +
                     (english ? "Average split" : "Średni split") + ": " + secondsOrDash(average) + " · " +
                     (english ? "Best" : "Najlepszy") + ": " + secondsOrDash(best);
    for (const ShotRow& shot : record.shots) {
        SessionSummary::Row row;
        row.number = std::to_string(shot.number);
        row.time = fixedDecimalText(shot.time, 2) + " s";
        row.split = shot.number == 1 ? std::string(dash) : fixedDecimalText(shot.split, 2) + " s";
        row.target = shot.stageTargetIndex ? targetNumber(*shot.stageTargetIndex) : std::string(dash);
        row.zone = shot.zone;
        row.points = std::to_string(shot.points);
        summary.rows.push_back(std::move(row));
    }
    return summary;
}

std::string sessionFinishedText(const SessionRecord& record) {
    std::string text = recordTimeText(record.finishedAt).substr(0, 19);
    if (text.size() > 10) text[10] = ' ';
    return text;
}

}  // namespace tarvona
