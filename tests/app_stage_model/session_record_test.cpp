/*
 * Checks how a finished run is stored: a single record to JSON and back, the whole history as one
 * text, and the merge of stored records with those in memory. Reading is lenient about absent,
 * null and unknown values, which become defaults, but a value of the wrong JSON type makes the
 * history reader refuse the whole text. The records are built by two helpers that give times in
 * the machine's own zone, so the written dates show the same fields as in the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage/core/session_record.h"
#include "engine/core/local_date_time.h"

namespace tarvona {
namespace {

// With no zone given, the fields are taken as local time. They run from year to microsecond, so a
// last value of 5 is written as .000005.
RecordTime localTime(LocalDateTime value) { return instantOf(DateTimeText{value, std::nullopt}); }

// Shots are numbered from 1 and lie half a second apart, so the third falls at 1.5 s. With shots
// set to 0 the record stays without shots, which the merge test needs.
SessionRecord recordWithShots(std::string id, RecordTime finishedAt, int shots) {
    SessionRecord record;
    record.id = std::move(id);
    record.finishedAt = finishedAt;
    for (int i = 1; i <= shots; ++i) record.shots.push_back(ShotRow{.number = i, .time = i * 0.5, .split = 0.5});
    return record;
}

TEST(SessionRecordJson, WritesEveryKeyInTheStoredOrderAndReadsItBack) {
    SessionRecord record = recordWithShots("2026-07-10T09:15:00.250", localTime({2026, 7, 10, 9, 16, 2, 5}), 1);
    record.status = "interrupted";
    record.scenarioName = "IPSC Short";
    record.shooterName = "Ala";
    record.totalTime = 4;
    record.score = 10;
    record.shots.push_back(ShotRow{.number = 2, .zone = "A", .isHit = true, .attachment = ShotAttachment::movingObject,
                                   .stageTargetIndex = 3});
    const Json json = record.toJson();

    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    // The order is compared as well as the names, so the Json type has to keep keys in the order
    // of insertion. A type that sorts its keys would fail.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "status", "scenarioName", "shooterName", "finishedAt", "totalTime",
                                              "score", "hitFactor", "shots"}));
    EXPECT_EQ(json["finishedAt"], "2026-07-10T09:16:02.000005");
    // The hit factor is not a stored field but is worked out while writing: 10 points in 4 s give
    // 2.5.
    EXPECT_EQ(json["hitFactor"], 2.5);
    std::vector<std::string> shotKeys;
    for (const auto& [key, value] : json["shots"][1].items()) shotKeys.push_back(key);
    EXPECT_EQ(shotKeys, (std::vector<std::string>{"number", "time", "split", "points", "zone", "isHit", "x", "y",
                                                  "attachment", "localX", "localY", "stageTargetIndex"}));
    EXPECT_EQ(json["shots"][1]["attachment"], "movingObject");
    // A shot without a target index writes the key with null and does not leave it out.
    EXPECT_TRUE(json["shots"][0]["stageTargetIndex"].is_null());
    EXPECT_EQ(SessionRecord::fromJson(json), record);
}

// The guard covers negative times too. Plain division would give -12 for 12 points in -1 s, and no
// finite number for 0 s.
TEST(SessionRecordJson, HitFactorIsZeroWithoutRunTime) {
    SessionRecord record;
    record.score = 12;
    for (double time : {0.0, -1.0}) {
        record.totalTime = time;
        EXPECT_EQ(record.hitFactor(), 0.0) << time;
        EXPECT_EQ(record.toJson()["hitFactor"], 0.0) << time;
    }
}

// Every status other than complete gets the label of an interrupted run, including active.
TEST(SessionRecordJson, StatusLabelNamesOnlyACompleteRunFinished) {
    const struct {
        const char* status;
        const char* label;
    } cases[] = {{"complete", "Zakończona"}, {"interrupted", "Przerwana"}, {"active", "Przerwana"}};
    for (const auto& c : cases) {
        SessionRecord record;
        record.status = c.status;
        EXPECT_EQ(record.statusLabel(), c.label) << c.status;
    }
}

TEST(SessionRecordJson, ReadsMissingAndOddValuesAsTheirDefaults) {
    // The 5 in the middle is skipped, so the third element becomes shots[1]. Its zone is trimmed
    // from " A " to "A", and the empty object gives a shot with the default zone MISS.
    const SessionRecord bare = SessionRecord::fromJson(Json::parse(R"({"shots": [{}, 5, {"zone": " A "}]})"));
    EXPECT_EQ(bare.status, "complete");
    EXPECT_EQ(bare.id, "");
    EXPECT_EQ(bare.scenarioName, "Stage");
    EXPECT_EQ(bare.shooterName, "Strzelec");
    EXPECT_EQ(bare.finishedAt, localTime({}));
    ASSERT_EQ(bare.shots.size(), 2u);  // the element that is not an object is skipped
    EXPECT_EQ(bare.shots[0].zone, "MISS");
    EXPECT_EQ(bare.shots[1].zone, "A");

    // Whole numbers are cut towards zero (7.9 to 7, -2.7 to -2), and 1e30 is held at the largest
    // int. The number 1 is not a literal true, so isHit stays false, and an unknown attachment
    // becomes screen. The text in hitFactor does no harm because that key is not read.
    const SessionRecord odd = SessionRecord::fromJson(Json::parse(
        R"({"id": " s1 ", "status": null, "finishedAt": "x", "score": 7.9, "hitFactor": "ignored",
            "shots": [{"number": -2.7, "points": 1e30, "isHit": 1, "attachment": "wall", "stageTargetIndex": 2.9}]})"));
    EXPECT_EQ(odd.id, "s1");
    EXPECT_EQ(odd.status, "complete");
    EXPECT_EQ(odd.finishedAt, localTime({}));
    EXPECT_EQ(odd.score, 7);
    ASSERT_EQ(odd.shots.size(), 1u);
    EXPECT_EQ(odd.shots[0].number, -2);
    EXPECT_EQ(odd.shots[0].points, std::numeric_limits<int>::max());
    EXPECT_FALSE(odd.shots[0].isHit);
    EXPECT_EQ(odd.shots[0].attachment, ShotAttachment::screen);
    EXPECT_EQ(odd.shots[0].stageTargetIndex, 2);

    // A zone that carries the date past year 9999 makes it unreadable.
    EXPECT_EQ(SessionRecord::fromJson(Json::parse(R"({"finishedAt": "9999-12-31T23:59:59-23:59"})")).finishedAt,
              localTime({}));
    // A date with a zone names its own instant.
    EXPECT_EQ(SessionRecord::fromJson(Json::parse(R"({"finishedAt": "2026-07-10T08:00:00Z"})")).finishedAt,
              instantOf(*readDateTimeText("2026-07-10T08:00:00Z")));
}

// One wrong type anywhere, even inside a single shot, gives no history at all and not a shorter
// one. An element that is not an object is merely skipped, so [1, null, {}] gives one record.
TEST(SessionHistoryFile, IsACompactArrayAndAWrongTypedValueRefusesTheWholeFile) {
    const std::vector<SessionRecord> history{recordWithShots("b", localTime({2026, 7, 11}), 1),
                                             recordWithShots("a", localTime({2026, 7, 10}), 2)};
    const std::string text = encodeSessionHistory(history);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Searching for a colon with a space shows compact output here because no text in these
    // records contains that pair.
    EXPECT_EQ(text.find(": "), std::string::npos);
    EXPECT_EQ(decodeSessionHistory(text), history);

    for (const char* bad : {"", "{}", "[{\"score\": \"7\"}]", "[{\"shots\": [{\"zone\": 1}]}]", "[{\"shots\": {}}]",
                            "[{\"finishedAt\": 5}]"}) {
        EXPECT_FALSE(decodeSessionHistory(bad).has_value()) << bad;
    }
    EXPECT_EQ(decodeSessionHistory("[1, null, {}]")->size(), 1u);
}

// The empty record has the newest date and would come first, but is dropped for having no shots.
// The twin from memory replaces the stored one and brings its own date, day 2, so it sorts between
// new on day 3 and old on day 1.
TEST(SessionHistoryFile, MergeDropsShotlessRecordsLetsMemoryWinAndSortsNewestFirst) {
    const RecordTime day1 = localTime({2026, 7, 1}), day2 = localTime({2026, 7, 2}), day3 = localTime({2026, 7, 3});
    SessionRecord storedTwin = recordWithShots("twin", day1, 1);
    storedTwin.scenarioName = "stored";
    SessionRecord memoryTwin = recordWithShots("twin", day2, 3);
    memoryTwin.scenarioName = "memory";
    const std::vector<SessionRecord> merged = mergedSessionHistory(
        {recordWithShots("old", day1, 1), storedTwin, recordWithShots("empty", day3, 0), recordWithShots("new", day3, 2)},
        {memoryTwin});
    std::vector<std::string> ids;
    for (const SessionRecord& record : merged) ids.push_back(record.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"new", "twin", "old"}));
    EXPECT_EQ(merged[1].scenarioName, "memory");
}

// Three decimals are the minimum, so a full second ends in .000. Six appear when the microseconds
// are not whole milliseconds: 120000 gives .120 and 120001 gives .120001. The export form has
// hyphens in place of colons and the point, as it becomes part of a file name.
TEST(RecordTimeText, GivesMillisecondsAndMicrosecondsOnlyWhenPresent) {
    EXPECT_EQ(recordTimeText(localTime({2026, 7, 9, 8, 5, 3, 120000})), "2026-07-09T08:05:03.120");
    EXPECT_EQ(recordTimeText(localTime({2026, 7, 9, 8, 5, 3, 120001})), "2026-07-09T08:05:03.120001");
    EXPECT_EQ(recordTimeText(localTime({2026, 7, 9})), "2026-07-09T00:00:00.000");
    EXPECT_EQ(exportTimeStamp(localTime({2026, 7, 9, 8, 5, 3, 120000})), "2026-07-09T08-05-03-120");
}

}  // namespace
}  // namespace tarvona
