/*
 * Sends laser hits to a home with a live run and checks where each ends: as a counted shot, a
 * press of the start/stop control, a call of the open scene's handler, or a drop before or after
 * its colour is recorded. Hits enter through _handleLaserHit or, where the reply matters, through
 * the fake host's channel. The scene-light guard reads the test scheduler, so the time between
 * hits and the age of guard pictures change only when a case advances that clock. Decision records
 * reach the fake host later, through the event loop, and have to be waited for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <variant>
#include <stdexcept>
#include <vector>

#include "app/calibration/core/scene_light_guard.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/scene/scene_laser_slot.h"
#include "tests/app_home/live_run_fixture.h"

namespace tarvona {
namespace {

using std::chrono::milliseconds;
using testing::LiveRunTest;
using testing::pumpEventsUntil;

constexpr double stageHeight = 720;

// A live run on the projection stage of a 1280 × 720 home whose camera sees the
// picture one to one; the road's scene-light guard runs on the test clock.
class LaserRoadTest : public LiveRunTest {
protected:
    // The home is handed this object's address in SetUp, so the guard has to outlive the home; the
    // fixture's TearDown resets the root while the guard still exists.
    SceneLightGuard guard{[this] { return scheduler.now(); }};
    // The colour sample before the test's hits.
    const std::shared_ptr<const LaserColorSample> noSample = std::make_shared<LaserColorSample>();

    // Calls HomeTest::SetUp and then mountHome itself instead of LiveRunTest::SetUp, because
    // recheckIdentity has to come between the two.
    void SetUp() override {
        testing::HomeTest::SetUp();
        recheckIdentity();  // before the calibration layer follows the window
        mountHome();
        home._sceneLightGuard = &guard;
        // The runtime is one instance for the process, so a sample from an earlier test could
        // still be there. Putting a known object in place lets cases detect a new sample by
        // comparing pointers.
        LaserDetectionRuntime::instance().setLastSample(noSample);
        // With no timed targets and a par time of 0, advancing the clock between hits can't end
        // the run or hide its target.
        home._timedTargets = false;
        home._parTimeSeconds = 0;
        host.answer("recordDetectionDecision", ChannelValue{});
        // A diagnostics recording, once started, lasts the whole test.
        host.answer("recordCameraDiagnostics", ChannelValue::map({}));
        host.setTiming("recordCameraDiagnostics", testing::FakeHost::Timing::held);
        Q_EMIT home.changed();
        // Cases convert pixels to fractions of a 720-pixel stage, so the run starts only after the
        // stage has that height. If the wait fails, the assertion leaves SetUp and the test body
        // is skipped.
        ASSERT_TRUE(pumpEventsUntil([&] {
            QWidget* stage = home._stageKey.widget();
            return stage && stage->isVisible() && stage->height() == int(stageHeight);
        }));
        startLive();
    }
    void TearDown() override {
        // A case's handler captures locals of the test body that no longer exist here, while the
        // handler slot outlives the test.
        activeSceneLaserHandler() = {};
        LiveRunTest::TearDown();
    }

    static ChannelValue spot(double x, double y, bool automatic = true) {
        // The two times differ on purpose: a scene that receives 17.25 was given sceneTimestamp,
        // not timestamp.
        return ChannelValue::map({{"x", x},
                                  {"y", y},
                                  {"r", 250},
                                  {"g", 40},
                                  {"b", 30},
                                  {"area", 12},
                                  {"timestamp", 17.5},
                                  {"automaticModel", automatic},
                                  {"sceneTimestamp", 17.25}});
    }
    // A dark picture over the last 170 ms: the guard has a reference and allows every spot.
    void showDarkPicture() {
        // Four bytes for each of 16 × 9 pixels make 576 zero bytes, shared by the three frames
        // added below, oldest first.
        const auto dark = std::make_shared<std::vector<std::uint8_t>>(16 * 9 * 4, 0);
        for (std::int64_t age : {170, 85, 0}) guard.add(dark, 16, 9, guard.now() - age);
    }
    // The hit after the refractory gap of every earlier one.
    void hitLater(const ChannelValue& arguments) {
        // The clock moves before the hit, so a dark picture shown just before this call would
        // already be 500 ms old. Cases that need a fresh picture advance the clock, show it and
        // call _handleLaserHit themselves.
        scheduler.advance(milliseconds(500));
        home._handleLaserHit(arguments);
    }
    // The decision records the host has received, once there are count of them.
    std::size_t decisions(std::size_t count) {
        // The wait's result is ignored and the real count returned, so missing or surplus records
        // show up as a wrong number in the caller's assertion.
        pumpEventsUntil([&] { return host.callsOf("recordDetectionDecision").size() >= count; });
        return host.callsOf("recordDetectionDecision").size();
    }
    // Needs at least one record; callers assert the count through decisions() first.
    ChannelValue lastDecision() const { return host.callsOf("recordDetectionDecision").back().arguments; }
};

// What a case may change before its hit.
struct RoadWorld {
    TrainerHome& home;
    CameraCalibration& calibration;
    TarvonaSystemApp& root;
};

// One way a laser hit on the middle of a live stage can end.
struct RoadCase {
    const char* name;
    // A plain function pointer takes only lambdas without captures, which is why the fixture's
    // objects are passed in through RoadWorld.
    void (*prepare)(const RoadWorld& world);
    bool shot;
    // True together with a false shot means the hit got as far as the colour sample and was
    // dropped after it.
    bool colourRecorded;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const RoadCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from the GoogleTest base, so only the parameter interface is added.
// The leading colons matter: inside this namespace, plain testing means tarvona::testing.
class LaserRoadDropTest : public LaserRoadTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(LaserRoadDropTest, AHitOnTheStageBecomesAShotUnlessSomethingStandsInTheWay) {
    GetParam().prepare({home, *engine, *root});
    // The spot is marked automatic, so it passes the guard although no reference picture was
    // shown.
    hitLater(spot(0.5, 0.5));
    EXPECT_EQ(home._shotCount, GetParam().shot ? 1 : 0);
    EXPECT_EQ(LaserDetectionRuntime::instance().lastSample() != noSample, GetParam().colourRecorded);
}

// Apart from the open road, the rows form two groups: an invalidated calibration, the tuning panel
// and a disposed home stop the hit before its colour, while the other obstacles stop it
// afterwards. Names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Road, LaserRoadDropTest,
    ::testing::Values(
        RoadCase{"open", [](const RoadWorld&) {}, true, true},
        RoadCase{"invalidated", [](const RoadWorld& w) { w.calibration.invalidate(QStringLiteral("Powtórz")); }, false,
                 false},
        RoadCase{"tuningPanel", [](const RoadWorld& w) { w.home._laserTuningOverlay = new QWidget(&w.root); },
                 false, false},
        RoadCase{"notMounted", [](const RoadWorld& w) { w.home.dispose(); }, false, false},
        RoadCase{"trainingCentre", [](const RoadWorld& w) { w.home._trainingCenterVisible = true; }, false, true},
        RoadCase{"panelOpen", [](const RoadWorld& w) { w.home._panelOpen = true; }, false, true},
        RoadCase{"comparisonBoard", [](const RoadWorld& w) { w.calibration.setComparisonBoardOpen(true); }, false, true},
        RoadCase{"hitTest", [](const RoadWorld& w) { w.calibration.toggleTest(); }, false, true},
        RoadCase{"dialogOverHome", [](const RoadWorld& w) { w.root.dialogs()->open(new QWidget); }, false, true},
        RoadCase{"sceneOpen",
                 [](const RoadWorld&) { activeSceneLaserHandler() = [](NormalisedPoint) {}; }, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaserRoadTest, HostValuesThatAreMissingOrNotFiniteDropTheHitBeforeItsColour) {
    const double infinite = std::numeric_limits<double>::infinity();
    // In turn: no x, a NaN, an infinity, a number sent as text, and a list where a map is
    // expected.
    for (const ChannelValue& arguments :
         {ChannelValue::map({{"y", 0.5}}), ChannelValue::map({{"x", std::nan("")}, {"y", 0.5}}),
          ChannelValue::map({{"x", 0.5}, {"y", infinite}}), ChannelValue::map({{"x", "0.5"}, {"y", 0.5}}),
          ChannelValue{ChannelValue::List{}}}) {
        hitLater(arguments);
    }
    EXPECT_EQ(LaserDetectionRuntime::instance().lastSample(), noSample);
    // Colour values out of range are recorded as absent; a point off the picture is dropped after its colour.
    hitLater(ChannelValue::map({{"x", 1.5}, {"y", 0.5}, {"r", 1e300}, {"g", 7}, {"timestamp", infinite}}));
    const auto sample = LaserDetectionRuntime::instance().lastSample();
    ASSERT_NE(sample, noSample);
    // Each value is judged by itself: the red of 1e300 turns into 0 while the green of 7 is kept.
    EXPECT_EQ(sample->r, 0);
    EXPECT_EQ(sample->g, 7);
    EXPECT_EQ(sample->timestamp, 0);
    EXPECT_EQ(home._shotCount, 0);
}

TEST_F(LaserRoadTest, TheControlBarMarginKeepsTheLowest110PixelsFromScoring) {
    // 620 / 720 lies 100 pixels above the bottom edge, inside the margin; the next hit at 600 /
    // 720 lies 120 above it and scores.
    hitLater(spot(0.5, (stageHeight - 100) / stageHeight));
    EXPECT_EQ(home._shotCount, 0);
    hitLater(spot(0.5, (stageHeight - 120) / stageHeight));
    EXPECT_EQ(home._shotCount, 1);
    ASSERT_FALSE(home._shots.empty());
    EXPECT_NEAR(home._shots.front().y, (stageHeight - 120) / stageHeight, 1e-6);
}

TEST_F(LaserRoadTest, TheRefractoryGapIsShortForTheAutomaticModelAndEveryGateDecisionIsRecorded) {
    engine->recordCameraDiagnostics(false);
    // Copies the current settings so that only the debounce differs; the last line of the test
    // puts the indoor settings in place, since the runtime outlives it.
    LaserDetectionSettings settings = *LaserDetectionRuntime::instance().settings();
    settings.debounceMs = 160;
    LaserDetectionRuntime::instance().setSettings(std::make_shared<LaserDetectionSettings>(settings));

    // A fresh picture before each hit keeps the guard from being the cause of a refusal.
    showDarkPicture();
    home._handleLaserHit(spot(0.5, 0.5, false));
    scheduler.advance(milliseconds(70));
    showDarkPicture();
    home._handleLaserHit(spot(0.5, 0.5, true));  // 70 ms: past the automatic gap
    scheduler.advance(milliseconds(70));
    showDarkPicture();
    home._handleLaserHit(spot(0.5, 0.5, false));  // 70 ms: within the debounce
    EXPECT_EQ(home._shotCount, 2);

    ASSERT_EQ(decisions(3), 3u);
    const ChannelValue refused = lastDecision();
    std::vector<std::string> keys;
    // The map is walked in its stored order, so a moved, missing or extra key fails the
    // comparison.
    for (const auto& [key, value] : *refused.asMap()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"cameraX", "cameraY", "screenX", "screenY", "timestamp", "area", "r",
                                              "g", "b", "sceneAllows", "sceneReference", "accepted", "reason"}));
    // The guard allowed this hit, so the debounce alone refused it.
    EXPECT_EQ(refused.find("sceneAllows")->asBool(), true);
    EXPECT_EQ(refused.find("accepted")->asBool(), false);
    EXPECT_EQ(*refused.find("reason")->asText(), "debounce");
    EXPECT_EQ(refused.find("area")->asNumber(), 12);
    EXPECT_TRUE(refused.find("sceneReference")->find("referenceFrames") != nullptr);

    LaserDetectionRuntime::instance().setSettings(LaserDetectionSettings::indoor());
}

TEST_F(LaserRoadTest, AGuardRefusalIsShownAndLeavesTheGapOpen) {
    engine->recordCameraDiagnostics(false);
    home._handleLaserHit(spot(0.5, 0.5, false));  // no reference picture: a manual hit is refused
    EXPECT_EQ(engine->lastRejection(), "Brak aktualnego obrazu odniesienia");
    ASSERT_EQ(decisions(1), 1u);
    EXPECT_EQ(*lastDecision().find("reason")->asText(), "Brak aktualnego obrazu odniesienia");
    EXPECT_EQ(lastDecision().find("accepted")->asBool(), false);
    ASSERT_TRUE(lastDecision().find("sceneReference")->isMap());
    EXPECT_TRUE(lastDecision().find("sceneReference")->asMap()->empty());

    // The clock has not moved since the refusal, and an automatic hit needs no reference picture.
    home._handleLaserHit(spot(0.5, 0.5, true));  // at once: the refusal did not start a gap
    EXPECT_EQ(home._shotCount, 1);
    ASSERT_EQ(decisions(2), 2u);
    EXPECT_EQ(*lastDecision().find("reason")->asText(), "");
}

TEST_F(LaserRoadTest, AnOpenSceneGetsThePictureAndTheTimeOfAutomaticFiniteHitsOnly) {
    std::vector<std::optional<double>> times;
    std::vector<NormalisedPoint> points;
    activeSceneLaserHandler() = [&](NormalisedPoint p) {
        points.push_back(p);
        times.push_back(activeSceneLaserTimestamp());
    };
    hitLater(spot(0.25, 0.75, true));
    // A manual hit is judged by the guard even when a scene is open, so it needs a picture that is
    // fresh after the advance.
    scheduler.advance(milliseconds(500));
    showDarkPicture();
    home._handleLaserHit(spot(0.5, 0.5, false));
    ChannelValue infiniteTime = spot(0.5, 0.5, true);
    for (auto& [key, value] : *infiniteTime.asMap()) {
        // The ordinary timestamp stays at 17.5, so an empty time in the scene also shows that it
        // isn't used as a fallback.
        if (key == "sceneTimestamp") value = std::numeric_limits<double>::infinity();
    }
    hitLater(infiniteTime);

    EXPECT_EQ(times, (std::vector<std::optional<double>>{17.25, std::nullopt, std::nullopt}));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[0].x, 0.25, 1e-6);
    EXPECT_NEAR(points[0].y, 0.75, 1e-6);
    // The time can be read only while the handler runs; afterwards the slot is empty again.
    EXPECT_EQ(activeSceneLaserTimestamp(), std::nullopt);
    EXPECT_EQ(home._shotCount, 0);
}

TEST_F(LaserRoadTest, AFailingSceneHandlerAnswersTheHostWithAnErrorAndTheNextHitStillArrives) {
    int calls = 0;
    activeSceneLaserHandler() = [&](NormalisedPoint) {
        if (++calls == 1) throw std::runtime_error("scene failed");
    };
    std::optional<MethodResponse> reply;
    // Goes through the host channel because the reply is what turns the handler's exception into
    // an error the host can see.
    host.callApplication("laserHit", spot(0.5, 0.5), [&](MethodResponse response) { reply = response; });
    ASSERT_TRUE(pumpEventsUntil([&] { return reply.has_value(); }));
    ASSERT_TRUE(std::holds_alternative<MethodError>(*reply));
    EXPECT_EQ(std::get<MethodError>(*reply).code, "exception");
    // The time is cleared even when the handler leaves by an exception.
    EXPECT_EQ(activeSceneLaserTimestamp(), std::nullopt);

    scheduler.advance(milliseconds(500));
    reply.reset();
    host.callApplication("laserHit", spot(0.5, 0.5), [&](MethodResponse response) { reply = response; });
    ASSERT_TRUE(pumpEventsUntil([&] { return reply.has_value(); }));
    EXPECT_TRUE(std::holds_alternative<ChannelValue>(*reply));
    // A successful reply alone would not prove that the second hit reached the handler.
    EXPECT_EQ(calls, 2);
}

TEST_F(LaserRoadTest, TheStartStopControlIsPressedByAHitAtMostOnceIn800MsAndNeverDuringTheStartSignal) {
    QWidget* control = home._shotControlKey.widget();
    ASSERT_NE(control, nullptr);
    const QPoint centre = control->mapTo(home._stageKey.widget(), control->rect().center());
    // Dividing by doubles keeps the fractions; integer division would give 0.
    const ChannelValue onControl = spot(centre.x() / 1280.0, centre.y() / stageHeight);

    hitLater(onControl);  // a live run: STOP
    EXPECT_FALSE(home._running);
    EXPECT_EQ(home._statusText, "stop");
    // An unchanged generation shows that a later hit neither stopped nor started a run.
    const std::int64_t stopped = home._runGeneration;
    scheduler.advance(milliseconds(700));
    home._handleLaserHit(onControl);  // within 800 ms of the press
    EXPECT_EQ(home._runGeneration, stopped);
    EXPECT_EQ(home._shotCount, 0);

    timerHost.setTiming("beep", testing::FakeHost::Timing::held);
    // Now 900 ms after the STOP press but only 200 ms after the ignored hit, so the START below
    // also shows that an ignored hit does not renew the 800 ms.
    scheduler.advance(milliseconds(200));
    home._handleLaserHit(onControl);  // START
    ASSERT_TRUE(pumpEventsUntil([&] {
        // Advancing by zero runs timers that are already due while the event loop delivers the
        // host's answers.
        scheduler.advance(milliseconds(0));
        return home._trainingStart->phase() == TimerStartPhase::signaling;
    }));
    const std::int64_t starting = home._runGeneration;
    hitLater(onControl);  // during the start signal: taken, not pressed
    EXPECT_EQ(home._runGeneration, starting);
    EXPECT_TRUE(home._running);
    EXPECT_EQ(home._trainingStart->phase(), TimerStartPhase::signaling);
}

}  // namespace
}  // namespace tarvona
