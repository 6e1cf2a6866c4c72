#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/stage/core/session_record.h"
#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// The written debriefing of one home session. An immutable value; its texts are
// already in the language the coach was asked for.
struct SessionTrainingAnalysis {
    std::vector<std::string> conclusions;  // one to four, first shot, hits, splits, record, in that order
    std::vector<std::string> comparisons;  // against the previous session, then the scenario record
    std::string recommendation;
    std::string groupSummary;
    std::string bestShotSummary;
    std::string worstShotSummary;
    double firstShotSeconds = 0;
    double averageSplitSeconds = 0;
    double hitPercent = 0;
    double spreadPercent = 0;  // the spread of the hits × 100

    friend bool operator==(const SessionTrainingAnalysis&, const SessionTrainingAnalysis&) = default;
};

// The post-session coach: conclusions, comparisons and advice from one session
// and the history. No state, no input or output; every operation is deterministic.
class TrainingCoach {
public:
    // history: the whole home history, newest first, holding the session itself as
    // the first entry of its scenario. English texts when english is set, else Polish.
    static SessionTrainingAnalysis analyze(const SessionRecord& session, const std::vector<SessionRecord>& history,
                                           bool english);

    // The mean split of the shots numbered above 1 whose split is above 0; 0 for none.
    static double averageSplit(const std::vector<ShotRow>& shots);
    // The smallest run time among the shots; 0 for none.
    static double firstShot(const std::vector<ShotRow>& shots);
    // The mean local point of the shots; the origin for none.
    static Point _center(const std::vector<ShotRow>& shots);

private:
    // The largest distance of a shot's local point from centre; 0 for fewer than two shots.
    static double _spread(const std::vector<ShotRow>& hits, Point centre);
    // Where the group lies on the target: "dół-lewo", "prawo", "centralnie", ….
    static std::string _direction(Point centre, bool english);
    // v × 100 with no decimals and "%".
    static std::string _percent(double value);
    // "+" before 0 and above, the minus sign below.
    static std::string _signed(std::int64_t value);
    // Two decimals, "+" before 0 and above.
    static std::string _signedDouble(double value);
    static std::string _recommendation(const SessionRecord& session, int misses, bool english, double hitPercent,
                                       double firstShot, double averageSplit);
};

}  // namespace tarvona
