/*
 * Drives board detection through a scripted scanner and a fake host clock, so that timing rules
 * can be checked to the millisecond. A test starts a request, feeds frames with scan, moves the
 * clock and then looks at the replies, progress events and camera locks that the host and the
 * reply log recorded. Pacing, steadiness and time-outs all depend on the fake clock, so the order
 * of scans and advances in a test is part of what it checks. The last test also covers cancelling
 * the snapshot and exposure requests together with the board.
 */
#include <gtest/gtest.h>

#include "host/calibration/calibration_requests.h"
#include "tests/host_calibration/fake_calibration_host.h"

namespace tarvona::host {
namespace {

using testing::FakeCalibrationHost;
using testing::ReplyLog;

// Hands out scripted detections and counts the frames it was asked to read.
class ScriptedScanner : public MarkerScanner {
public:
    // Handed out again on each read until a test replaces it, which is what makes the readings
    // steady.
    std::map<int, NormalisedPoint> next;
    int reads = 0;
    int resets = 0;
    std::map<int, NormalisedPoint> read(const BgraFrame&, std::string_view, int) override {
        ++reads;
        return next;
    }
    void reset() override { ++resets; }
};

std::map<int, NormalisedPoint> board(int count) {
    std::map<int, NormalisedPoint> points;
    // The points are spread apart and depend on the id: id 0 lies at (0.1, 0.2), id 4 at (0.5,
    // 0.4). A reply that mixes up ids therefore shows wrong coordinates.
    for (int id = 0; id < count; ++id) points[id] = {0.1 + 0.1 * id, 0.2 + 0.05 * id};
    return points;
}

class BoardDetection : public ::testing::Test {
protected:
    BoardDetection() {
        auto owned = std::make_unique<ScriptedScanner>();
        // The raw pointer is taken before ownership moves to the requests object. It stays usable
        // as long as that object keeps the scanner.
        scanner = owned.get();
        requests = std::make_unique<CalibrationRequests>(host, std::move(owned));
    }
    CalibrationBoardDetection& detection() { return requests->board(); }
    // One analysed frame, then the clock moves on.
    void frameThenWait(int milliseconds) {
        detection().scan(view);
        host.advance(milliseconds);
    }
    // Needs at least one recorded event, since back() on an empty list is undefined.
    const ChannelValue& lastEvent() const { return host.events.back().second; }

    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(64 * 48 * 4, 128);
    // The view points into the pixels above, so they must be declared first. A row is 64 × 4 = 256
    // bytes, and 48 rows make 12288 bytes, exactly the buffer's size.
    BgraFrame view{pixels.data(), pixels.size(), 64, 48, 256};
    FakeCalibrationHost host;
    ScriptedScanner* scanner = nullptr;
    std::unique_ptr<CalibrationRequests> requests;
    ReplyLog replies;
};

TEST_F(BoardDetection, RequestArgumentsNeedATagAndFiveToSixteenMarkers) {
    struct Case {
        ChannelValue arguments;
        bool accepted;
    };
    // The limits 5 and 16 are both accepted. A floating-point count passes when it is whole, and
    // extra keys do no harm.
    const Case cases[] = {
        {ChannelValue::map({{"tag", "T"}, {"count", 5}}), true},
        {ChannelValue::map({{"tag", "T"}, {"count", 16}, {"deviceId", "x"}}), true},
        {ChannelValue::map({{"tag", "T"}, {"count", 4}}), false},
        {ChannelValue::map({{"tag", "T"}, {"count", 17}}), false},
        {ChannelValue::map({{"tag", "T"}, {"count", 9.0}}), true},
        {ChannelValue::map({{"tag", "T"}, {"count", 9.5}}), false},
        {ChannelValue::map({{"tag", 3}, {"count", 9}}), false},
        {ChannelValue::map({{"count", 9}}), false},
        {ChannelValue(), false},
        {ChannelValue("T:9"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(boardRequestOf(c.arguments).has_value(), c.accepted) << c.arguments.debugString();
}

TEST_F(BoardDetection, AnswersWithTheMedianOfSteadyReadingsInIdOrder) {
    // With the detector not running, starting a request has to start it as well.
    host.running = false;
    detection().start({"T", 5}, replies.callback());
    EXPECT_EQ(host.detectorStarts, 1);
    scanner->next = board(5);
    // Scans at 0, 0.13 and 0.26 s are not enough for an answer; the fourth, at 0.39 s, completes
    // it.
    for (int i = 0; i < 3; ++i) frameThenWait(130);
    EXPECT_TRUE(replies.replies.empty());
    detection().scan(view);

    ASSERT_EQ(replies.replies.size(), 1u);
    const ChannelValue& reply = replies.replies[0];
    EXPECT_EQ(reply.find("ok")->asBool(), true);
    const auto& points = *reply.find("points")->asList();
    ASSERT_EQ(points.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(points[i].find("id")->asInt(), static_cast<std::int64_t>(i));
        EXPECT_DOUBLE_EQ(*points[i].find("x")->asNumber(), board(5)[static_cast<int>(i)].x);
    }
    EXPECT_EQ(*reply.find("meta"), ChannelValue::map({{"deviceId", "platform:camera"}, {"width", 64}, {"height", 48}}));
    EXPECT_EQ(host.locks, std::vector<bool>{true});
    // The frame's progress goes out before the reply.
    EXPECT_EQ(host.log.back(), "reply");
    EXPECT_EQ(host.log[host.log.size() - 2], "event calibrationProgress");
    EXPECT_EQ(*lastEvent().find("ready")->asInt(), 5);
    EXPECT_FALSE(detection().pending());
    // A finished request leaves no readings behind that a later one could take for its own.
    EXPECT_TRUE(detection().readings().samples().empty());
}

TEST_F(BoardDetection, ScansAtMostOneFrameEvery120Milliseconds) {
    detection().start({"T", 5}, replies.callback());
    frameThenWait(100);
    frameThenWait(20);   // 0.1 s after the scan: skipped; 0.12 s: still skipped
    frameThenWait(1);
    detection().scan(view);  // 0.121 s
    // Only the scans at 0 and 0.121 s reached the scanner; the gap must be more than 0.12 s, not
    // equal to it.
    EXPECT_EQ(scanner->reads, 2);
    // A frame without its pixels counts as a scan that read nothing.
    host.advance(121);
    BgraFrame cut = view;
    // One byte short of 12288, so the last row is incomplete. The scanner is not called, yet the
    // pace restarts, and the whole frame that follows at the same moment is skipped.
    cut.byteLength -= 1;
    detection().scan(cut);
    detection().scan(view);
    EXPECT_EQ(scanner->reads, 2);
    host.advance(121);
    detection().scan(view);
    EXPECT_EQ(scanner->reads, 3);
}

TEST_F(BoardDetection, ProgressAtMostEvery300MillisecondsWithOneBasedMissingNumbers) {
    detection().start({"TAG", 6}, replies.callback());
    scanner->next = {{0, {0.1, 0.1}}, {2, {0.3, 0.3}}};
    for (int i = 0; i < 8; ++i) frameThenWait(130);  // scans at 0, 0.13, ... 0.91 s
    // Progress at 0, 0.39 and 0.78 s: each more than 0.3 s after the one before.
    ASSERT_EQ(host.events.size(), 3u);
    const ChannelValue& progress = lastEvent();
    EXPECT_EQ(*progress.find("tag")->asText(), "TAG");
    EXPECT_EQ(*progress.find("ready")->asInt(), 2);
    // Ids count from 0 and the reported numbers from 1: ids 0 and 2 were read, so ids 1, 3, 4 and
    // 5 appear as 2, 4, 5 and 6.
    EXPECT_EQ(*progress.find("missing"), ChannelValue(ChannelValue::List{2, 4, 5, 6}));
}

TEST_F(BoardDetection, NewerRequestReplacesTheOlderWithEmptyReadings) {
    ReplyLog second;
    detection().start({"T", 5}, replies.callback());
    scanner->next = board(5);
    frameThenWait(130);
    EXPECT_FALSE(detection().readings().samples().empty());
    detection().start({"U", 5}, second.callback());
    EXPECT_EQ(replies.status(), "Pomiar zastąpiony nowym");
    EXPECT_EQ(replies.replies[0].find("ok")->asBool(), false);
    EXPECT_TRUE(detection().readings().samples().empty());
    // One reset for each start, so the newer request does not inherit the scanner's state.
    EXPECT_EQ(scanner->resets, 2);
    // The newer request is scanned at once, then keeps the 0.12 s pace.
    detection().scan(view);
    EXPECT_EQ(scanner->reads, 2);
    EXPECT_TRUE(second.replies.empty());
    // The older request's time-out no longer acts; the newer one's does.
    host.advance(14870);
    EXPECT_TRUE(second.replies.empty());
    host.advance(130);
    ASSERT_EQ(second.replies.size(), 1u);
}

TEST_F(BoardDetection, TimesOutAfter15SecondsNamingTheMissingMarkers) {
    detection().start({"T", 6}, replies.callback());
    scanner->next = {{0, {0.1, 0.1}}, {1, {0.2, 0.2}}, {3, {0.4, 0.4}}};
    host.advance(14000);
    for (int i = 0; i < 5; ++i) frameThenWait(130);  // steady at 14.65 s, still fresh at 15 s
    // The clock goes from 14.65 to 14.999 s, one millisecond before the limit.
    host.advance(349);
    EXPECT_TRUE(replies.replies.empty());
    host.advance(1);
    ASSERT_EQ(replies.replies.size(), 1u);
    EXPECT_EQ(replies.status(),
              "Brak stabilnego odczytu punktów: 3, 5, 6. Sprawdź, czy te numery są widoczne i odpowiednio duże w "
              "obrazie kamery. Kamera musi pozostać nieruchoma.");
    // The camera is not locked when the board was never complete.
    EXPECT_TRUE(host.locks.empty());
}

TEST_F(BoardDetection, TimeOutAfterSuccessDoesNothing) {
    detection().start({"T", 5}, replies.callback());
    scanner->next = board(5);
    for (int i = 0; i < 4; ++i) frameThenWait(130);
    ASSERT_EQ(replies.replies.size(), 1u);
    // Runs well past the 15 s limit: a reply callback must be called once, even though the
    // time-out was set up at the start.
    host.advance(20000);
    EXPECT_EQ(replies.replies.size(), 1u);
}

TEST_F(BoardDetection, CancelEndsEveryWaitingRequestAndRaisesTheGeneration) {
    ReplyLog snapshot, exposure;
    requests->exposure().request(NativeScreenMapping::make(std::array{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}, 0, 4.0 / 3),
                                 exposure.callback());
    detection().start({"T", 5}, replies.callback());
    requests->snapshot().request(snapshot.callback());
    // Taken after the start, so the difference below comes from cancelling alone.
    const auto token = detection().token();
    requests->cancel();
    EXPECT_EQ(exposure.status(), "Przygotowanie kamery przerwane.");
    EXPECT_EQ(replies.status(), "Kalibracja przerwana");
    ASSERT_EQ(snapshot.replies.size(), 1u);
    // The snapshot request is answered with null, where the other two get a status text.
    EXPECT_TRUE(snapshot.replies[0].isNull());
    EXPECT_EQ(detection().token(), token + 1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"reply", "reply", "reply"}));

    // With nothing waiting only the generation moves.
    requests->cancel();
    EXPECT_EQ(detection().token(), token + 2);
    EXPECT_EQ(host.log.size(), 3u);
    // Passes the time-outs of the cancelled requests, which must not produce a second reply.
    host.advance(20000);
    EXPECT_EQ(host.log.size(), 3u);
}

}  // namespace
}  // namespace tarvona::host
